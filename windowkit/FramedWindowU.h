#pragma once
// A frameless window drawn with pictures: a black frame of a few pixels around a client area of a fixed
// size, centred on the screen. The window's parts are children of Client(). A window that a start makes
// but seldom shows makes its parts in MakeParts(), called once when it is first shown: the notes come up
// sooner without them.

#include <QWidget>

// Gives window a black frame of frameWidth pixels around a client area of clientSize, fixes the window's
// size to both, and returns the client area, the parent of the window's parts.
QWidget* AddFramedClient(QWidget* window, QSize clientSize, int frameWidth);

class QPainter;

// Where a window of geometry `frame`, never smaller than `minimum`, stands within the screen area `available`:
// no larger than the area (but not below its minimum), and moved as little as needed to lie inside it.
QRect FittedGeometry(const QRect& frame, QSize minimum, const QRect& available);

// Paints a black frame frameWidth pixels wide along the window's edges, in whole device pixels, so that it
// lies on the window's outermost pixels at any scale: a rectangle drawn in the window's own pixels falls
// inside its right and bottom edges where a pixel is not a whole number of device pixels.
void PaintFrame(QPainter& painter, const QWidget& window, int frameWidth);

class TFramedWindow : public QWidget
{
    Q_OBJECT

public:
    TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags = {});

    QWidget* Client() const { return client_; }
    // Gives the client area a new size, and the window with its frame the size around it.
    void ResizeClient(QSize clientSize);
    // From now on the user may make the window larger (never smaller than minimumClient), and the client
    // area follows its size.
    void MakeResizable(QSize minimumClient);

    // Makes the window's parts once; showing the window does it as well, and fits the window to its screen's
    // free area: a window that a larger scale made larger than the screen gets smaller where it may, and one
    // partly off the screen comes onto it.
    void CreateControls();
    void setVisible(bool visible) override;

protected:
    // Escape closes the window, as its close button does.
    void keyPressEvent(QKeyEvent* event) override;
    virtual void MakeParts() { }
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
    int frameWidth_;
    bool partsMade_ = false;
};

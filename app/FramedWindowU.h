#pragma once
// A frameless window drawn with pictures: a black frame of a few pixels around a client area of a fixed
// size, centred on the screen. The window's parts are children of Client().

#include <QWidget>

// Gives window a black frame of frameWidth pixels around a client area of clientSize, fixes the window's
// size to both, and returns the client area, the parent of the window's parts.
QWidget* AddFramedClient(QWidget* window, QSize clientSize, int frameWidth);

class TFramedWindow : public QWidget
{
    Q_OBJECT

public:
    TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags = {});

    QWidget* Client() const { return client_; }

private:
    QWidget* client_;
};

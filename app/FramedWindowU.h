#pragma once
// A frameless window drawn with pictures: a black frame of a few pixels around a client area of a fixed
// size, centred on the screen. The window's parts are children of Client().

#include <QWidget>

class TFramedWindow : public QWidget
{
    Q_OBJECT

public:
    TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags = {});

    QWidget* Client() const { return client_; }

private:
    QWidget* client_;
};

#include "app/FramedWindowU.h"

#include <QPalette>
#include <QScreen>

TFramedWindow::TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | extraFlags), client_(new QWidget(this))
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFixedSize(clientSize + QSize(2 * frameWidth, 2 * frameWidth));
    client_->setGeometry(QRect(QPoint(frameWidth, frameWidth), clientSize));
    move(screen()->availableGeometry().center() - rect().center());
}

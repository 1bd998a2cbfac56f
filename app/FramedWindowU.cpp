/*
 * Gives a frameless window a black border and a child client area of fixed size, then centres the
 * window on the available area of its screen.
 */
#include "app/FramedWindowU.h"

#include <QPalette>
#include <QScreen>

QWidget* AddFramedClient(QWidget* window, QSize clientSize, int frameWidth)
{
    QPalette black = window->palette();
    black.setColor(QPalette::Window, Qt::black);
    window->setPalette(black);
    window->setAutoFillBackground(true);
    // A 400×200 client area with a 2-pixel frame gives a fixed 404×204 window.
    window->setFixedSize(clientSize + QSize(2 * frameWidth, 2 * frameWidth));
    auto* client = new QWidget(window);
    client->setGeometry(QRect(QPoint(frameWidth, frameWidth), clientSize));
    return client;
}

TFramedWindow::TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | extraFlags),
      client_(AddFramedClient(this, clientSize, frameWidth))
{
    move(screen()->availableGeometry().center() - rect().center());
}

/*
 * AddFramedClient gives a window its black background and a client child inset by the frame.
 * TFramedWindow builds on it and keeps the client at the window's size minus the frame on every
 * resize. Showing the window first makes its parts once, through CreateControls, then fits the
 * geometry to the free area of the screen under the window's centre. PaintFrame is for windows
 * that paint over their own edges.
 */
#include "windowkit/FramedWindowU.h"

#include "windowkit/AccessibleFactoryU.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <algorithm>

QWidget* AddFramedClient(QWidget* window, QSize clientSize, int frameWidth)
{
    QPalette black = window->palette();
    black.setColor(QPalette::Window, Qt::black);
    window->setPalette(black);
    window->setAutoFillBackground(true);
    // Worked example: a 400×300 client with a 2-pixel frame gives a fixed 404×304 window.
    window->setFixedSize(clientSize + QSize(2 * frameWidth, 2 * frameWidth));
    auto* client = new QWidget(window);
    client->setGeometry(QRect(QPoint(frameWidth, frameWidth), clientSize));
    return client;
}

void PaintFrame(QPainter& painter, const QWidget& window, int frameWidth)
{
    const qreal ratio = window.devicePixelRatioF();
    // The window's size in device pixels, as the window system rounds it, and a frame no thinner than one.
    const QSize device = (QSizeF(window.size()) * ratio).toSize();
    // At scale 1.5 a 1-pixel frame gives int(1.5) = 1 device pixel. At a scale below 1, int()
    // could give 0, and the max keeps one.
    const int width = std::max(1, int(frameWidth * ratio));
    painter.save();
    // From here on, the rectangles are in device pixels.
    painter.scale(1 / ratio, 1 / ratio);
    const int w = device.width(), h = device.height();
    for (const QRect& side :
         {QRect(0, 0, w, width), QRect(0, h - width, w, width), QRect(0, 0, width, h), QRect(w - width, 0, width, h)})
        painter.fillRect(side, Qt::black);
    painter.restore();
}

QRect FittedGeometry(const QRect& frame, QSize minimum, const QRect& available)
{
    // The minimum is applied last, so it wins over an area smaller than it.
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
    const auto within = [](int at, int length, int start, int room) {
        // When the window is wider than the room, start + room - length falls below start, and the
        // max keeps the window at the area's start. Worked example: an area at x 0, 1000 wide, and
        // a 300-wide window at x 900 gives clamp(900, 0, 700) = 700.
        return std::clamp(at, start, std::max(start, start + room - length));
    };
    return {within(frame.x(), size.width(), available.x(), available.width()),
            within(frame.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}

TFramedWindow::TFramedWindow(QSize clientSize, int frameWidth, Qt::WindowFlags extraFlags)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | extraFlags),
      client_(AddFramedClient(this, clientSize, frameWidth)), frameWidth_(frameWidth)
{
    move(screen()->availableGeometry().center() - rect().center());
    InstallAccessibleFactory();
}

void TFramedWindow::ResizeClient(QSize clientSize)
{
    setFixedSize(clientSize + QSize(2 * frameWidth_, 2 * frameWidth_));
    client_->resize(clientSize);
}

void TFramedWindow::MakeResizable(QSize minimumClient)
{
    const QSize frame(2 * frameWidth_, 2 * frameWidth_);
    setMinimumSize(minimumClient + frame);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TFramedWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The resize keeps the client at the window's size minus the frame on each side, including
    // after MakeResizable.
    client_->resize(size() - QSize(2 * frameWidth_, 2 * frameWidth_));
}

void TFramedWindow::CreateControls()
{
    // The flag makes MakeParts run once, whether through this call or through showing the window.
    if (partsMade_)
        return;
    partsMade_ = true;
    MakeParts();
}

void TFramedWindow::setVisible(bool visible)
{
    if (visible) {
        CreateControls();
        // The centre may lie on no screen, for example after a monitor was removed; screenAt then
        // returns null, and the window's own screen is used.
        const QScreen* shownOn = QGuiApplication::screenAt(geometry().center());
        setGeometry(FittedGeometry(geometry(), minimumSize(), (shownOn ? shownOn : screen())->availableGeometry()));
    }
    QWidget::setVisible(visible);
}

void TFramedWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape with any modifier held goes on to the default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

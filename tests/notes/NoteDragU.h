#pragma once
// A hand on a note window: presses, moves and releases as the window sees them, with a test cursor.

#include "windowkit/testing/TestCursorU.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// A press carries the point of the control it hits (`at`), which picks the gesture. The positions that moves and
// releases carry are wrong on purpose: the gestures must read the cursor instead.
inline void SendMouse(QWidget* control, QEvent::Type type, QPoint at = QPoint(-999, -999))
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// Presses on the control with the cursor at `from` (on the screen), moves through `via` and releases at the last
// point.
inline void Drag(TTestCursor& cursor, QWidget* control, QPoint from, const QList<QPoint>& via)
{
    cursor.pos = from;
    SendMouse(control, QEvent::MouseButtonPress, control->mapFromGlobal(from));
    for (const QPoint point : via) {
        cursor.pos = point;
        SendMouse(control, QEvent::MouseMove);
    }
    SendMouse(control, QEvent::MouseButtonRelease);
}

// The cursor's way from `from` to `to`, one pixel at a time, as a hand drags.
inline QList<QPoint> Path(QPoint from, QPoint to)
{
    QList<QPoint> points;
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return points;
}

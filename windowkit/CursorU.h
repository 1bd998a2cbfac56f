#pragma once
// Where the mouse cursor is, in screen pixels. Gestures that move or resize a window read it at every step,
// never the position carried by the mouse event, which moves along with the window.

#include <QPoint>

class TCursor
{
public:
    virtual ~TCursor() = default;
    virtual QPoint Pos() const = 0;
};

// The service in use: the system's cursor unless a test installed another (not owned; nullptr restores it).
TCursor& Cursor();
void SetCursor(TCursor* cursor);

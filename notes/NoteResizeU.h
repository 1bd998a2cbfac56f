#pragma once
// How a note window's bounds follow the cursor while one of its eight edge strips is dragged.
// The right and bottom edges stop exactly at the minimum size; the left and top edges move only while the
// new extent stays above the minimum, so that the opposite edge never moves and they stop one pixel above it.

#include <QPoint>
#include <QRect>
#include <QSize>

enum class TResizeEdge { Right, Bottom, BottomRight, Left, Top, BottomLeft, TopLeft, TopRight };

// The bounds after the cursor moved to the screen position cursor.
QRect ResizedBounds(TResizeEdge edge, const QRect& bounds, QPoint cursor, QSize minimum);

// The bounds at which a note window first shows its stored place and size: no smaller than the minimum, no
// larger than the desktop, and its corner within 32,000 pixels of the origin, so that damaged values can
// neither take gigabytes for the window nor overflow its arithmetic. The stored values stay as they are
// until the user moves or resizes the note.
QRect ShownNoteBounds(int left, int top, int width, int height, QSize minimum, QSize desktop);

// Whether the edge moves the top-left corner, so that a finished resize also stores the position.
bool MovesTopLeft(TResizeEdge edge);

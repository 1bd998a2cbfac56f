/*
 * Computes a window's new bounds while an edge or corner is dragged, and fits a stored note's
 * bounds for showing. ResizedBounds copies the bounds into TBounds and applies the cursor to the
 * sides the edge moves. It keeps the minimum size and returns the result. MovesTopLeft tells
 * whether the edge can shift the top-left corner.
 */
#include "notes/NoteResizeU.h"

#include <algorithm>

namespace {
struct TBounds
{
    int left, top, width, height;
    QSize minimum;

    // The window itself never takes a size below its minimum.
    void SetWidth(int w) { width = std::max(w, minimum.width()); }
    void SetHeight(int h) { height = std::max(h, minimum.height()); }

    void LeftRule(int x)
    {
        // The right side stays put: for left 100, width 200 and cursor 150, the width becomes 150.
        // A width at or below the minimum is not taken, so the left side stops rather than pushing
        // the right side.
        const int w = left + width - x;
        if (w > minimum.width()) {
            SetWidth(w);
            left = x;
        }
    }
    void TopRule(int y)
    {
        const int h = top + height - y;
        if (h > minimum.height()) {
            SetHeight(h);
            top = y;
        }
    }
};
}

QRect ResizedBounds(TResizeEdge edge, const QRect& bounds, QPoint cursor, QSize minimum)
{
    TBounds b {bounds.left(), bounds.top(), bounds.width(), bounds.height(), minimum};
    const int x = cursor.x(), y = cursor.y();
    switch (edge) {
    case TResizeEdge::Right:
        b.SetWidth(x - b.left);
        break;
    case TResizeEdge::Bottom:
        b.SetHeight(y - b.top);
        break;
    case TResizeEdge::BottomRight:
        b.SetHeight(y - b.top);
        b.SetWidth(x - b.left);
        break;
    case TResizeEdge::Left:
        b.LeftRule(x);
        break;
    case TResizeEdge::Top:
        b.TopRule(y);
        break;
    case TResizeEdge::BottomLeft:
        b.LeftRule(x);
        // The same rule for the bottom side: at or below the minimum height, the height is kept as
        // it was.
        if (y - b.top > minimum.height())
            b.SetHeight(y - b.top);
        break;
    case TResizeEdge::TopLeft:
        b.LeftRule(x);
        b.TopRule(y);
        break;
    case TResizeEdge::TopRight:
        b.SetWidth(x - b.left);
        b.TopRule(y);
        break;
    }
    return QRect(b.left, b.top, b.width, b.height);
}

bool MovesTopLeft(TResizeEdge edge)
{
    // Left, Top, TopLeft, TopRight and BottomLeft can move the corner; only Right, Bottom and
    // BottomRight leave it in place.
    return edge != TResizeEdge::Right && edge != TResizeEdge::Bottom && edge != TResizeEdge::BottomRight;
}

QRect ShownNoteBounds(int left, int top, int width, int height, QSize minimum, QSize desktop)
{
    constexpr int farthest = 32000;
    // The size is capped by the desktop first and then raised to the minimum, so the minimum wins
    // on a desktop smaller than it.
    const QSize size = QSize(width, height).boundedTo(desktop).expandedTo(minimum);
    // Only the position is clamped, to within 32000 pixels either way; the size is left as
    // computed above.
    return QRect(std::clamp(left, -farthest, farthest), std::clamp(top, -farthest, farthest), size.width(),
                 size.height());
}

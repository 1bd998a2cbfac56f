/*
 * Builds one child widget whose mask is the union of eight resize strips computed from the stored
 * window size. Fit must run whenever the window's size changes: it stores the size, unites the
 * strips, sizes the widget to their bounding box and masks it to them. EdgeAt and the hover cursor
 * both depend on that stored size. Points are tested in window coordinates in topFirst order, so
 * where strips overlap, a corner wins.
 */
#include "notes/NoteEdgesU.h"

#include <QMouseEvent>

#include <array>

namespace {
// Topmost first: a corner takes the mouse before the edges it overlaps.
constexpr std::array topFirst {TResizeEdge::TopRight,    TResizeEdge::TopLeft, TResizeEdge::BottomLeft,
                               TResizeEdge::BottomRight, TResizeEdge::Bottom,  TResizeEdge::Top,
                               TResizeEdge::Left,        TResizeEdge::Right};

Qt::CursorShape Shape(TResizeEdge edge)
{
    switch (edge) {
    case TResizeEdge::Right:
    case TResizeEdge::Left:
        return Qt::SizeHorCursor;
    case TResizeEdge::Top:
    case TResizeEdge::Bottom:
        return Qt::SizeVerCursor;
    case TResizeEdge::BottomRight:
    case TResizeEdge::TopLeft:
        return Qt::SizeFDiagCursor;
    case TResizeEdge::BottomLeft:
    case TResizeEdge::TopRight:
        return Qt::SizeBDiagCursor;
    }
    // Reached only by a value outside the enumerators listed; it keeps the function returning a
    // cursor.
    return Qt::ArrowCursor;
}
}

TNoteEdges::TNoteEdges(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("krawedzie"));
    // Hover moves set the cursor; the mask keeps them to the strips.
    setMouseTracking(true);
}

QRect TNoteEdges::StripRect(TResizeEdge edge) const
{
    const int w = window_.width(), h = window_.height();
    switch (edge) {
    case TResizeEdge::Top:
        return {0, 0, w, 2};
    case TResizeEdge::Right:
        // The side strips start 24 pixels down and end 4 above the bottom (24 + h - 28 = h - 4).
        return {w - 7, 24, 7, h - 28};
    case TResizeEdge::Left:
        return {0, 24, 7, h - 28};
    case TResizeEdge::Bottom:
        return {0, h - 4, w, 4};
    // The corners reach a little beyond the window, as they were drawn.
    case TResizeEdge::BottomRight:
        return {w - 11, h - 12, 14, 14};
    case TResizeEdge::BottomLeft:
        return {-2, h - 11, 14, 14};
    case TResizeEdge::TopLeft:
        return {-3, -2, 14, 14};
    case TResizeEdge::TopRight:
        return {w - 7, -3, 16, 11};
    }
    return {};
}

void TNoteEdges::Fit(QSize windowSize)
{
    window_ = windowSize;
    QRegion strips;
    for (TResizeEdge edge : topFirst)
        strips += StripRect(edge);
    // The corners' negative offsets make the bounding box, and so the widget, start left of and
    // above the window.
    setGeometry(strips.boundingRect());
    // The region is built in window coordinates, while the mask must be in widget coordinates.
    // With the box starting at (-3, -3), the shift is (+3, +3).
    setMask(strips.translated(-pos()));
}

std::optional<TResizeEdge> TNoteEdges::EdgeAt(QPoint windowPoint) const
{
    for (TResizeEdge edge : topFirst) {
        if (StripRect(edge).contains(windowPoint))
            return edge;
    }
    return std::nullopt;
}

void TNoteEdges::mouseMoveEvent(QMouseEvent* event)
{
    // The event point is local to this widget; mapToParent turns it into the window point EdgeAt
    // expects. Off every strip, the cursor is left as it was.
    if (const auto edge = EdgeAt(mapToParent(event->position().toPoint())))
        setCursor(Shape(*edge));
    QWidget::mouseMoveEvent(event);
}

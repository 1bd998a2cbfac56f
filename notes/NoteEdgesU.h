#pragma once
// The eight strips along a note window's edges and corners by which the window is resized, as one widget
// shaped to them: it takes the mouse only on the strips, lies above every other part of the window, and shows
// the resize cursor of the strip under the mouse. One widget instead of eight: every note pays for its parts.

#include "notes/NoteResizeU.h"

#include <QWidget>

#include <optional>

class TNoteEdges final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNoteEdges)

public:
    explicit TNoteEdges(QWidget* window);

    // Lays the strips along a window of the given size.
    void Fit(QSize windowSize);
    // The strip at a point of the window (a corner before the edges it overlaps), if any.
    std::optional<TResizeEdge> EdgeAt(QPoint windowPoint) const;
    // Where a strip lies in the window; the corners reach a little beyond it.
    QRect StripRect(TResizeEdge edge) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QSize window_;
};

#pragma once
// Pieces of the note windows. They sit on the note's own light colour, whatever the user chose, so they
// are drawn with translucent dark strokes on a clear background.

#include "CanvasU.h"
#include "PictogramsU.h"

#include <QSizeF>

// The edit and close buttons of a note; the close button turns red under the mouse.
void PaintNoteButton(QPainter& p, const QSizeF& size, TFace face, TPictogram pictogram, bool danger);
// The push-pin in the middle of the pin bar.
void PaintPinBarPin(QPainter& p, const QSizeF& size);
// The stick button under the mouse: `onTop` shows a pin going back onto the desktop, otherwise a pin that
// keeps the note above other windows.
void PaintStickHover(QPainter& p, const QSizeF& size, bool onTop);
// The stick button while pressed.
void PaintStickDown(QPainter& p, const QSizeF& size);

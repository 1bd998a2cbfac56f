#pragma once
// Button and link pictures for the dark windows.

#include "CanvasU.h"
#include "PictogramsU.h"

#include <QSizeF>

// A wide command button: pictogram at the left, words beside it.
void PaintCommandButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, TPictogram pictogram);
// A small button for a group card's caption row: a small pictogram and short words, centred together.
void PaintSmallCommandButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, TPictogram pictogram);
// A button with centred words only; primary buttons (save) are amber.
void PaintWordButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, bool primary);
// The small close button of every window's title strip.
void PaintCloseButton(QPainter& p, const QSizeF& size, TFace face);
// A link on a dark strip: pictogram and underlined words, placed at the left or the right end.
void PaintLink(QPainter& p, const QSizeF& size, const QString& words, TPictogram pictogram, Qt::AlignmentFlag side);

/*
 * Paints the small pieces of a note window: its edit and close buttons, the pin of the pin bar,
 * and the stick button's hover and pressed pictures. Backdrop gives each non-normal state a
 * translucent rounded square, and Inset gives pictograms a one-pixel margin that moves with the
 * pressed face's shift. Pins come from DrawPushPin with the shared red head, dark edge and grey
 * needle inks defined here.
 */
#include "NotePiecesU.h"

#include "windowkit/ThemeU.h"

#include <QPainter>

namespace {
const QColor pinHead(0xe0, 0x45, 0x3a);
const QColor pinEdge(0x7a, 0x1c, 0x14);
const QColor needle(0x4a, 0x4f, 0x57);

void Backdrop(QPainter& p, const QSizeF& size, const QColor& fill)
{
    // The outline is 25 alpha steps darker than the fill, e.g. 55 over a fill of alpha 30; the
    // half-pixel inset keeps the one-pixel stroke on pixel centres.
    p.setPen(QPen(QColor(0, 0, 0, fill.alpha() + 25), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

QRectF Inset(const QSizeF& size, QPointF shift)
{
    return QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1).translated(shift);
}
}

void PaintNoteButton(QPainter& p, const QSizeF& size, TFace face, TPictogram pictogram, bool danger)
{
    TInk ink {QColor(0, 0, 0, 165), QColor(255, 255, 255, 110), QColor(0, 0, 0, 165)};
    // The normal face paints no backdrop at all and leaves the note's colour showing; the disabled
    // face only fades the ink.
    switch (face) {
    case TFace::Normal:
        break;
    case TFace::Hover:
        if (danger) {
            Backdrop(p, size, Theme::Danger);
            ink = {Qt::white, Qt::transparent, Qt::white};
        } else {
            Backdrop(p, size, QColor(0, 0, 0, 30));
            ink.line = ink.detail = QColor(0, 0, 0, 225);
        }
        break;
    case TFace::Down:
        if (danger) {
            Backdrop(p, size, Theme::Danger.darker(130));
            ink = {QColor(255, 255, 255, 220), Qt::transparent, QColor(255, 255, 255, 220)};
        } else {
            Backdrop(p, size, QColor(0, 0, 0, 60));
            ink.line = ink.detail = QColor(0, 0, 0, 235);
        }
        break;
    case TFace::Disabled:
        ink = {QColor(0, 0, 0, 60), Qt::transparent, QColor(0, 0, 0, 60)};
        break;
    }
    // Inset is shifted by ContentShift, so only the pressed face moves the pictogram.
    pictogram(p, Inset(size, ContentShift(face)), ink);
}

void PaintPinBarPin(QPainter& p, const QSizeF& size)
{
    const QRectF box(QPointF(0, 0), size);
    // The shadow where the needle enters the paper.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // For the 22 by 22 pin the shadow is centred at about (6.6, 18.5), with radii of about 3.5 and
    // 1.5.
    p.drawEllipse(QPointF(size.width() * 0.3, size.height() * 0.84), size.width() * 0.16, size.height() * 0.07);
    DrawPushPin(p, box, {pinEdge, pinHead, needle}, 35);
}

void PaintStickHover(QPainter& p, const QSizeF& size, bool onTop)
{
    Backdrop(p, size, QColor(0, 0, 0, 30));
    // The pin box starts two pixels left of the picture and covers 90 percent of it, 14.4 pixels
    // on a 16-pixel button.
    const QRectF box(-2, 1.5, size.width() * 0.9, size.height() * 0.9);
    DrawPushPin(p, box, {pinEdge, pinHead, needle}, onTop ? 0 : 20, onTop);
    DrawArrow(p, QRectF(QPointF(0, 0), size), {QColor(0, 0, 0, 210)}, QPointF(18.5, 11.5), !onTop);
}

void PaintStickDown(QPainter& p, const QSizeF& size)
{
    Backdrop(p, size, QColor(0, 0, 0, 60));
    const QRectF box(QPointF(0, 0), size);
    // The pressed picture darkens the pin head and shifts the pin like any pressed face.
    DrawPushPin(p, box.translated(ContentShift(TFace::Down)), {pinEdge, pinHead.darker(115), needle}, 0, true);
}

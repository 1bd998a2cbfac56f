/*
 * Paints button and link pictures onto a painter whose origin is the picture's top-left corner.
 * Each button first fills its face with FillButtonFace and then translates by ContentShift, so a
 * pressed face's pictogram and words move one pixel. It then draws the pictogram and words in the
 * colours CanvasU gives for that face. Links draw no face, only an accent pictogram, words and an
 * underline.
 */
#include "ButtonsU.h"

#include "windowkit/ThemeU.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Gives the pictogram its face colour for the first and third inks, and that colour at low alpha
// for the second. The alpha is 25 when disabled and 55 otherwise.
TInk FaceInk(TFace face, bool primary)
{
    const QColor line = PictogramOn(face, primary);
    QColor body = line;
    body.setAlpha(face == TFace::Disabled ? 25 : 55);
    return {line, body, line};
}
}

void PaintCommandButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, TPictogram pictogram)
{
    const QRectF area(QPointF(0, 0), size);
    FillButtonFace(p, area, face, false, 6);
    p.translate(ContentShift(face));
    const qreal icon = 22;
    // The 22-pixel pictogram is centred vertically 12 pixels from the left. The words start at 44
    // = 12 + 22 + a 10-pixel gap.
    pictogram(p, QRectF(12, (size.height() - icon) / 2, icon, icon), FaceInk(face, false));
    DrawWords(p, area.adjusted(44, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, words, ArialFont(12, true),
              WordsOn(face, false));
}

void PaintSmallCommandButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, TPictogram pictogram)
{
    const QRectF area(QPointF(0, 0), size);
    FillButtonFace(p, area, face, false, 4);
    p.translate(ContentShift(face));
    const QFont font = ArialFont(11, true);
    const qreal icon = 13, gap = 5;
    // Measures pictogram, gap and words together so the group can be centred. In an 80-wide
    // button, 40-pixel words give width 58 and left 11.
    const qreal width = icon + gap + QFontMetricsF(font).horizontalAdvance(words);
    const qreal left = (size.width() - width) / 2;
    pictogram(p, QRectF(left, (size.height() - icon) / 2, icon, icon), FaceInk(face, false));
    // The words' rectangle is exactly their measured width, placed right after the pictogram and
    // gap.
    DrawWords(p, QRectF(left + icon + gap, 0, width - icon - gap, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
              words, font, WordsOn(face, false));
}

void PaintWordButton(QPainter& p, const QSizeF& size, TFace face, const QString& words, bool primary)
{
    const QRectF area(QPointF(0, 0), size);
    FillButtonFace(p, area, face, primary, 5);
    p.translate(ContentShift(face));
    // Buttons 28 pixels tall or more get 13-pixel words, smaller ones 12.
    const int pixels = size.height() >= 28 ? 13 : 12;
    DrawWords(p, area, Qt::AlignCenter, words, ArialFont(pixels, true), WordsOn(face, primary));
}

void PaintCloseButton(QPainter& p, const QSizeF& size, TFace face)
{
    const QRectF area(QPointF(0, 0), size);
    const QRectF outline = area.adjusted(0.5, 0.5, -0.5, -0.5);
    // Normal and Disabled share these fixed colours; only Hover and Down switch to Danger shades.
    QColor fill(0x30, 0x36, 0x3f), edge(0x4c, 0x54, 0x60), cross(0xd6, 0xdb, 0xe2);
    if (face == TFace::Hover) {
        fill = Theme::Danger;
        edge = Theme::Danger.lighter(135);
        cross = Qt::white;
    } else if (face == TFace::Down) {
        fill = Theme::Danger.darker(135);
        edge = Theme::Danger.darker(160);
        cross = QColor(0xf3, 0xd6, 0xd2);
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(outline, 2.5, 2.5);
    // The cross follows the pressed shift, but the box does not.
    const QPointF centre = area.center() + ContentShift(face);
    // Each stroke spans 2 × 2.6 = 5.2 pixels on each axis around the centre.
    const qreal arm = 2.6;
    p.setPen(QPen(cross, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    p.drawLine(centre + QPointF(arm, -arm), centre + QPointF(-arm, arm));
}

void PaintLink(QPainter& p, const QSizeF& size, const QString& words, TPictogram pictogram, Qt::AlignmentFlag side)
{
    const QFont font = ArialFont(12, true);
    const qreal icon = 17, gap = 7;
    const qreal width = icon + gap + QFontMetricsF(font).horizontalAdvance(words);
    // Either end keeps a 3-pixel margin from the picture's edge.
    const qreal left = side == Qt::AlignRight ? size.width() - 3 - width : 3;
    const qreal top = (size.height() - icon) / 2;
    QColor body = Theme::Accent;
    body.setAlpha(50);
    pictogram(p, QRectF(left, top, icon, icon), {Theme::Accent, body, Theme::Accent});
    // The text rectangle is 2 pixels shorter than the picture, which moves its vertical centre up
    // by one pixel.
    const QRectF text(left + icon + gap, 0, width - icon - gap, size.height() - 2);
    DrawWords(p, text, Qt::AlignLeft | Qt::AlignVCenter, words, font, QColor(0xe4, 0xe8, 0xee));
    QColor underline = Theme::Accent;
    underline.setAlpha(120);
    const QFontMetricsF metrics(font);
    // The words are centred in text, so the line box's top is centre minus half the font height,
    // and adding the ascent gives the baseline. The 1-pixel underline sits 2 pixels below the
    // floored baseline.
    const qreal baseline = text.center().y() - metrics.height() / 2 + metrics.ascent();
    p.fillRect(QRectF(text.left(), std::floor(baseline) + 2, text.width(), 1), underline);
}

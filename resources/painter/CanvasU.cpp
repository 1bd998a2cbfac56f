/*
 * Shared painting steps for the dark window pictures: panel and strip backgrounds, cards, input
 * fields and button faces. It also holds the colour rules for each TFace state. FaceColors,
 * WordsOn, PictogramOn and ContentShift map a state to its look, and FillButtonFace draws the face
 * from FaceColors. Functions that change pen, brush, font or render hints save and restore the
 * painter, so callers keep their own state. FillPanel and the strip fills use only fillRect.
 */
#include "CanvasU.h"

#include "windowkit/ThemeU.h"

#include <QLinearGradient>
#include <QPainter>

// Normal gives an empty suffix, so the normal picture keeps the base name. The return after the
// switch covers values outside the enum.
QString FaceSuffix(TFace face)
{
    switch (face) {
    case TFace::Normal:
        return {};
    case TFace::Hover:
        return QStringLiteral("_hover");
    case TFace::Down:
        return QStringLiteral("_down");
    case TFace::Disabled:
        return QStringLiteral("_disabled");
    }
    return {};
}

void FillPanel(QPainter& p, const QRectF& area)
{
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    shade.setColorAt(0, Theme::PanelTop);
    // The middle stop at 0.45 makes the upper shading shorter than the lower.
    shade.setColorAt(0.45, Theme::Panel);
    shade.setColorAt(1, Theme::PanelBottom);
    p.fillRect(area, shade);
}

void DrawRim(QPainter& p, const QRectF& area)
{
    p.save();
    // With antialiasing off, a width-0 cosmetic pen draws crisp one-pixel lines. Qt's aliased
    // drawRect reaches one pixel past the right and bottom, so the -1 adjustment keeps the rim
    // inside area.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Theme::PanelRim, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    p.restore();
}

void FillStrip(QPainter& p, const QRectF& band, bool accentEdge)
{
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, Theme::Strip.lighter(112));
    shade.setColorAt(1, Theme::Strip);
    p.fillRect(band, shade);
    // The last one-pixel row inside the band, since bottom() is top plus height.
    const QRectF edge(band.left(), band.bottom() - 1, band.width(), 1);
    if (accentEdge) {
        QLinearGradient fade(edge.topLeft(), edge.topRight());
        fade.setColorAt(0, Theme::Accent);
        // The accent goes from opaque at the left to alpha 70 at 55% of the width, then to
        // transparent at the right end.
        fade.setColorAt(0.55, QColor(Theme::Accent.red(), Theme::Accent.green(), Theme::Accent.blue(), 70));
        fade.setColorAt(1, QColor(Theme::Accent.red(), Theme::Accent.green(), Theme::Accent.blue(), 0));
        // The dark underlay is filled first, so where the accent fades the edge turns dark instead
        // of showing the strip.
        p.fillRect(edge, QColor(0, 0, 0, 90));
        p.fillRect(edge, fade);
    } else {
        // Without the accent, the strip gets a rim-coloured line along its top instead.
        p.fillRect(QRectF(band.left(), band.top(), band.width(), 1), Theme::PanelRim);
    }
}

void FillCard(QPainter& p, const QRectF& card, qreal captionLine, qreal captionX)
{
    p.save();
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the rim is sharp.
    const QRectF outline = card.adjusted(0.5, 0.5, -0.5, -0.5);
    // A soft drop shadow under the card.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The same rounded shape shifted 2 pixels down, drawn before the card, so only its lower edge
    // shows.
    p.drawRoundedRect(outline.translated(0, 2), 7, 7);
    QLinearGradient shade(card.topLeft(), card.bottomLeft());
    shade.setColorAt(0, Theme::Card.lighter(108));
    shade.setColorAt(1, Theme::Card.darker(106));
    p.setBrush(shade);
    p.setPen(QPen(Theme::CardRim, 1));
    p.drawRoundedRect(outline, 7, 7);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // A faint highlight 1.5 pixels below the top, inset 7 pixels to clear the corners of radius 7.
    p.drawLine(QPointF(card.left() + 7, card.top() + 1.5), QPointF(card.right() - 7, card.top() + 1.5));
    p.setPen(QPen(Theme::CardRim, 1));
    // The caption separator is drawn at captionLine across the card's inner width.
    p.drawLine(QPointF(card.left() + 1, captionLine + 0.5), QPointF(card.right() - 1, captionLine + 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::Accent);
    // A 30 × 2 accent mark starts at captionX and is centred on the separator line.
    p.drawRoundedRect(QRectF(captionX, captionLine - 0.5, 30, 2), 1, 1);
    p.restore();
}

void FillField(QPainter& p, const QRectF& field)
{
    p.save();
    p.setPen(QPen(Theme::FieldRim, 1));
    p.setBrush(Theme::Field);
    // The outline is grown by half a pixel, so the pen straddles the field's edge and the whole
    // field lies inside it.
    p.drawRoundedRect(field.adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
    p.restore();
}

namespace {
struct TFaceColors
{
    QColor top, bottom, edge, gloss;
};

TFaceColors FaceColors(TFace state, bool primary)
{
    // Every disabled button looks the same: a primary one that kept a tint of its colour read as half enabled.
    if (primary && state != TFace::Disabled) {
        switch (state) {
        case TFace::Normal:
            return {QColor(0xf7, 0xc6, 0x56), QColor(0xe4, 0xa3, 0x22), QColor(0xa9, 0x76, 0x0e),
                    QColor(255, 255, 255, 90)};
        case TFace::Hover:
            return {QColor(0xff, 0xdb, 0x7a), QColor(0xf2, 0xb6, 0x32), QColor(0xff, 0xe9, 0xb0),
                    QColor(255, 255, 255, 120)};
        case TFace::Down:
            // When pressed, the gradient is darker at the top than at the bottom, and there is no
            // gloss.
            return {QColor(0xcf, 0x93, 0x19), QColor(0xe0, 0xa4, 0x2a), QColor(0x8f, 0x62, 0x0a), Qt::transparent};
        case TFace::Disabled:
            break;
        }
    }
    switch (state) {
    case TFace::Normal:
        return {QColor(0x3c, 0x43, 0x4e), QColor(0x2c, 0x32, 0x3a), QColor(0x4c, 0x54, 0x60),
                QColor(255, 255, 255, 22)};
    case TFace::Hover:
        return {QColor(0x4b, 0x54, 0x62), QColor(0x37, 0x3e, 0x48), Theme::Accent, QColor(255, 255, 255, 30)};
    case TFace::Down:
        return {QColor(0x21, 0x25, 0x2b), QColor(0x2a, 0x2f, 0x37), Theme::AccentDark, Qt::transparent};
    case TFace::Disabled:
        return {QColor(0x2d, 0x31, 0x38), QColor(0x28, 0x2c, 0x32), QColor(0x37, 0x3c, 0x44), Qt::transparent};
    }
    // Reached only for values outside the enum; gives default, invalid colours.
    return {};
}
}

void FillButtonFace(QPainter& p, const QRectF& face, TFace state, bool primary, qreal radius)
{
    const TFaceColors colors = FaceColors(state, primary);
    const QRectF outline = face.adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    QLinearGradient shade(face.topLeft(), face.bottomLeft());
    shade.setColorAt(0, colors.top);
    shade.setColorAt(1, colors.bottom);
    p.setPen(QPen(colors.edge, 1));
    p.setBrush(shade);
    p.drawRoundedRect(outline, radius, radius);
    // Only Normal and Hover have a visible gloss; the transparent ones skip the line.
    if (colors.gloss.alpha()) {
        p.setPen(QPen(colors.gloss, 1));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.5), QPointF(face.right() - radius, face.top() + 1.5));
    }
    // Down draws a dark line in the same place the gloss would go.
    if (state == TFace::Down) {
        // An inner shadow along the top edge reads as a face pressed in.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.drawLine(QPointF(face.left() + radius, face.top() + 1.5), QPointF(face.right() - radius, face.top() + 1.5));
    }
    p.restore();
}

QColor WordsOn(TFace state, bool primary)
{
    // Enabled primary faces use OnAccent words in every state.
    if (primary && state != TFace::Disabled)
        return Theme::OnAccent;
    switch (state) {
    case TFace::Normal:
        return QColor(0xee, 0xf1, 0xf5);
    case TFace::Hover:
        return Theme::Text;
    case TFace::Down:
        return QColor(0xd6, 0xdb, 0xe2);
    case TFace::Disabled:
        return Theme::TextDisabled;
    }
    return Theme::Text;
}

QColor PictogramOn(TFace state, bool primary)
{
    // Primary pictograms take the words' colour, including TextDisabled when disabled.
    if (primary)
        return WordsOn(state, primary);
    switch (state) {
    case TFace::Normal:
        return Theme::Accent;
    case TFace::Hover:
        return Theme::AccentLight;
    case TFace::Down:
        return Theme::AccentDark.lighter(115);
    case TFace::Disabled:
        return QColor(0x55, 0x5b, 0x64);
    }
    return Theme::Accent;
}

QPointF ContentShift(TFace state)
{
    // Only a pressed face moves its content, one pixel right and down.
    return state == TFace::Down ? QPointF(1, 1) : QPointF(0, 0);
}

void DrawWords(QPainter& p, const QRectF& area, int flags, const QString& words, const QFont& font, const QColor& color)
{
    // Saved and restored so the font and pen set here do not carry over to the caller.
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.drawText(area, flags, words);
    p.restore();
}

/*
 * Paints the program's icon, an amber sheet with a folded corner, text lines and a red pin, on a
 * 256-unit grid scaled to the requested size. Below 30 pixels wide it drops the shadows and the
 * highlight, keeps two text lines instead of three, and thickens every stroke and the pin head so
 * they survive the scaling.
 */
#include "IconsU.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

void PaintProgramIcon(QPainter& p, const QSizeF& size)
{
    // Drawn on a 256 grid; small sizes drop the shadow and keep two text lines.
    const bool small = size.width() < 30;
    p.save();
    // Scaling by size/256 lets every coordinate below stay in grid units; at 16 pixels the factor
    // is 0.0625, so the small outline pen of 14 units comes out just under one pixel, where 6
    // units would be about a third.
    p.scale(size.width() / 256, size.height() / 256);
    const qreal left = 26, top = 34, right = 230, bottom = 238, fold = 58;
    QPainterPath sheet;
    sheet.moveTo(left + 14, top);
    sheet.lineTo(right - 14, top);
    sheet.quadTo(right, top, right, top + 14);
    // The lower-right corner is cut diagonally by `fold`, from (230, 180) to (172, 238); the other
    // three corners are rounded with a 14-unit quadratic.
    sheet.lineTo(right, bottom - fold);
    sheet.lineTo(right - fold, bottom);
    sheet.lineTo(left + 14, bottom);
    sheet.quadTo(left, bottom, left, bottom - 14);
    sheet.lineTo(left, top + 14);
    sheet.quadTo(left, top, left + 14, top);
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 55));
        p.drawPath(sheet.translated(0, 9));
    }
    QLinearGradient paper(QPointF(left, top), QPointF(right, bottom));
    paper.setColorAt(0, QColor(0xff, 0xe2, 0x82));
    paper.setColorAt(0.55, QColor(0xf7, 0xc1, 0x42));
    paper.setColorAt(1, QColor(0xec, 0xa6, 0x22));
    p.setPen(QPen(QColor(0xb9, 0x80, 0x10), small ? 14 : 6));
    p.setBrush(paper);
    p.drawPath(sheet);

    QPainterPath flap;
    // The flap is a triangle from the cut's upper end through (180, 188) to its lower end, drawn
    // over the sheet with its own gradient.
    flap.moveTo(right, bottom - fold);
    flap.lineTo(right - fold + 8, bottom - fold + 8);
    flap.lineTo(right - fold, bottom);
    flap.closeSubpath();
    QLinearGradient curl(QPointF(right - fold, bottom - fold), QPointF(right, bottom));
    curl.setColorAt(0, QColor(0xff, 0xf0, 0xc0));
    curl.setColorAt(1, QColor(0xd8, 0x95, 0x1a));
    p.setBrush(curl);
    p.setPen(QPen(QColor(0xb9, 0x80, 0x10), small ? 10 : 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(flap);

    p.setPen(QPen(QColor(0x8a, 0x5a, 0x00, 150), small ? 20 : 12, Qt::SolidLine, Qt::RoundCap));
    const QList<qreal> rows = small ? QList<qreal> {126, 178} : QList<qreal> {112, 146, 180};
    for (int i = 0; i < rows.size(); ++i) {
        // Only the last row is shorter, ending at 140 instead of 186.
        const qreal end = i + 1 == rows.size() ? 140 : 186;
        p.drawLine(QPointF(62, rows[i]), QPointF(end, rows[i]));
    }

    const QPointF pin(128, 44);
    const qreal head = small ? 36 : 27;
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(pin + QPointF(6, 9), head, head * 0.85);
    }
    // The gloss centre sits up and left of the pin so the head reads lit from that side; the white
    // highlight uses nearly the same offset.
    QRadialGradient gloss(pin - QPointF(head * 0.35, head * 0.4), head * 1.3);
    gloss.setColorAt(0, QColor(0xff, 0x8a, 0x7a));
    gloss.setColorAt(0.5, QColor(0xe5, 0x39, 0x35));
    gloss.setColorAt(1, QColor(0xa3, 0x1d, 0x1d));
    p.setPen(QPen(QColor(0x7f, 0x16, 0x16), small ? 8 : 4));
    p.setBrush(gloss);
    p.drawEllipse(pin, head, head);
    if (!small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(pin - QPointF(head * 0.35, head * 0.38), head * 0.28, head * 0.2);
    }
    // restore undoes the scale as well as the pens and brushes, so a caller such as the about
    // window can translate first and keep its own state.
    p.restore();
}

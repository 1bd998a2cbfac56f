/*
 * Each public Draw function opens a TGrid, which saves the painter, maps the 24 x 24 design grid
 * onto the box and restores the painter when the function returns. All coordinates below are
 * therefore grid units, and any pen, brush, clip or transform a function sets is undone on return.
 * Colours come from a TInk: outlines from line, bodies from fill, and inner marks from detail
 * through DetailOf. The anonymous helpers build the shared parts (a sheet with a folded corner,
 * ruled lines, arrowheads, points on a circle) and leave their pen and brush set for the caller's
 * next step.
 */
#include "PictogramsU.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
// Maps the 24 x 24 design grid onto a box for the lifetime of the object.
class TGrid
{
public:
    // Scaling is per axis, so a non-square box stretches both the drawing and its pens. For a 48 x
    // 48 box both factors are 2, and a 1.8 stroke comes out 3.6 pixels wide. Translating before
    // scaling puts the grid origin on the box's top left.
    TGrid(QPainter& p, const QRectF& box) : p_(p)
    {
        p_.save();
        p_.translate(box.topLeft());
        p_.scale(box.width() / 24, box.height() / 24);
    }
    // Restoring undoes everything done since the save, including the extra translations and
    // rotations that some Draw functions add on top of the grid.
    ~TGrid() { p_.restore(); }

private:
    QPainter& p_;
};

// Round caps and joins soften line ends and corners at every size; the width is in grid units.
QPen Stroke(const QColor& color, qreal width = 1.8)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Alpha zero means detail was left at its transparent default, so inner marks use the outline
// colour instead of disappearing.
QColor DetailOf(const TInk& ink)
{
    return ink.detail.alpha() ? ink.detail : ink.line;
}

// Pen and brush stay set afterwards, and later steps of a caller may rely on them or override
// them.
void Shape(QPainter& p, const QPainterPath& path, const TInk& ink, qreal width = 1.8)
{
    p.setPen(Stroke(ink.line, width));
    p.setBrush(ink.fill);
    p.drawPath(path);
}

// The path runs clockwise from the top left, and the top-right corner is cut by a diagonal that is
// fold long on each axis; for (4.5, 2.5, 19.5, 21.5, 5) the cut runs from (14.5, 2.5) to (19.5,
// 7.5).
QPainterPath FoldedSheet(qreal left, qreal top, qreal right, qreal bottom, qreal fold)
{
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    return sheet;
}

// Takes the same right, top and fold as FoldedSheet, so the L-shaped crease meets the sheet's cut
// corner at both ends.
void Fold(QPainter& p, qreal right, qreal top, qreal fold, const TInk& ink)
{
    p.setPen(Stroke(ink.line, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF {{right - fold, top}, {right - fold, top + fold}, {right, top + fold}});
}

// Draws one horizontal rule per y value, each spanning left to right at width 1.6.
void Lines(QPainter& p, qreal left, qreal right, std::initializer_list<qreal> rows, const QColor& color)
{
    p.setPen(Stroke(color, 1.6));
    for (qreal y : rows)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

QPointF OnCircle(QPointF centre, qreal radius, qreal degrees)
{
    // The sine is negated because y grows downward, so angles turn counterclockwise on screen,
    // matching QPainterPath arcs; 90 degrees gives the point radius above centre.
    const qreal angle = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(angle), -radius * qSin(angle));
}

// A filled arrowhead whose tip is `tip`, pointing along `direction`.
void ArrowHead(QPainter& p, QPointF tip, QPointF direction, qreal size, const QColor& color)
{
    const qreal length = std::hypot(direction.x(), direction.y());
    // Dividing by the length means only the direction of the vector matters; along then reaches
    // size units back from the tip to the middle of the base.
    const QPointF along = direction / length * size;
    // across is along turned a quarter turn and scaled by 0.75, so the base is 1.5 x size wide;
    // size 4.2 gives a base 6.3 units across.
    const QPointF across(-along.y() * 0.75, along.x() * 0.75);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF {tip, tip - along + across, tip - along - across});
}
}

void DrawTextNote(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    Shape(p, FoldedSheet(4.5, 2.5, 19.5, 21.5, 5), ink);
    Fold(p, 19.5, 2.5, 5, ink);
    // The three rules lie below the 5-unit fold, which ends at y 7.5.
    Lines(p, 8, 16, {11, 14.5, 18}, DetailOf(ink));
}

void DrawDateNote(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    const QPointF centre(17, 17);
    const qreal radius = 5.6;
    // The sheet is knocked out around the clock, so the clock reads on any ink.
    QPainterPath beyondClock;
    beyondClock.addRect(QRectF(0, 0, 24, 24));
    QPainterPath clock;
    // The clip disc is 1.8 units larger than the clock, one stroke width, so a clear ring
    // separates the sheet's edges from the clock's outline.
    clock.addEllipse(centre, radius + 1.8, radius + 1.8);
    // The save and restore confine the clip to the sheet parts; the clock is drawn after the
    // restore and is not clipped.
    p.save();
    p.setClipPath(beyondClock.subtracted(clock));
    Shape(p, FoldedSheet(3.5, 2.5, 17.5, 20.5, 4.5), ink);
    Fold(p, 17.5, 2.5, 4.5, ink);
    Lines(p, 7, 11, {10, 13.5}, DetailOf(ink));
    p.restore();
    // detail paints the clock face only when it is set and differs from the outline colour;
    // otherwise the face takes fill, so the hands, drawn in line, stay visible against it.
    const bool face = ink.detail.alpha() && ink.detail != ink.line;
    p.setPen(Stroke(ink.line, 1.6));
    p.setBrush(face ? ink.detail : ink.fill);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Stroke(ink.line, 1.4));
    // The hands meet at the centre: one reaches 3.2 units up, the other 2.4 across and 1.2 down.
    p.drawPolyline(QPolygonF {centre + QPointF(0, -3.2), centre, centre + QPointF(2.4, 1.2)});
}

void DrawCheckList(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(3.5, 2.5, 17, 19), 2.5, 2.5);
    Shape(p, sheet, ink);
    for (qreal y : {7.5, 12.0, 16.5}) {
        // Each row is a tick in the detail colour followed by a rule in the line colour, so the
        // pen is switched twice per row.
        p.setPen(Stroke(DetailOf(ink), 1.7));
        p.drawPolyline(QPolygonF {{6.5, y}, {7.8, y + 1.4}, {10.2, y - 1.4}});
        p.setPen(Stroke(ink.line, 1.6));
        p.drawLine(QPointF(12.5, y), QPointF(17.5, y));
    }
}

void DrawBell(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath bell;
    // The outline runs from the rim's left end, up the side and over the dome, back down to the
    // rim's right end, and is closed straight across the rim.
    bell.moveTo(4.5, 17.5);
    bell.cubicTo(6.5, 16, 6.8, 14, 6.8, 11);
    bell.cubicTo(6.8, 7.2, 9, 4.6, 12, 4.6);
    bell.cubicTo(15, 4.6, 17.2, 7.2, 17.2, 11);
    bell.cubicTo(17.2, 14, 17.5, 16, 19.5, 17.5);
    bell.closeSubpath();
    Shape(p, bell, ink);
    p.setPen(Stroke(ink.line, 1.8));
    p.drawLine(QPointF(12, 2.6), QPointF(12, 4.4));
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    // The clapper is a solid disc in the line colour below the rim, drawn without an outline.
    p.drawEllipse(QPointF(12, 20), 2.2, 2.2);
}

void DrawPower(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    // The background disc is drawn only when fill is visible at all.
    if (ink.fill.alpha()) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink.fill);
        p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    }
    QPainterPath arc;
    const QRectF ring(5, 5.5, 14, 14);
    // The arc starts at 125 degrees and sweeps 290, ending at 55, which leaves a 70-degree gap
    // centred on the top of the ring (centre 12, 12.5). The stem runs down through that gap.
    arc.arcMoveTo(ring, 125);
    arc.arcTo(ring, 125, 290);
    p.setPen(Stroke(ink.line, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.drawLine(QPointF(12, 3.5), QPointF(12, 11.5));
}

void DrawGear(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    const QPointF centre(12, 12);
    QPainterPath gear;
    gear.addEllipse(centre, 7.2, 7.2);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath block;
        // Each tooth is a block from 10.3 to 5.3 units above the centre, overlapping the
        // 7.2-radius body so the union joins them; rotating by tooth x 45 degrees spaces the eight
        // teeth evenly.
        block.addRoundedRect(QRectF(-1.9, -10.3, 3.8, 5), 0.8, 0.8);
        QTransform turn;
        // Translating before rotating in the QTransform turns each block about the gear centre,
        // not about the grid origin.
        turn.translate(centre.x(), centre.y());
        turn.rotate(tooth * 45.0);
        gear = gear.united(turn.map(block));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 3, 3);
    // The hole is cut only after all teeth are joined, and the result is stroked as one outline at
    // 1.4.
    Shape(p, gear.subtracted(hole), ink, 1.4);
}

void DrawPencil(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    // The pencil is built along the x axis about the grid centre, then turned -45 degrees, which
    // is counterclockwise on screen; the point at (-10, 0) lands near (4.9, 19.1), at the bottom
    // left.
    p.translate(12, 12);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(-10, 0);
    body.lineTo(-5.5, -2.8);
    body.lineTo(8, -2.8);
    body.lineTo(8, 2.8);
    body.lineTo(-5.5, 2.8);
    body.closeSubpath();
    Shape(p, body, ink, 1.6);
    p.setPen(Stroke(ink.line, 1.4));
    // These two cross lines mark where the cone meets the shaft and a band near the back end.
    p.drawLine(QPointF(-5.5, -2.8), QPointF(-5.5, 2.8));
    p.drawLine(QPointF(4.5, -2.8), QPointF(4.5, 2.8));
    p.setPen(Qt::NoPen);
    p.setBrush(DetailOf(ink));
    // The lead is a small triangle at the very tip in the detail colour.
    p.drawPolygon(QPolygonF {{-10, 0}, {-8, -1.25}, {-8, 1.25}});
}

void DrawTrash(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath can;
    can.moveTo(6.2, 7);
    can.lineTo(7.4, 20.5);
    can.lineTo(16.6, 20.5);
    can.lineTo(17.8, 7);
    can.closeSubpath();
    Shape(p, can, ink, 1.7);
    p.setPen(Stroke(ink.line, 1.8));
    // The lid line extends past the can on both sides; the handle above it rises from 6.3 to 3.8.
    p.drawLine(QPointF(4.2, 6.5), QPointF(19.8, 6.5));
    p.drawPolyline(QPolygonF {{9.5, 6.3}, {9.8, 3.8}, {14.2, 3.8}, {14.5, 6.3}});
    p.setPen(Stroke(DetailOf(ink), 1.5));
    // The two grooves lean slightly toward each other as they go down.
    p.drawLine(QPointF(10.2, 10), QPointF(10.5, 17.5));
    p.drawLine(QPointF(13.8, 10), QPointF(13.5, 17.5));
}

void DrawPlay(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    p.setPen(Stroke(ink.line, 1.8));
    p.setBrush(ink.fill);
    p.drawEllipse(QPointF(12, 12), 9.2, 9.2);
    // The triangle is both filled and stroked in the detail colour, so the round join softens its
    // corners.
    p.setPen(Stroke(DetailOf(ink), 1.2));
    p.setBrush(DetailOf(ink));
    p.drawPolygon(QPolygonF {{9.8, 7.8}, {16.6, 12}, {9.8, 16.2}});
}

void DrawEnvelope(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath letter;
    letter.addRoundedRect(QRectF(2.5, 5.5, 19, 13.5), 1.8, 1.8);
    Shape(p, letter, ink, 1.7);
    p.setPen(Stroke(DetailOf(ink), 1.7));
    p.setBrush(Qt::NoBrush);
    // The flap runs from near the top corners down to a point at y 13.2.
    p.drawPolyline(QPolygonF {{3.5, 6.8}, {12, 13.2}, {20.5, 6.8}});
}

void DrawGlobe(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    const QPointF centre(12, 12);
    p.setPen(Stroke(ink.line, 1.7));
    p.setBrush(ink.fill);
    p.drawEllipse(centre, 9, 9);
    p.setPen(Stroke(DetailOf(ink), 1.3));
    p.setBrush(Qt::NoBrush);
    // The meridian is an ellipse 3.8 wide and 9 high, sharing the globe's centre.
    p.drawEllipse(centre, 3.8, 9);
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    // The rim is drawn again last so it lies over the round caps of the lines that end on it.
    p.setPen(Stroke(ink.line, 1.7));
    p.drawEllipse(centre, 9, 9);
}

void DrawPerson(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath head;
    head.addEllipse(QPointF(12, 7.8), 4.1, 4.1);
    // Head and body are separate closed shapes, each filled and outlined; the body is closed along
    // y 21.
    Shape(p, head, ink, 1.7);
    QPainterPath body;
    body.moveTo(4, 21);
    body.cubicTo(4, 16, 7.5, 13.8, 12, 13.8);
    body.cubicTo(16.5, 13.8, 20, 16, 20, 21);
    body.closeSubpath();
    Shape(p, body, ink, 1.7);
}

void DrawListWindow(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(2.5, 3.5, 19, 17), 2, 2);
    Shape(p, frame, ink, 1.6);
    p.setPen(Qt::NoPen);
    // The title bar is filled in the line colour over the top of the frame.
    p.setBrush(ink.line);
    p.drawRoundedRect(QRectF(2.5, 3.5, 19, 4.5), 1.5, 1.5);
    for (qreal y : {11.2, 14.3, 17.4}) {
        p.setBrush(DetailOf(ink));
        p.drawEllipse(QPointF(6.3, y), 1.1, 1.1);
    }
    // The rules sit at the same heights as the bullets and start to their right.
    Lines(p, 9, 18, {11.2, 14.3, 17.4}, ink.line);
}

void DrawRefresh(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    const QPointF centre(12, 12);
    const QRectF ring(centre.x() - 7.5, centre.y() - 7.5, 15, 15);
    p.setPen(Stroke(ink.line, 2.2));
    p.setBrush(Qt::NoBrush);
    // Two 125-degree arcs starting 180 degrees apart leave two 55-degree gaps; the first runs from
    // 30 to 155 degrees.
    for (qreal start : {30.0, 210.0}) {
        const qreal sweep = 125;
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, sweep);
        p.setPen(Stroke(ink.line, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        const qreal end = qDegreesToRadians(start + sweep);
        // This is the derivative of the OnCircle point with respect to the angle, so it points in
        // the sweep direction at the arc's end.
        const QPointF tangent(-qSin(end), -qCos(end));
        // The tip sits 2.2 beyond the arc's end and the base 4.2 back from the tip, so the head
        // overlaps the last 2 units of the stroke.
        ArrowHead(p, OnCircle(centre, 7.5, start + sweep) + tangent * 2.2, tangent, 4.2, ink.line);
    }
}

void DrawCross(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    // Only ink.line is used, and no brush is needed for lines.
    p.setPen(Stroke(ink.line, 2.4));
    p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
}

void DrawPalette(QPainter& p, const QRectF& box, const TInk& ink)
{
    TGrid grid(p, box);
    // The dot colours are fixed; ink supplies only the outline colour.
    const QColor dots[]
        = {QColor(0xff, 0xe0, 0x66), QColor(0x7f, 0xd1, 0x8b), QColor(0x6f, 0xb6, 0xff), QColor(0xff, 0x8a, 0x80)};
    const QPointF places[] = {{8, 8}, {16, 8}, {16, 16}, {8, 16}};
    for (int i = 0; i < 4; ++i) {
        // A plain pen with the default square cap and join, unlike Stroke.
        p.setPen(QPen(ink.line, 1.2));
        p.setBrush(dots[i]);
        p.drawEllipse(places[i], 4, 4);
    }
}

void DrawPushPin(QPainter& p, const QRectF& box, const TInk& ink, qreal tilt, bool pressed)
{
    TGrid grid(p, box);
    // The pin turns about (12, 13); positive tilt turns clockwise on screen, so the top leans
    // right.
    p.translate(12, 13);
    p.rotate(tilt);
    // Pressing moves the head and the needle's upper end 3 units down, while the needle's point
    // stays at 10.5, so the needle looks shorter.
    const qreal sink = pressed ? 3 : 0;
    // The needle is drawn first so the head covers its upper end.
    p.setPen(Stroke(DetailOf(ink), 1.5));
    p.drawLine(QPointF(0, 3 + sink), QPointF(0, 10.5));
    QPainterPath head;
    head.addRoundedRect(QRectF(-4.2, -10.5 + sink, 8.4, 3.6), 1.6, 1.6);
    head.addRect(QRectF(-2.3, -7.6 + sink, 4.6, 6.2));
    head.addRoundedRect(QRectF(-5.8, -1.8 + sink, 11.6, 3.4), 1.6, 1.6);
    // simplified merges the three overlapping pieces into one outline, so no inner edges are
    // stroked.
    Shape(p, head.simplified(), ink, 1.3);
    // A glint on the cap makes it read as a rounded plastic head.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-2.6, -9.1 + sink), QPointF(0.2, -9.1 + sink));
}

void DrawArrow(QPainter& p, const QRectF& box, const TInk& ink, QPointF at, bool up)
{
    TGrid grid(p, box);
    // Up is -1 because y grows downward.
    const qreal direction = up ? -1 : 1;
    p.setPen(Stroke(ink.line, 2.3));
    p.drawLine(at - QPointF(0, 4 * direction), at + QPointF(0, 1 * direction));
    // For up, the shaft runs from 4 below at to 1 above it and the tip is 4.6 above; the 4.4-long
    // head therefore has its base 0.2 above at and overlaps the shaft's end.
    ArrowHead(p, at + QPointF(0, 4.6 * direction), QPointF(0, direction), 4.4, ink.line);
}

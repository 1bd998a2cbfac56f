/*
 * Paints the reminder pictures listed by ReminderIcons, each as a function that maps a 128 x 128
 * design grid onto the requested size through TGrid and then draws in grid units. Most raised
 * pieces go through Body, which first lays a dark translucent copy offset down and right, then
 * fills the piece with a gradient from Shade and strokes it with Outline. Pieces are painted back
 * to front, so later shapes cover earlier ones. TGrid's save and restore undo any pen, brush or
 * transform a painter function leaves behind. Some fills use Theme's accent colours.
 */
#include "ReminderIconsU.h"

#include "windowkit/ThemeU.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {
// Maps the 128 x 128 design grid onto the picture for the lifetime of the object.
class TGrid
{
public:
    // TGrid only scales and does not translate, so the picture starts at the painter's current
    // origin; a 64 x 64 size halves every coordinate and pen width.
    TGrid(QPainter& p, const QSizeF& size) : p_(p)
    {
        p_.save();
        p_.scale(size.width() / 128, size.height() / 128);
    }
    ~TGrid() { p_.restore(); }

private:
    QPainter& p_;
};

// The default width is 3 grid units, with rounded ends and corners.
QPen Outline(const QColor& color, qreal width = 3)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A soft shadow under a shape, as if lit from the top left.
void Shadow(QPainter& p, const QPainterPath& shape)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is the same shape shifted 3 right and 5 down in black at alpha 60. It must be
    // painted before the shape so only the offset rim shows.
    p.drawPath(shape.translated(3, 5));
}

QLinearGradient Shade(QPointF from, QPointF to, const QColor& light, const QColor& dark)
{
    // The end points are grid coordinates, not relative to any shape, so callers pass the top and
    // bottom of the piece being filled.
    QLinearGradient shade(from, to);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    return shade;
}

void Body(QPainter& p, const QPainterPath& shape, const QBrush& fill, const QColor& line)
{
    Shadow(p, shape);
    p.setPen(Outline(line));
    p.setBrush(fill);
    p.drawPath(shape);
}

QPainterPath Rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath Star(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath star;
    // Ten vertices alternate between the outer and inner radius in 36-degree steps, starting at
    // -90 degrees, which with y downward is straight up, so the first outer point is the top.
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(-90 + point * 36.0);
        const QPointF at = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        // The first vertex starts the path and every later one extends it.
        point ? star.lineTo(at) : star.moveTo(at);
    }
    star.closeSubpath();
    return star;
}

QPainterPath Heart(QPointF top, qreal width, qreal height)
{
    // top is the dip between the two lobes. The lobes rise to 0.34 x height above it, reach half
    // the width out on each side, and meet at a point 0.8 x height below it. For Heart((58, 40),
    // 88, 92) that point lands at y 113.6.
    const qreal half = width / 2;
    QPainterPath heart;
    heart.moveTo(top);
    heart.cubicTo(top + QPointF(0, -height * 0.32), top + QPointF(-half * 1.05, -height * 0.34),
                  top + QPointF(-half, height * 0.12));
    heart.cubicTo(top + QPointF(-half * 0.95, height * 0.45), top + QPointF(-half * 0.35, height * 0.62),
                  top + QPointF(0, height * 0.8));
    heart.cubicTo(top + QPointF(half * 0.35, height * 0.62), top + QPointF(half * 0.95, height * 0.45),
                  top + QPointF(half, height * 0.12));
    heart.cubicTo(top + QPointF(half * 1.05, -height * 0.34), top + QPointF(0, -height * 0.32), top);
    return heart;
}

// A head and shoulders.
QPainterPath Person(QPointF head, qreal scale)
{
    QPainterPath person;
    person.addEllipse(head, 13 * scale, 13 * scale);
    QPainterPath shoulders;
    // The shoulders start 17 x scale below the head centre, 4 x scale below the head's bottom
    // edge, so the united path keeps two separate outlines: at scale 1 the head ends at 13 and the
    // shoulders start at 17.
    const QPointF base = head + QPointF(0, 17 * scale);
    shoulders.moveTo(base + QPointF(-26 * scale, 36 * scale));
    shoulders.cubicTo(base + QPointF(-26 * scale, 4 * scale), base + QPointF(-14 * scale, 0), base + QPointF(0, 0));
    shoulders.cubicTo(base + QPointF(14 * scale, 0), base + QPointF(26 * scale, 4 * scale),
                      base + QPointF(26 * scale, 36 * scale));
    shoulders.closeSubpath();
    return person.united(shoulders);
}

void Gloss(QPainter& p, const QRectF& area)
{
    p.setPen(Qt::NoPen);
    // A translucent white ellipse with no outline, laid over a fill as a highlight.
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawEllipse(area);
}

void PaintImportantDate(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QRectF page(18, 24, 92, 90);
    Body(p, Rounded(page, 10), Shade(page.topLeft(), page.bottomLeft(), Qt::white, QColor(0xdd, 0xe2, 0xea)),
         QColor(0x5a, 0x63, 0x70));
    QPainterPath squareBottom;
    squareBottom.addRect(QRectF(18, 38, 92, 12));
    // The rounded top is united with a plain rectangle covering its lower part, so the header
    // keeps the page's 10-unit top corners but has a straight bottom edge. It is drawn without a
    // shadow.
    const QPainterPath header = Rounded(QRectF(18, 24, 92, 26), 10).united(squareBottom);
    p.setPen(Outline(QColor(0x8f, 0x1d, 0x1d)));
    p.setBrush(Shade({0, 24}, {0, 50}, QColor(0xf0, 0x5a, 0x4a), QColor(0xc5, 0x2b, 0x22)));
    p.drawPath(header);
    // The two rings run from 16 to 32 and cross the header's top edge.
    for (qreal x : {42.0, 86.0}) {
        p.setPen(Outline(QColor(0x4a, 0x52, 0x5e), 5));
        p.drawLine(QPointF(x, 16), QPointF(x, 32));
    }
    p.setPen(Outline(QColor(0xc9, 0xd0, 0xda), 2));
    for (qreal y : {66.0, 82.0, 98.0})
        p.drawLine(QPointF(28, y), QPointF(100, y));
    p.setPen(Outline(QColor(0xa8, 0x6a, 0x00), 3));
    p.setBrush(Shade({0, 52}, {0, 108}, Theme::AccentLight, Theme::AccentDark));
    // The star is drawn last, over the middle of the rules.
    p.drawPath(Star(QPointF(64, 81), 27, 12));
}

void PaintParcel(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QColor line(0x6b, 0x45, 0x1c);
    QPainterPath box;
    // This full silhouette is used only for the shadow, so one shadow lies under all three faces.
    box.moveTo(20, 46);
    box.lineTo(64, 28);
    box.lineTo(108, 46);
    box.lineTo(108, 96);
    box.lineTo(64, 116);
    box.lineTo(20, 96);
    box.closeSubpath();
    Shadow(p, box);
    QPainterPath left, right, top;
    // The three faces share the near top corner (64, 64); each gets its own fill and is stroked
    // separately.
    left.addPolygon(QPolygonF {{20, 46}, {64, 64}, {64, 116}, {20, 96}});
    right.addPolygon(QPolygonF {{64, 64}, {108, 46}, {108, 96}, {64, 116}});
    top.addPolygon(QPolygonF {{20, 46}, {64, 28}, {108, 46}, {64, 64}});
    p.setPen(Outline(line));
    p.setBrush(QColor(0xd9, 0xa0, 0x5b));
    p.drawPath(left);
    p.setBrush(QColor(0xc2, 0x84, 0x40));
    p.drawPath(right);
    p.setBrush(QColor(0xee, 0xbf, 0x80));
    p.drawPath(top);
    // Tape over the lid and down the front edge.
    p.setPen(Outline(QColor(0xf5, 0xe6, 0xc8), 9));
    // The tape runs between the midpoints of two opposite lid edges: (42, 37) lies midway between
    // (20, 46) and (64, 28), and (86, 55) midway between (108, 46) and (64, 64).
    p.drawLine(QPointF(42, 37), QPointF(86, 55));
    p.setPen(Outline(QColor(0xb0, 0x7a, 0x3a), 1.5));
    p.setBrush(Qt::white);
    // The label's top and bottom follow the right face's slope of 10 units down per 24 across.
    p.drawPolygon(QPolygonF {{74, 78}, {98, 68}, {98, 84}, {74, 94}});
    p.setPen(Outline(QColor(0x9a, 0xa3, 0xb0), 2));
    p.drawLine(QPointF(79, 83), QPointF(93, 77));
    p.drawLine(QPointF(79, 88), QPointF(89, 84));
}

void PaintConversation(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    QPainterPath back = Rounded(QRectF(12, 16, 72, 52), 20);
    QPainterPath backTail;
    backTail.addPolygon(QPolygonF {{28, 60}, {22, 80}, {46, 64}});
    // Uniting the tail with the bubble gives one outline with no seam where they meet.
    back = back.united(backTail);
    Body(p, back, Shade({0, 16}, {0, 80}, QColor(0x6f, 0xb8, 0xf2), QColor(0x2a, 0x78, 0xc4)),
         QColor(0x1a, 0x4f, 0x86));
    QPainterPath front = Rounded(QRectF(44, 50, 72, 50), 20);
    QPainterPath frontTail;
    frontTail.addPolygon(QPolygonF {{98, 92}, {106, 114}, {82, 96}});
    front = front.united(frontTail);
    // The front bubble is painted second and overlaps the back one, with its own shadow over it.
    Body(p, front, Shade({0, 50}, {0, 114}, QColor(0x8e, 0xe0, 0x8a), QColor(0x3b, 0xa4, 0x4a)),
         QColor(0x23, 0x6b, 0x2e));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The three dots sit at y 75, inside the front bubble.
    for (qreal x : {64.0, 80.0, 96.0})
        p.drawEllipse(QPointF(x, 75), 5, 5);
}

void PaintMeeting(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    // The left figure is slightly smaller and painted first, so the right one overlaps it; the
    // table is painted last.
    Body(p, Person(QPointF(42, 36), 0.95), Shade({0, 20}, {0, 110}, QColor(0x9c, 0xbd, 0xe0), QColor(0x4f, 0x74, 0x9e)),
         QColor(0x2c, 0x45, 0x63));
    Body(p, Person(QPointF(84, 44), 1.05), Shade({0, 28}, {0, 118}, Theme::AccentLight, Theme::AccentDark),
         QColor(0x7a, 0x52, 0x08));
    // The table they sit at.
    const QRectF table(10, 98, 108, 14);
    Body(p, Rounded(table, 6),
         Shade(table.topLeft(), table.bottomLeft(), QColor(0x9a, 0x6b, 0x42), QColor(0x6e, 0x46, 0x25)),
         QColor(0x4a, 0x2e, 0x16));
}

void PaintDeadline(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QPointF centre(64, 70);
    const QColor line(0x7f, 0x16, 0x16);
    // Bells and legs behind the case.
    p.setPen(Outline(line));
    p.setBrush(QColor(0xe0, 0x4a, 0x3c));
    for (int side : {-1, 1}) {
        // The legs run outward from below the case.
        p.drawLine(centre + QPointF(side * 26, 34), centre + QPointF(side * 36, 50));
        p.save();
        p.translate(centre);
        // Each bell is drawn in a frame rotated by 42 degrees either way about the clock centre,
        // so one path serves both sides.
        p.rotate(side * 42);
        QPainterPath bell;
        bell.moveTo(-17, -44);
        // Starting at 180 degrees with a -180 sweep runs from the left end over the top to the
        // right end; closing the path gives a flat-bottomed dome.
        bell.arcTo(QRectF(-17, -62, 34, 36), 180, -180);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(0, -62), QPointF(0, -66));
        p.restore();
    }
    QPainterPath body;
    body.addEllipse(centre, 44, 44);
    // The radial gradient is centred up and left of the middle, with a radius of 66, reaching past
    // the case.
    QRadialGradient red(centre - QPointF(16, 18), 66);
    red.setColorAt(0, QColor(0xff, 0x7a, 0x6a));
    red.setColorAt(0.6, QColor(0xd9, 0x3a, 0x2e));
    red.setColorAt(1, QColor(0x9c, 0x1e, 0x18));
    Body(p, body, red, line);
    p.setPen(Outline(QColor(0x9c, 0xa6, 0xb3), 2));
    p.setBrush(Shade(centre - QPointF(0, 34), centre + QPointF(0, 34), Qt::white, QColor(0xe3, 0xe7, 0xee)));
    p.drawEllipse(centre, 34, 34);
    p.setPen(Outline(QColor(0x33, 0x3a, 0x44), 2.5));
    for (int hour = 0; hour < 12; ++hour) {
        const qreal angle = qDegreesToRadians(hour * 30.0);
        // With (sin, -cos), hour 0 points straight up and the hours go clockwise; every third tick
        // starts at 25 instead of 28 and so is longer.
        const QPointF dir(qSin(angle), -qCos(angle));
        p.drawLine(centre + dir * (hour % 3 ? 28 : 25), centre + dir * 31);
    }
    p.setPen(Outline(QColor(0x22, 0x26, 0x2c), 5));
    // A short thick hand points up and left and a long thin one straight up; the cap drawn last
    // hides where they meet.
    p.drawLine(centre, centre + QPointF(-13, -13));
    p.setPen(Outline(QColor(0xd9, 0x3a, 0x2e), 3));
    p.drawLine(centre, centre + QPointF(0, -27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x26, 0x2c));
    p.drawEllipse(centre, 4.5, 4.5);
}

void PaintExclamation(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    QPainterPath sign;
    // Each corner of the triangle is rounded with a quadratic curve in place of a sharp vertex.
    sign.moveTo(56, 18);
    sign.quadTo(64, 6, 72, 18);
    sign.lineTo(118, 100);
    sign.quadTo(124, 114, 108, 114);
    sign.lineTo(20, 114);
    sign.quadTo(4, 114, 10, 100);
    sign.closeSubpath();
    Body(p, sign, Shade({0, 10}, {0, 114}, QColor(0xff, 0xdc, 0x5a), QColor(0xf0, 0xa8, 0x10)),
         QColor(0x8a, 0x5a, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x26, 0x22, 0x1c));
    QPainterPath bar;
    // The bar is wide at the top and narrows toward the bottom, with rounded ends.
    bar.moveTo(57, 44);
    bar.quadTo(64, 36, 71, 44);
    bar.lineTo(68, 82);
    bar.quadTo(64, 88, 60, 82);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(64, 97), 7, 7);
}

void PaintShopping(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QColor line(0x2c, 0x45, 0x63);
    // Goods in the basket, behind its front.
    p.setPen(Outline(QColor(0x23, 0x6b, 0x2e)));
    p.setBrush(QColor(0x6c, 0xc0, 0x5a));
    // The goods rise above the basket's rim at y 42, so only their upper parts show once the
    // basket covers them.
    p.drawEllipse(QPointF(54, 38), 14, 14);
    p.setPen(Outline(QColor(0x8f, 0x1d, 0x1d)));
    p.setBrush(QColor(0xe5, 0x4b, 0x3c));
    p.drawEllipse(QPointF(80, 42), 12, 12);
    QPainterPath basket;
    basket.moveTo(28, 42);
    basket.lineTo(112, 42);
    basket.lineTo(100, 82);
    basket.lineTo(40, 82);
    basket.closeSubpath();
    Body(p, basket, Shade({0, 42}, {0, 82}, QColor(0x9c, 0xbd, 0xe0), QColor(0x4f, 0x74, 0x9e)), line);
    // The translucent white slats lean slightly and are crossed by one bar at y 61.
    p.setPen(Outline(QColor(255, 255, 255, 150), 2));
    for (qreal x : {52.0, 70.0, 88.0})
        p.drawLine(QPointF(x, 46), QPointF(x - 2, 78));
    p.drawLine(QPointF(32, 61), QPointF(106, 61));
    p.setPen(Outline(line, 6));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn after the basket, from the handle down to the basket's bottom corner and
    // along the base.
    p.drawPolyline(QPolygonF {{10, 24}, {24, 24}, {40, 82}, {36, 96}, {104, 96}});
    for (qreal x : {46.0, 96.0}) {
        p.setPen(Outline(line, 3));
        p.setBrush(QColor(0x33, 0x3a, 0x44));
        p.drawEllipse(QPointF(x, 108), 8, 8);
    }
}

void PaintWork(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QColor line(0x3e, 0x25, 0x10);
    // The handle is stroked twice, wide and dark and then thin and light on top, which gives an
    // outlined strap. It is painted before the bag, so the bag covers its lower ends from y 40
    // down.
    p.setPen(Outline(line, 7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(46, 22, 36, 26), 8, 8);
    p.setPen(Outline(QColor(0x8a, 0x5a, 0x34), 3));
    p.drawRoundedRect(QRectF(46, 22, 36, 26), 8, 8);
    const QRectF bag(12, 40, 104, 72);
    Body(p, Rounded(bag, 12),
         Shade(bag.topLeft(), bag.bottomLeft(), QColor(0xa8, 0x6d, 0x3c), QColor(0x6e, 0x40, 0x1e)), line);
    p.setPen(Outline(QColor(0x4e, 0x2e, 0x14), 2.5));
    p.drawLine(QPointF(14, 70), QPointF(114, 70));
    p.setPen(Outline(QColor(0x7a, 0x52, 0x08), 2));
    p.setBrush(Shade({0, 62}, {0, 80}, Theme::AccentLight, Theme::AccentDark));
    // The clasp straddles the seam at y 70.
    p.drawRoundedRect(QRectF(54, 62, 20, 16), 3, 3);
    Gloss(p, QRectF(22, 44, 40, 8));
}

void PaintTravel(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    const QColor line(0x1a, 0x4f, 0x86);
    // An aeroplane climbing to the top right, drawn along its own axis.
    QPainterPath plane;
    // The plane is built along its own x axis centred at the origin, with the nose toward +x and
    // the wings and tail swept back toward -x.
    QPainterPath fuselage = Rounded(QRectF(-52, -9, 104, 18), 9);
    QPainterPath nose;
    nose.addEllipse(QRectF(36, -9, 24, 18));
    plane = fuselage.united(nose);
    QPainterPath wings;
    wings.addPolygon(QPolygonF {{-6, -8}, {14, -8}, {-14, -52}, {-26, -52}});
    wings.addPolygon(QPolygonF {{-6, 8}, {14, 8}, {-14, 52}, {-26, 52}});
    QPainterPath tail;
    tail.addPolygon(QPolygonF {{-40, -8}, {-30, -8}, {-46, -26}, {-54, -26}});
    tail.addPolygon(QPolygonF {{-40, 8}, {-30, 8}, {-46, 26}, {-54, 26}});
    // simplified merges the overlapping parts into one outline before it is placed.
    plane = plane.united(wings).united(tail).simplified();
    QTransform place;
    place.translate(62, 66);
    // place moves the origin to (62, 66) and rotates -40 degrees, counterclockwise on screen, so
    // the nose points up and to the right.
    place.rotate(-40);
    const QPainterPath placed = place.map(plane);
    Body(p, placed, Shade({20, 20}, {108, 108}, QColor(0xe8, 0xf1, 0xfb), QColor(0x9c, 0xbd, 0xe0)), line);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x78, 0xc4));
    for (int window = 0; window < 5; ++window)
        p.drawEllipse(place.map(QPointF(-28 + window * 12, 0)), 3, 3);
    // Its trail.
    p.setPen(Outline(QColor(0x9c, 0xbd, 0xe0, 200), 3));
    p.setBrush(Qt::NoBrush);
    // The two trails start behind the tail, at -62 along the axis, and have different lengths.
    p.drawLine(place.map(QPointF(-62, -5)), place.map(QPointF(-78, -5)));
    p.drawLine(place.map(QPointF(-62, 5)), place.map(QPointF(-72, 5)));
}

void PaintDate(QPainter& p, const QSizeF& size)
{
    TGrid grid(p, size);
    // The small heart is painted first so the big one overlaps it.
    const QPainterPath small = Heart(QPointF(90, 22), 42, 46);
    Body(p, small, Shade({70, 14}, {110, 60}, QColor(0xff, 0xa8, 0xc0), QColor(0xe0, 0x5a, 0x85)),
         QColor(0x9a, 0x22, 0x48));
    const QPainterPath big = Heart(QPointF(58, 40), 88, 92);
    // The gradient's centre is up and left of the big heart, so its lightest part falls on the
    // left lobe, where the gloss sits.
    QRadialGradient red(QPointF(40, 40), 80);
    red.setColorAt(0, QColor(0xff, 0x7a, 0x7a));
    red.setColorAt(0.6, QColor(0xe0, 0x2d, 0x3c));
    red.setColorAt(1, QColor(0xa3, 0x12, 0x24));
    Body(p, big, red, QColor(0x7f, 0x0e, 0x1c));
    Gloss(p, QRectF(28, 34, 20, 12));
}
}

// Builds a new vector on each call, in the order written, pairing each stored name as it stands
// with its painter function.
std::vector<TReminderIcon> ReminderIcons()
{
    return {
        {QStringLiteral("WAZNA_DATA"), PaintImportantDate},
        {QStringLiteral("PACZKA"), PaintParcel},
        {QStringLiteral("ROZMOWA"), PaintConversation},
        {QStringLiteral("SPOTKANIE"), PaintMeeting},
        {QStringLiteral("DEADLINE"), PaintDeadline},
        {QStringLiteral("WYKRZYKNIK"), PaintExclamation},
        {QStringLiteral("ZAKUPY"), PaintShopping},
        {QStringLiteral("PRACA"), PaintWork},
        {QStringLiteral("WYJAZD"), PaintTravel},
        {QStringLiteral("RANDKA"), PaintDate},
    };
}

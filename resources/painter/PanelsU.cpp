/*
 * Paints the window backgrounds and the two large pictures, a globe and an hourglass. Each
 * background follows the same order: the graphite panel, a title strip with the amber edge, the
 * window's own cards, fields or bands, and the rim last so it stays on top. Field rectangles are
 * given in window pixels so they line up under the window's edits; the editors differ only in that
 * list, passed through PaintEditorBackground.
 */
#include "PanelsU.h"

#include "CanvasU.h"
#include "IconsU.h"
#include "config-stickora.h"
#include "windowkit/ThemeU.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

void PaintTaskMgrBackground(QPainter& p, const QSizeF& size)
{
    const QRectF area(QPointF(0, 0), size);
    FillPanel(p, area);
    // The title strip is 18 pixels high here; the editors use 17.
    FillStrip(p, QRectF(0, 0, size.width(), 18), true);
    // Under the task list, for the moment before the list paints.
    p.fillRect(QRectF(0, 18, size.width(), 238), Theme::ListBackground);
    // Three group cards; their captions are labels of the window at y 262..263.
    FillCard(p, QRectF(13, 258, 229, 172), 283, 23);
    // Each card spans y 258 to 430 and starts its caption bar a few pixels inside its left edge.
    FillCard(p, QRectF(248, 258, 224, 172), 283, 256);
    FillCard(p, QRectF(481, 258, 224, 172), 283, 488);
    // The bottom strip carries the author and home-page links.
    FillStrip(p, QRectF(0, 436, size.width(), size.height() - 436), false);
    // The rim comes last so neither strip covers it.
    DrawRim(p, area);
}

void PaintEditorBackground(QPainter& p, const QSizeF& size, const QList<QRectF>& fields)
{
    const QRectF area(QPointF(0, 0), size);
    FillPanel(p, area);
    FillStrip(p, QRectF(0, 0, size.width(), 17), true);
    // Fields are painted in list order after the strip and before the rim, so a field that
    // overlapped the strip would cover it.
    for (const QRectF& field : fields)
        FillField(p, field);
    DrawRim(p, area);
}

void PaintTextNoteEditorBackground(QPainter& p, const QSizeF& size)
{
    PaintEditorBackground(p, size, {{8, 42, 199, 149}, {85, 196, 52, 19}});
}

void PaintDateNoteEditorBackground(QPainter& p, const QSizeF& size)
{
    const QRectF memo(8, 42, 199, 149), color(84, 197, 52, 19);
    // Deadline and alarm rows share their columns and sit 24 pixels apart.
    const QRectF deadlineDate(75, 221, 61, 19), deadlineTime(174, 221, 33, 19);
    const QRectF alarmDate(75, 245, 61, 19), alarmTime(174, 245, 33, 19);
    PaintEditorBackground(p, size, {memo, color, deadlineDate, deadlineTime, alarmDate, alarmTime});
}

void PaintCheckNoteEditorBackground(QPainter& p, const QSizeF& size)
{
    // The heading, the six items and the colour.
    QList<QRectF> fields {{61, 25, 185, 19}, {82, 205, 52, 19}};
    // Item rows start at y 72 and step by 21, so the sixth spans 177 to 196.
    for (int row = 0; row < 6; ++row)
        fields.append({28, 72.0 + 21 * row, 217, 19});
    PaintEditorBackground(p, size, fields);
}

void PaintSysActionEditorBackground(QPainter& p, const QSizeF& size)
{
    // The path, the date and the time.
    PaintEditorBackground(p, size, {{4, 72, 174, 19}, {43, 98, 61, 19}, {145, 98, 33, 19}});
}

void PaintReminderEditorBackground(QPainter& p, const QSizeF& size)
{
    // PaintEditorBackground has already drawn the rim, so anything drawn after it here lies on
    // top.
    PaintEditorBackground(p, size, {{6, 40, 273, 132}});
    // The repetition rows read as sentences; a faint band groups them.
    p.fillRect(QRectF(1, 223, size.width() - 2, 48), QColor(0, 0, 0, 40));
    // The band and its top line start at x 1 and are two pixels narrower than the window, so
    // though drawn after the rim they leave its sides showing.
    p.fillRect(QRectF(1, 223, size.width() - 2, 1), Theme::PanelRim);
}

void PaintPanelBackground(QPainter& p, const QSizeF& size)
{
    const QRectF area(QPointF(0, 0), size);
    FillPanel(p, area);
    FillStrip(p, QRectF(0, 0, size.width(), 18), true);
    DrawRim(p, area);
}

void PaintAboutBackground(QPainter& p, const QSizeF& size)
{
    const QRectF area(QPointF(0, 0), size);
    FillPanel(p, area);
    FillStrip(p, QRectF(0, 0, size.width(), 52), true);
    DrawWords(p, QRectF(20, 0, 300, 51), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Stickora"),
              ArialFont(26, true), Theme::Text);
    // The version is placed right after the measured width of the name plus a space, so it follows
    // the name whatever the font's metrics.
    const qreal nameWidth = QFontMetricsF(ArialFont(26, true)).horizontalAdvance(QStringLiteral("Stickora "));
    DrawWords(p, QRectF(20 + nameWidth, 0, 100, 51), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral(STICKORA_VERSION_TEXT), ArialFont(26, false), Theme::Accent);
    // The logo stands left of the author, e-mail and home-page rows that the window paints at x 129.
    p.save();
    // At 84 pixels the icon takes its full-detail path; the translate inside save and restore
    // places it without changing the painter for what follows.
    p.translate(24, 62);
    PaintProgramIcon(p, QSizeF(84, 84));
    p.restore();
    // A one-pixel divider with 20-pixel margins separates the upper content from the line of words
    // below it.
    p.fillRect(QRectF(20, 168, size.width() - 40, 1), Theme::PanelRim);
    DrawWords(p, QRectF(0, 170, size.width(), 28), Qt::AlignCenter,
              QStringLiteral("Organizer na pulpicie — notatki, przypomnienia, akcje systemowe"), ArialFont(11),
              Theme::TextMuted);
    DrawRim(p, area);
}

void PaintGlobe(QPainter& p, const QSizeF& size)
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    // For the 82 by 82 globe the radius is 35, leaving room for the orbit, whose half-width is 39.
    const qreal radius = qMin(size.width(), size.height()) / 2 - 6;
    QTransform tilt;
    tilt.translate(centre.x(), centre.y());
    // The orbit is built around the origin and then moved and tilted by 18 degrees, so the same
    // transform can later map the near-side clip.
    tilt.rotate(-18);
    QPainterPath orbit;
    orbit.addEllipse(QPointF(0, 0), radius + 4, radius * 0.3);
    orbit = tilt.map(orbit);
    const QPen orbitPen(Theme::Accent, 2.2);

    // The far half of the orbit passes behind the sphere.
    p.strokePath(orbit, orbitPen);

    QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.45);
    sea.setColorAt(0, QColor(0x86, 0xc9, 0xf4));
    sea.setColorAt(0.5, QColor(0x2f, 0x80, 0xc4));
    sea.setColorAt(1, QColor(0x13, 0x3b, 0x63));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    // The sphere is painted over the whole orbit and hides its far half; the near half is stroked
    // again further down.
    p.drawEllipse(centre, radius, radius);

    p.save();
    QPainterPath sphere;
    sphere.addEllipse(centre, radius, radius);
    // Grid lines and shine are clipped to the sphere so they never spill past its edge.
    p.setClipPath(sphere);
    p.setPen(QPen(QColor(255, 255, 255, 85), 1.3));
    p.setBrush(Qt::NoBrush);
    for (qreal share : {0.38, 0.78})
        p.drawEllipse(centre, radius * share, radius);
    p.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));
    for (qreal height : {-0.5, 0.0, 0.5}) {
        const qreal y = centre.y() + radius * height;
        // Each parallel narrows with its height as on a sphere: at height 0.5 it is about 0.87 of
        // the radius wide, about 30 pixels at radius 35.
        const qreal half = radius * std::sqrt(1 - height * height);
        p.drawEllipse(QPointF(centre.x(), y), half, radius * 0.16 * std::sqrt(1 - height * height));
    }
    QRadialGradient shine(centre - QPointF(radius * 0.4, radius * 0.45), radius * 0.7);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), shine);
    p.restore();

    p.setPen(QPen(QColor(0x0e, 0x2c, 0x4a), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);

    // The near half of the orbit crosses in front of it, with a small satellite.
    p.save();
    QPainterPath nearSide;
    nearSide.addRect(QRectF(-size.width(), 0, 2 * size.width(), size.height()));
    // The clip is the lower half-plane of the tilted frame, so only the orbit's front half is
    // stroked over the sphere.
    p.setClipPath(tilt.map(nearSide));
    p.strokePath(orbit, orbitPen);
    p.restore();
    // 0.69 is close to the square root of 1 - 0.72², so the satellite sits near the orbit ellipse,
    // on its front half.
    const QPointF satellite = tilt.map(QPointF(radius * 0.72, radius * 0.3 * 0.69));
    p.setPen(QPen(Theme::Strip, 1.2));
    p.setBrush(Theme::AccentLight);
    p.drawEllipse(satellite, 4, 4);
}

void PaintHourglass(QPainter& p, const QSizeF& size)
{
    const qreal w = size.width(), h = size.height();
    // For 82 by 82 the bulbs span x 21.3 to 60.7 and y 11.5 to 70.5, with the neck 2.9 pixels to
    // each side of the centre.
    const qreal left = w * 0.26, right = w * 0.74, top = h * 0.14, bottom = h * 0.86, middle = h / 2;
    const qreal neck = w * 0.035;
    const QPointF centre(w / 2, middle);

    QPainterPath glass;
    glass.moveTo(left, top);
    glass.lineTo(right, top);
    // Four cubic curves bend the walls in to the neck at the middle height, mirrored left and
    // right.
    glass.cubicTo(right, middle - h * 0.12, centre.x() + neck, middle - h * 0.05, centre.x() + neck, middle);
    glass.cubicTo(centre.x() + neck, middle + h * 0.05, right, middle + h * 0.12, right, bottom);
    glass.lineTo(left, bottom);
    glass.cubicTo(left, middle + h * 0.12, centre.x() - neck, middle + h * 0.05, centre.x() - neck, middle);
    glass.cubicTo(centre.x() - neck, middle - h * 0.05, left, middle - h * 0.12, left, top);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xdc, 0xe8, 0xf4, 60));
    p.drawPath(glass);

    // What is left above, the heap below and the thin stream between, inside the glass.
    p.save();
    // Sand is clipped to the glass, so the full-width fills take its curved shape.
    p.setClipPath(glass);
    const QColor sand = Theme::Accent, sandDark = Theme::AccentDark;
    // The gradient starts 3 percent of the height above the band, so the band's top is already
    // slightly shaded.
    QLinearGradient upperSand(0, middle - h * 0.2, 0, middle);
    upperSand.setColorAt(0, sand);
    upperSand.setColorAt(1, sandDark);
    p.fillRect(QRectF(0, middle - h * 0.17, w, h * 0.17), upperSand);
    QPainterPath heap;
    heap.moveTo(left, bottom);
    heap.lineTo(left, bottom - h * 0.07);
    // A quadratic with its control 25 percent above the bottom peaks halfway, at 16 percent above
    // it.
    heap.quadTo(centre.x(), bottom - h * 0.25, right, bottom - h * 0.07);
    heap.lineTo(right, bottom);
    heap.closeSubpath();
    p.setBrush(sand);
    p.drawPath(heap);
    // The stream is 26 percent of the height long, so at 82 pixels it runs from y 40 to about 61
    // and ends inside the heap, whose peak is at about 57.
    p.fillRect(QRectF(centre.x() - 0.9, middle - 1, 1.8, h * 0.26), sand);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc8, 0xd6, 0xe4), 1.6));
    // The outline is drawn after the sand so its edge stays visible on top.
    p.drawPath(glass);
    QLinearGradient wood(0, 0, w, 0);
    wood.setColorAt(0, QColor(0x6b, 0x44, 0x23));
    wood.setColorAt(0.5, QColor(0xa8, 0x73, 0x42));
    wood.setColorAt(1, QColor(0x5a, 0x38, 0x1c));
    p.setPen(QPen(QColor(0x3a, 0x24, 0x10), 1));
    p.setBrush(wood);
    const qreal plate = h * 0.07;
    p.drawRoundedRect(QRectF(w * 0.18, top - plate, w * 0.64, plate), 2, 2);
    p.drawRoundedRect(QRectF(w * 0.18, bottom, w * 0.64, plate), 2, 2);
    // Two posts hold the plates apart.
    p.setBrush(wood.stops().at(1).second);
    for (qreal x : {w * 0.21, w * 0.76})
        p.drawRect(QRectF(x, top, w * 0.03, bottom - top));
}

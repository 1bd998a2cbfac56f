#pragma once
// Small line pictograms drawn on a 24 x 24 grid and scaled into any square: the button, link and menu
// pictures share them, so one subject looks the same everywhere.

#include <QColor>
#include <QRectF>

class QPainter;

struct TInk
{
    QColor line; // outlines and strokes
    QColor fill = Qt::transparent; // the body of closed shapes
    QColor detail = Qt::transparent; // inner marks: text lines, ticks, clock hands
};

using TPictogram = void (*)(QPainter& p, const QRectF& box, const TInk& ink);

void DrawTextNote(QPainter& p, const QRectF& box, const TInk& ink);
void DrawDateNote(QPainter& p, const QRectF& box, const TInk& ink);
void DrawCheckList(QPainter& p, const QRectF& box, const TInk& ink);
void DrawBell(QPainter& p, const QRectF& box, const TInk& ink);
void DrawPower(QPainter& p, const QRectF& box, const TInk& ink);
void DrawGear(QPainter& p, const QRectF& box, const TInk& ink);
void DrawPencil(QPainter& p, const QRectF& box, const TInk& ink);
void DrawTrash(QPainter& p, const QRectF& box, const TInk& ink);
void DrawPlay(QPainter& p, const QRectF& box, const TInk& ink);
void DrawEnvelope(QPainter& p, const QRectF& box, const TInk& ink);
void DrawGlobe(QPainter& p, const QRectF& box, const TInk& ink);
void DrawPerson(QPainter& p, const QRectF& box, const TInk& ink);
void DrawListWindow(QPainter& p, const QRectF& box, const TInk& ink);
void DrawRefresh(QPainter& p, const QRectF& box, const TInk& ink);
void DrawCross(QPainter& p, const QRectF& box, const TInk& ink);
void DrawPalette(QPainter& p, const QRectF& box, const TInk& ink);
// A push-pin leaning to the right; `pressed` pushes it into the surface, `tilt` is in degrees.
void DrawPushPin(QPainter& p, const QRectF& box, const TInk& ink, qreal tilt = 35, bool pressed = false);
// A small arrow pointing up (or down) at the given grid point, for the stick pictures.
void DrawArrow(QPainter& p, const QRectF& box, const TInk& ink, QPointF at, bool up);

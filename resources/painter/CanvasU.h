#pragma once
// The surfaces every picture family builds on: panels, strips, group cards, button faces and text.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

enum class TFace { Normal, Hover, Down, Disabled };

// Suffix of a button picture of the given face: "", "_hover", "_down", "_disabled".
QString FaceSuffix(TFace face);

// A window's graphite face with its faint vertical gradient.
void FillPanel(QPainter& p, const QRectF& area);
// The thin lighter rim along the inside of a window picture; painted last, over strips and cards.
void DrawRim(QPainter& p, const QRectF& area);
// A darker band (title strip, bottom strip); `accentEdge` draws an amber hairline, fading to the right,
// along its lower edge.
void FillStrip(QPainter& p, const QRectF& band, bool accentEdge);
// A raised group card whose caption (a label of the window) sits above the line at `captionLine`; the
// short amber bar under the caption starts at `captionX`.
void FillCard(QPainter& p, const QRectF& card, qreal captionLine, qreal captionX);
// A recessed field behind a memo or edit of the window.
void FillField(QPainter& p, const QRectF& field);

// A rounded button face; `primary` faces are amber, the others graphite.
void FillButtonFace(QPainter& p, const QRectF& face, TFace state, bool primary, qreal radius);
// The colours of words and pictograms on such a face.
QColor WordsOn(TFace state, bool primary);
QColor PictogramOn(TFace state, bool primary);
// Pressed faces move their content by one pixel.
QPointF ContentShift(TFace state);

void DrawWords(QPainter& p, const QRectF& area, int flags, const QString& words, const QFont& font,
               const QColor& color);

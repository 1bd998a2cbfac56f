/*
 * Draws and drives a vertical track bar. A position within [min, max] maps linearly to the thumb's
 * top over the travel, which is the bar's height less the thumb's. Presses and drags map back
 * through PositionAt. Every position change goes through SetPosition, which clamps, repaints,
 * notifies assistive technology and emits Changed. The hover and drag flags only choose the
 * thumb's colours. Painting fills the background, then the slide, then the thumb, each a rounded
 * rectangle with a left-to-right gradient.
 */
#include "windowkit/TrackBarU.h"

#include "windowkit/AccessibleFactoryU.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// The thumb's fixed height; whatever is left of the bar's height is its travel.
constexpr int thumbHeight = 11;
constexpr int thumbMargin = 4; // each side
constexpr int slideWidth = 6;

// One part's outline colour and the two ends of its fill gradient.
struct TPartColors
{
    QColor border, face, gradient;
};

// clang-format off
const TPartColors slideNormal    {QColor(0xAA7700), QColor(0xFBD91A), QColor(0xFEFADA)};
const TPartColors slideDisabled  {QColor(0xBEBEBE), QColor(0xD8D8D8), QColor(0xE8E8E8)};
const TPartColors thumbNormal    {QColor(0x844F00), QColor(0xFFFFC6), QColor(0xE6B800)};
const TPartColors thumbHovered   {QColor(0x844F00), QColor(0xFFFF6A), QColor(0xC49C00)};
const TPartColors thumbPressed   {QColor(0x844F00), QColor(0xE6B800), QColor(0xFFE991)};
const TPartColors thumbDisabled  {QColor(0xB5B5B5), QColor(0xEAEAEA), QColor(0xCFCFCF)};
// clang-format on

void PaintPart(QPainter& painter, const QRectF& rect, const TPartColors& colors, qreal radius)
{
    // The gradient runs horizontally, from face at the left edge to gradient at the right.
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, colors.face);
    gradient.setColorAt(1, colors.gradient);
    painter.setPen(colors.border);
    painter.setBrush(gradient);
    painter.drawRoundedRect(rect, radius, radius);
}
}

TXiTrackBar::TXiTrackBar(QWidget* parent) : QWidget(parent)
{
    // Each paint fills the whole rect with the background first, so Qt need not clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers moves without a button held, which the hover highlight needs.
    setMouseTracking(true);
    InstallAccessibleFactory();
}

void TXiTrackBar::SetRange(int min, int max)
{
    min_ = min;
    // A max below min collapses the range to the single value min; the current position is then
    // re-clamped into it.
    max_ = std::max(min, max);
    SetPosition(position_);
    update();
}

void TXiTrackBar::SetPosition(int position)
{
    position = std::clamp(position, min_, max_);
    // An unchanged clamped value returns here: no repaint, no accessibility event, no Changed.
    if (position == position_)
        return;
    position_ = position;
    update();
    QAccessibleValueChangeEvent moved(this, position_);
    QAccessible::updateAccessibility(&moved);
    emit Changed();
}

void TXiTrackBar::SetBackgroundColor(const QColor& color)
{
    background_ = color;
    update();
}

int TXiTrackBar::TravelHeight() const
{
    // Never negative: a bar shorter than the thumb has no travel. For example, a height of 111
    // gives 100.
    return std::max(0, height() - thumbHeight);
}

QRect TXiTrackBar::ThumbRect() const
{
    const int span = max_ - min_;
    // A 64-bit product, so large ranges times the travel do not overflow. With min 0, max 10,
    // position 5 and travel 100, top is 50. An empty span puts the thumb at the top.
    const int top = span > 0 ? int(qint64(position_ - min_) * TravelHeight() / span) : 0;
    return QRect(thumbMargin, top, width() - 2 * thumbMargin, thumbHeight);
}

int TXiTrackBar::PositionAt(int thumbTop) const
{
    const int travel = TravelHeight();
    // With no travel, every point maps to the minimum, which also avoids dividing by zero.
    if (travel == 0)
        return min_;
    // Drags past either end stay at min or max. With min 0, max 10 and travel 100, a top of 44
    // gives (440 + 50) / 100 = 4, and 45 gives 5.
    const int top = std::clamp(thumbTop, 0, travel);
    // Rounded, so that every position can be reached with the mouse.
    return min_ + int((qint64(top) * (max_ - min_) + travel / 2) / travel);
}

void TXiTrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Centred across the bar, and offset by half a pixel so the antialiased border falls on whole
    // pixels. Vertically it runs from the thumb's middle at the top to its middle at the bottom.
    const QRectF slide((width() - slideWidth) / 2.0 + 0.5, thumbHeight / 2.0, slideWidth - 1, height() - thumbHeight);
    PaintPart(painter, slide, enabled ? slideNormal : slideDisabled, 2);
    // Disabled wins over pressed, and pressed wins over hovered.
    const TPartColors& thumb = !enabled ? thumbDisabled
        : dragging_                     ? thumbPressed
        : hovered_                      ? thumbHovered
                                        : thumbNormal;
    // Inset by half a pixel so the stroked border stays inside ThumbRect.
    PaintPart(painter, QRectF(ThumbRect()).adjusted(0.5, 0.5, -0.5, -0.5), thumb, 3);
}

void TXiTrackBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int y = event->position().toPoint().y();
    const QRect thumb = ThumbRect();
    // A click beside the thumb brings the thumb's middle to the cursor; either way the thumb then follows it.
    grabOffset_ = thumb.contains(event->position().toPoint()) ? y - thumb.top() : thumbHeight / 2;
    // Set before the move so the first repaint already shows the pressed colours.
    dragging_ = true;
    SetPosition(PositionAt(y - grabOffset_));
    // Needed when the click leaves the position unchanged: SetPosition then schedules no repaint,
    // yet the colours change.
    update();
}

void TXiTrackBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Hover is not tracked during a drag; the release recomputes it.
    if (dragging_) {
        SetPosition(PositionAt(point.y() - grabOffset_));
        return;
    }
    const bool over = ThumbRect().contains(point);
    if (over != hovered_) {
        hovered_ = over;
        update();
    }
}

void TXiTrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any other button leaves a left-button drag running.
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    // The cursor may have left the thumb while dragging.
    hovered_ = ThumbRect().contains(event->position().toPoint());
    update();
}

void TXiTrackBar::leaveEvent(QEvent*)
{
    // A drag in progress keeps dragging_; only the hover highlight goes.
    hovered_ = false;
    update();
}

void TXiTrackBar::wheelEvent(QWheelEvent* event)
{
    // Ignored, so the wheel event propagates to the parent widget.
    event->ignore();
}

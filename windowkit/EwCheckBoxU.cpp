/*
 * The box paints itself entirely: the square and tick come from the palette's Base and Text roles,
 * and the caption from WindowText. Focus, hover and enabled state pick among Theme colours. The
 * constructor sizes the widget from sizeHint, so a box placed without a layout already has its
 * size.
 */
#include "windowkit/EwCheckBoxU.h"

#include "windowkit/ThemeU.h"

#include <QPainter>

TEwCheckBox::TEwCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    setFont(ArialFont(11));
    // The editors' colours; a checklist note gives its boxes the note's own.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Theme::Text);
    colours.setColor(QPalette::Base, Theme::Field);
    colours.setColor(QPalette::Text, Theme::Accent);
    setPalette(colours);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

QSize TEwCheckBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Worked example: a caption 50 pixels wide gives 12 + 4 + 50 + 1 = 67 pixels. The height is
    // the larger of 14 and the font's height.
    return {BoxSize + CaptionGap + metrics.horizontalAdvance(text()) + 1, std::max(BoxSize + 2, metrics.height())};
}

bool TEwCheckBox::hitButton(const QPoint& pos) const
{
    // The whole widget counts as the button, so a click on the gap or the caption toggles it as
    // well as one on the square.
    return rect().contains(pos);
}

void TEwCheckBox::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QCheckBox::enterEvent(event);
}

void TEwCheckBox::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QCheckBox::leaveEvent(event);
}

void TEwCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // For a height of 16, top is 2 and the rectangle runs from 2.5 to 13.5. The 1-pixel pen then
    // covers whole pixels, not two half-lit rows.
    const int top = (height() - BoxSize) / 2; // a whole pixel, then half of one onto the pixel grid
    const QRectF box(0.5, top + 0.5, BoxSize - 1, BoxSize - 1);
    // The square's rim turns amber while the box has the keyboard, in place of a focus frame.
    p.setPen(QPen(hasFocus() ? Theme::Accent : Theme::FieldRim, 1));
    p.setBrush(isEnabled() ? palette().color(QPalette::Base) : Theme::Panel);
    p.drawRoundedRect(box, 2, 2);
    if (isChecked()) {
        p.setPen(QPen(isEnabled() ? palette().color(QPalette::Text) : Theme::TextDisabled, 2, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        // The tick's three points are offsets from the square's top-left corner, so the tick moves
        // with the square.
        p.drawPolyline(QPolygonF {box.topLeft() + QPointF(2.5, 5.5), box.topLeft() + QPointF(4.5, 8),
                                  box.topLeft() + QPointF(8.5, 2.5)});
    }
    QColor caption = palette().color(QPalette::WindowText);
    if (!isEnabled())
        caption = Theme::TextDisabled;
    else if (hovered_)
        caption = palette().color(QPalette::Highlight);
    p.setPen(caption);
    p.setFont(font());
    p.drawText(QRectF(BoxSize + CaptionGap, 0, width() - BoxSize - CaptionGap, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

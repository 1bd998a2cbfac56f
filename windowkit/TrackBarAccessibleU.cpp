/*
 * Presents a track bar to assistive technology as a scroll bar whose value interface reads the
 * bar's position and range, with a step of one.
 */
#include "windowkit/TrackBarAccessibleU.h"

#include "windowkit/TrackBarU.h"

TTrackBarAccessible::TTrackBarAccessible(TXiTrackBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) { }

void* TTrackBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only the value interface is answered here; every other kind goes to the widget base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

TXiTrackBar* TTrackBarAccessible::Bar() const
{
    return static_cast<TXiTrackBar*>(widget());
}

QVariant TTrackBarAccessible::currentValue() const
{
    return Bar()->Position();
}

void TTrackBarAccessible::setCurrentValue(const QVariant& value)
{
    // Goes through SetPosition, so an out-of-range value is clamped, and Changed fires just as for
    // a mouse move.
    Bar()->SetPosition(value.toInt());
}

QVariant TTrackBarAccessible::maximumValue() const
{
    return Bar()->Max();
}

QVariant TTrackBarAccessible::minimumValue() const
{
    return Bar()->Min();
}

QVariant TTrackBarAccessible::minimumStepSize() const
{
    return 1;
}

#pragma once
// What assistive technology sees of a track bar: a scroll bar with its position, range and step, which it
// can also set.

#include <QAccessibleWidget>

class TXiTrackBar;

class TTrackBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TTrackBarAccessible(TXiTrackBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TXiTrackBar* Bar() const;
};

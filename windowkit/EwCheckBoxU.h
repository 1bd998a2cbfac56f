#pragma once
// The flat check box of the editors and the checklist note: a small square and a caption, transparent over
// the window's picture, white Arial 11 pixels, the caption in the highlight colour under the mouse, without
// a focus frame. A click on the square or the caption toggles it and emits clicked(); setChecked() from the
// program emits no clicked(). The palette gives the caption (WindowText), the square (Base) and the tick (Text).

#include <QCheckBox>

class TEwCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TEwCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int BoxSize = 12;
    static constexpr int CaptionGap = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};

#pragma once
// A vertical track bar drawn in the notes' yellow scheme: a slide with a thumb that the mouse drags or
// that jumps to a click. Position 0 (the minimum) is at the top. Wheel events pass on to the parent.

#include <QColor>
#include <QWidget>

class TXiTrackBar final : public QWidget
{
    Q_OBJECT

public:
    explicit TXiTrackBar(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TXiTrackBar)

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Keeps the position within the new range.
    void SetRange(int min, int max);
    // Held within the range; emits Changed when it moves.
    void SetPosition(int position);
    void SetBackgroundColor(const QColor& color);

    // The thumb's place, in the bar's own coordinates.
    QRect ThumbRect() const;

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int PositionAt(int thumbTop) const;
    int TravelHeight() const;

    int min_ = 0;
    int max_ = 1;
    int position_ = 0;
    QColor background_;
    bool hovered_ = false;
    bool dragging_ = false;
    int grabOffset_ = 0; // where in the thumb the mouse holds it
};

#pragma once
// A button drawn entirely with pictures: one each for the normal, hovered, pressed and disabled states.

#include <QAbstractButton>
#include <QPixmap>

class TImgButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum TState { Normal, Hover, Down, Disabled, StateCount };

    // Loads the pictures ":/pictures/<base>.png", "<base>_hover.png", "<base>_down.png" and
    // "<base>_disabled.png" (each with its @2x twin); a missing one falls back to the normal picture,
    // except where a test or a window sets it empty on purpose with SetPicture. The button takes the size
    // of its normal (else hover) picture.
    explicit TImgButton(const QString& base, QWidget* parent = nullptr);

    void SetPicture(TState state, const QPixmap& picture);
    QPixmap Picture(TState state) const;
    TState CurrentState() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap pictures_[StateCount];
    bool hovered_ = false;
};

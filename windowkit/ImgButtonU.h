#pragma once
// A button drawn entirely with pictures: one each for the normal, hovered, pressed and disabled states.

#include <QAbstractButton>
#include <QPixmap>

class TImgButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum TState { Normal, Hover, Down, Disabled, StateCount };

    // Shows the pictures ":/pictures/<base>.png", "<base>_hover.png", "<base>_down.png" and
    // "<base>_disabled.png" (each with its @2x twin); a missing one falls back to the normal picture,
    // except where a test or a window sets it empty on purpose with SetPicture. The button takes the size
    // of its normal (else hover, else pressed) picture. An empty base shows nothing. Each picture is
    // decoded when it is first needed: most windows are made at start and shown much later, if ever. The
    // button is named for assistive technology after its pictures (ButtonName).
    explicit TImgButton(const QString& base, QWidget* parent = nullptr);

    // Replaces the picture of one state; a null picture makes that state show nothing.
    void SetPicture(TState state, const QPixmap& picture);
    // The picture the state shows, after the fall-back to the normal picture.
    QPixmap Picture(TState state) const;
    // The state the button is in now: disabled, else pressed, else hovered, else normal.
    TState CurrentState() const;

    // Off (the default): the button keeps the size of its picture. On: the button takes any size given to
    // it with resize() or setGeometry(), and each picture is scaled proportionally to fit and centred.
    void SetStretch(bool stretch);
    bool Stretch() const { return stretch_; }

    QSize sizeHint() const override;

protected:
    // With the keyboard focus (Tab gives it; a click does not), a ring shows around the picture.
    void paintEvent(QPaintEvent* event) override;
    // Enter clicks a button that has the focus, as the space bar does.
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QSize PictureSize() const;
    void ApplySize();

    QString base_;
    mutable QPixmap pictures_[StateCount];
    // A picture of its own for the state (else the normal one shows), and whether it is decoded yet.
    bool given_[StateCount] = {};
    mutable bool loaded_[StateCount] = {};
    bool hovered_ = false;
    bool stretch_ = false;
};

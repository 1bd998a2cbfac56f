/*
 * Draws a button from up to four pictures, one for each state, loaded by suffix from a base name
 * or set later. Picture falls back to the normal picture for any state not given. CurrentState
 * ranks disabled over pressed over hovered. ApplySize fixes the widget to the picture's size. With
 * stretch on, the size is freed instead, and paintEvent scales the picture to fit, centred and
 * keeping its aspect.
 */
#include "system/ImgButtonU.h"

#include "system/PicturesU.h"

#include <QPainter>

namespace {
const char* const suffixes[TImgButton::StateCount] = {"", "_hover", "_down", "_disabled"};
}

TImgButton::TImgButton(const QString& base, QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // An empty base loads nothing, so every state stays without a picture until SetPicture is
    // called.
    if (!base.isEmpty()) {
        for (int state = Normal; state < StateCount; ++state) {
            const QPixmap picture = LoadPicture(base + QLatin1String(suffixes[state]));
            if (!picture.isNull()) {
                pictures_[state] = picture;
                given_[state] = true;
            }
        }
    }
    ApplySize();
}

void TImgButton::SetPicture(TState state, const QPixmap& picture)
{
    pictures_[state] = picture;
    given_[state] = true;
    ApplySize();
    update();
}

QPixmap TImgButton::Picture(TState state) const
{
    // A state set with a null pixmap counts as given, so that state draws nothing rather than the
    // normal picture.
    return given_[state] ? pictures_[state] : pictures_[Normal];
}

TImgButton::TState TImgButton::CurrentState() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Down;
    return hovered_ ? Hover : Normal;
}

void TImgButton::SetStretch(bool stretch)
{
    stretch_ = stretch;
    ApplySize();
    update();
}

QSize TImgButton::sizeHint() const
{
    return PictureSize();
}

QSize TImgButton::PictureSize() const
{
    // The disabled picture never sets the size; with none of the three, an invalid size comes
    // back.
    for (TState state : {Normal, Hover, Down}) {
        const QPixmap picture = Picture(state);
        if (!picture.isNull())
            return picture.deviceIndependentSize().toSize();
    }
    return {};
}

void TImgButton::ApplySize()
{
    if (stretch_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (const QSize size = PictureSize(); size.isValid()) {
        setFixedSize(size);
    }
}

void TImgButton::paintEvent(QPaintEvent*)
{
    const QPixmap picture = Picture(CurrentState());
    if (picture.isNull())
        return;
    QPainter painter(this);
    if (!stretch_) {
        painter.drawPixmap(QPointF(0, 0), picture);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF fitted = picture.deviceIndependentSize();
    // A 32x16 picture in a 100x100 button scales to 100x50, and centring puts its top at y 25.
    fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), fitted);
    target.moveCenter(QRectF(rect()).center());
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

void TImgButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TImgButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

/*
 * Each state's picture is named base plus the suffix for that state. The constructor records only
 * which of them exist, read from their headers. Picture decodes a picture on first use, caches it
 * in the mutable arrays, and falls back to the normal picture. PictureSize sets the button's size
 * through ApplySize, and paintEvent draws the picture for CurrentState.
 */
#include "windowkit/ImgButtonU.h"

#include "windowkit/ButtonNamesU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ThemeU.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
// This list is in the same order as TState, so a state value indexes both it and the picture
// arrays.
const char* const suffixes[TImgButton::StateCount] = {"", "_hover", "_down", "_disabled"};
}

TImgButton::TImgButton(const QString& base, QWidget* parent) : QAbstractButton(parent), base_(base)
{
    // Tab reaches every button, Enter and Space press it; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    const TButtonName name = ButtonName(base);
    setAccessibleName(name.name);
    setAccessibleDescription(name.description);
    if (!base.isEmpty()) {
        for (int state = Normal; state < StateCount; ++state)
            given_[state] = ::PictureSize(base + QLatin1String(suffixes[state])).isValid();
    }
    ApplySize();
}

void TImgButton::SetPicture(TState state, const QPixmap& picture)
{
    pictures_[state] = picture;
    given_[state] = true;
    loaded_[state] = true;
    ApplySize();
    update();
}

QPixmap TImgButton::Picture(TState state) const
{
    // A state without a picture of its own uses the normal picture's slot, so the decoded normal
    // picture is shared.
    if (!given_[state])
        state = Normal;
    if (!loaded_[state]) {
        // When even the normal picture is not given, the slot stays null but is marked loaded, so
        // no further lookup is made and the state draws nothing.
        if (given_[state])
            pictures_[state] = LoadPicture(base_ + QLatin1String(suffixes[state]));
        loaded_[state] = true;
    }
    return pictures_[state];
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
    for (TState state : {Normal, Hover, Down}) {
        // The disabled picture never decides the size; the first non-empty size among normal,
        // hover and pressed does.
        if (!given_[state] && state != Normal)
            continue;
        // Read from the file's header while the picture is not decoded yet.
        const QSize size = loaded_[state] || !given_[state] ? Picture(state).deviceIndependentSize().toSize()
                                                            : ::PictureSize(base_ + QLatin1String(suffixes[state]));
        if (!size.isEmpty())
            return size;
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
    QPainter painter(this);
    const QPixmap picture = Picture(CurrentState());
    if (!picture.isNull() && !stretch_) {
        painter.drawPixmap(QPointF(0, 0), picture);
    } else if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QSizeF fitted = picture.deviceIndependentSize();
        // Worked example: a 40×20 picture in a 100×100 button scales to 100×50 and, once centred,
        // starts at y 25.
        fitted.scale(QSizeF(size()), Qt::KeepAspectRatio);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(QRectF(rect()).center());
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
    }
    if (hasFocus()) {
        // The pictures know no focus: a ring in the accent colour over the button's edge shows where Tab stands.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::AccentLight, 2));
        painter.setBrush(Qt::NoBrush);
        // The inset of one pixel keeps the whole of the 2-pixel pen inside the button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void TImgButton::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter click at once; Space goes to the base class, which clicks on release.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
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

#include "app/OnTopU.h"

#include "system/DesktopLayerU.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// Every helper alive, for the free places of the cascade.
QList<const TOnTop*>& Helpers()
{
    static QList<const TOnTop*> helpers;
    return helpers;
}
}

TOnTop::TOnTop(QWidget* window) : QObject(window), window_(window)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window->installEventFilter(this);
    tGuard.setInterval(GuardInterval);
    connect(&tGuard, &QTimer::timeout, this, &TOnTop::tGuardTimer);
    Helpers().append(this);
}

TOnTop::~TOnTop()
{
    Helpers().removeOne(this);
}

void TOnTop::Show()
{
    if (!window_->isVisible()) {
        slot_ = FreeSlot();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        window_->move(CascadePosition(area, window_->size(), slot_));
    }
    Lift();
}

void TOnTop::ShowInPlace()
{
    Lift();
}

void TOnTop::Lift()
{
    // Placed before the guard starts: the layer that sets Qt's hints hides a shown window to change them,
    // and hiding stops the guard.
    DesktopLayer().Place(window_, TDesktopPlace::OnTop);
    window_->show();
    DesktopLayer().Raise(window_);
    // A window the window manager maps anew goes on top: a modal window that was open already is put back
    // above it, where the user is answering it.
    if (QWidget* modal = QApplication::activeModalWidget())
        DesktopLayer().Raise(modal);
    tGuard.start();
}

void TOnTop::Stop()
{
    tGuard.stop();
    slot_ = -1;
}

void TOnTop::tGuardTimer()
{
    if (QApplication::activeModalWidget())
        return;
    DesktopLayer().Raise(window_);
}

bool TOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Hide)
        Stop();
    return QObject::eventFilter(watched, event);
}

int TOnTop::FreeSlot() const
{
    QList<int> taken;
    for (const TOnTop* helper : Helpers()) {
        if (helper != this && helper->slot_ >= 0)
            taken.append(helper->slot_);
    }
    int slot = 0;
    while (taken.contains(slot))
        ++slot;
    return slot;
}

QPoint TOnTop::CascadePosition(const QRect& area, QSize size, int index)
{
    const QPoint centred = area.center() - QRect(QPoint(), size).center();
    const int room
        = std::min(area.right() - (centred.x() + size.width() - 1), area.bottom() - (centred.y() + size.height() - 1));
    const int steps = std::max(room, 0) / CascadeStep + 1;
    return centred + QPoint(1, 1) * (index % steps * CascadeStep);
}

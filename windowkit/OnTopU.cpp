#include "windowkit/OnTopU.h"

#include "system/DesktopLayerU.h"
#include "windowkit/AccessibleFactoryU.h"
#include "windowkit/PopupGridU.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// Every helper alive, for the places they take.
QList<TOnTop*>& Helpers()
{
    static QList<TOnTop*> helpers;
    return helpers;
}

// The helpers shown in this pass of the event loop: the watcher shows every due reminder in one pass, and
// they are placed together.
QList<TOnTop*>& Batch()
{
    static QList<TOnTop*> batch;
    return batch;
}

// Set while windows are moved, hidden or given their hints by the arrangement itself: such a hide gives
// no place free.
bool arranging = false;

QRect Area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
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
    Batch().removeOne(this);
    // Not at once: a window that goes with its task may go while the program ends.
    if (!place_.isNull())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { PlaceWaiting(); });
}

void TOnTop::Show(const QDateTime& due)
{
    if (window_->isVisible()) {
        Lift();
        return;
    }
    due_ = due;
    if (Batch().isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { Batch().clear(); });
    if (!Batch().contains(this))
        Batch().append(this);
    ArrangeBatch();
}

bool TOnTop::DueFirst(const TOnTop* one, const TOnTop* other)
{
    if (one->due_.isValid() != other->due_.isValid())
        return one->due_.isValid();
    return one->due_ < other->due_;
}

void TOnTop::ArrangeBatch()
{
    QList<TOnTop*> batch = Batch();
    for (TOnTop* helper : std::as_const(batch))
        helper->ReleasePlace();
    std::stable_sort(batch.begin(), batch.end(), DueFirst);
    QList<QRect> taken = TakenPlaces();
    // On a screen without others they stand around its middle; else they follow the others.
    const bool alone = taken.isEmpty();
    int start = -1;
    for (TOnTop* helper : std::as_const(batch)) {
        const TPopupGrid grid = PopupGrid(Area(), helper->window_->size());
        if (start < 0)
            start = alone ? CentredRunStart(grid, int(batch.size())) : grid.CentreCell();
        const int cell = FreeCell(grid, start, taken);
        if (cell < 0) {
            // Shown in this pass, and so not seen yet, it waits with the others.
            helper->waiting_ = true;
            const bool was = std::exchange(arranging, true);
            helper->window_->hide();
            arranging = was;
            continue;
        }
        helper->TakePlace(grid.Cell(cell));
        taken.append(helper->place_);
        start = cell + 1;
    }
}

void TOnTop::PlaceWaiting()
{
    QList<TOnTop*> waiting;
    for (TOnTop* helper : std::as_const(Helpers())) {
        if (helper->waiting_)
            waiting.append(helper);
    }
    QList<QRect> taken = TakenPlaces();
    std::stable_sort(waiting.begin(), waiting.end(), DueFirst);
    for (TOnTop* helper : std::as_const(waiting)) {
        const TPopupGrid grid = PopupGrid(Area(), helper->window_->size());
        const int cell = FreeCell(grid, grid.CentreCell(), taken);
        if (cell < 0)
            continue;
        helper->TakePlace(grid.Cell(cell));
        taken.append(helper->place_);
    }
}

QList<QRect> TOnTop::TakenPlaces()
{
    QList<QRect> taken;
    for (const TOnTop* helper : std::as_const(Helpers())) {
        if (!helper->place_.isNull())
            taken.append(helper->place_);
    }
    return taken;
}

void TOnTop::TakePlace(const QRect& place)
{
    waiting_ = false;
    place_ = place;
    window_->move(place.topLeft());
    if (!window_->isVisible())
        Lift();
}

void TOnTop::ReleasePlace()
{
    place_ = {};
    waiting_ = false;
}

void TOnTop::ShowInPlace()
{
    Lift();
}

void TOnTop::Lift()
{
    // Placed before the guard starts: the layer that sets Qt's hints hides a shown window to change them,
    // and hiding stops the guard (but keeps the window's place).
    const bool was = std::exchange(arranging, true);
    DesktopLayer().Place(window_, TDesktopPlace::OnTop);
    arranging = was;
    window_->show();
    DesktopLayer().Raise(window_);
    // A window the window manager maps anew goes on top: a modal window that was open already is put back
    // above it, where the user is answering it.
    if (QWidget* modal = QApplication::activeModalWidget())
        DesktopLayer().Raise(modal);
    tGuard.start();
    // A screen reader reads the window out without it taking the keyboard.
    SetAlertWindow(window_, true);
    QAccessibleEvent alert(window_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TOnTop::Stop()
{
    tGuard.stop();
    SetAlertWindow(window_, false);
    Batch().removeOne(this);
    const bool hadPlace = !place_.isNull();
    ReleasePlace();
    if (hadPlace)
        PlaceWaiting();
}

void TOnTop::tGuardTimer()
{
    if (QApplication::activeModalWidget())
        return;
    DesktopLayer().Raise(window_);
}

bool TOnTop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Hide) {
        if (arranging)
            tGuard.stop();
        else
            Stop();
    }
    return QObject::eventFilter(watched, event);
}

#pragma once
// Keeps a window of the program above all windows, the always-on-top ones of other programs included,
// without ever taking the keyboard: what the user types into another program stays there. The reminder
// pop-up, the ringing date note and the countdown window use it.
//
// The window makes one in its constructor, before it is first shown, and owns it:
//     onTop_ = new TOnTop(this);
// Show() brings the window up in the middle of the primary screen's free area; windows shown together
// stand side by side in rows (TPopupGrid), in the order of their due times, and those for which the screen
// has no room wait, hidden, until one of the others is hidden and takes its place. ShowInPlace() lifts it
// where it stands (a ringing note). From then on tGuard raises it every 50 ms, except while one of the
// program's own modal windows (an editor, a message box) is open, which so stays reachable above it. Each
// lifting tells assistive technology of an alert, and the window is one (SetAlertWindow) until Stop(). Hiding
// the window (close(), hide()) ends its time on top; Stop() ends it for a window that stays shown and that
// the caller places anew (a note goes back onto the desktop with AttachToDesktop).

#include <QDateTime>
#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

class TOnTop final : public QObject
{
    Q_OBJECT

public:
    // Makes window one that is shown without being activated and never takes the keyboard focus.
    explicit TOnTop(QWidget* window);
    ~TOnTop() override;
    Q_DISABLE_COPY_MOVE(TOnTop)

    // Unless the window is shown already: gives it a free place beside the others on top (or lets it wait
    // for one), puts it on top through the desktop layer, shows and raises it and starts tGuard. Windows
    // shown in one pass of the event loop are placed together, the one due first (an invalid due last) first.
    void Show(const QDateTime& due = {});
    // The same without moving the window.
    void ShowInPlace();
    // Stops tGuard and gives the window's place free to a waiting window; the window stays where it is.
    void Stop();

    // One tick of tGuard: raises the window unless one of the program's modal windows is open.
    void tGuardTimer();

    // Hidden, waiting for a free place on the screen.
    bool IsWaiting() const { return waiting_; }

    static constexpr int GuardInterval = 50;

    QTimer tGuard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Lift();
    // Places the windows of this pass of the event loop anew, in the order of their due times.
    static void ArrangeBatch();
    // Gives the free places to waiting windows, the one due first first.
    static void PlaceWaiting();
    static bool DueFirst(const TOnTop* one, const TOnTop* other);
    static QList<QRect> TakenPlaces();
    void TakePlace(const QRect& place);
    void ReleasePlace();

    QWidget* window_;
    QDateTime due_;
    QRect place_; // where the window stands while Show() has it on top; null otherwise
    bool waiting_ = false;
};

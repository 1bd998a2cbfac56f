#pragma once
// Keeps a window of the program above all windows, the always-on-top ones of other programs included,
// without ever taking the keyboard: what the user types into another program stays there. The reminder
// pop-up, the ringing date note and the countdown window use it.
//
// The window makes one in its constructor, before it is first shown, and owns it:
//     onTop_ = new TOnTop(this);
// Show() brings the window up centred on the primary screen's free area; several windows shown at once
// cascade 30 pixels right and down. ShowInPlace() lifts it where it stands (a ringing note). From then on
// tGuard raises it every 50 ms, except while one of the program's own modal windows (an editor, a message
// box) is open, which so stays reachable above it. Hiding the window (close(), hide()) ends its time on top;
// Stop() ends it for a window that stays shown and that the caller places anew (a note goes back onto the
// desktop with AttachToDesktop).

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

    // Centres the window (the next free place of the cascade) unless it is shown already, puts it on top
    // through the desktop layer, shows and raises it and starts tGuard.
    void Show();
    // The same without moving the window.
    void ShowInPlace();
    // Stops tGuard and gives the window's place in the cascade free; the window stays where it is.
    void Stop();

    // One tick of tGuard: raises the window unless one of the program's modal windows is open.
    void tGuardTimer();

    // Where the window of the given size goes as the index-th (from 0) of those on top at once: centred in
    // area, then CascadeStep pixels right and down for each step; the steps start again at the centre where
    // the next one would reach past the area's right or bottom edge.
    static QPoint CascadePosition(const QRect& area, QSize size, int index);

    static constexpr int GuardInterval = 50;
    static constexpr int CascadeStep = 30;

    QTimer tGuard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Lift();
    int FreeSlot() const;

    QWidget* window_;
    int slot_ = -1; // the window's place in the cascade while Show() has it on top
};

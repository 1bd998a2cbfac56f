#pragma once
// The time changes on Linux: a timer of the kernel's that is cancelled whenever the wall clock is set
// (timerfd with TFD_TIMER_CANCEL_ON_SET), and logind's PrepareForSleep(false) on the system bus, sent on
// resume. Only listens: it asks no service anything, so no service is started by it.

#include "system/TimeChangesU.h"

#include <QDBusConnection>

class QSocketNotifier;

class TLinuxTimeChanges final : public TTimeChanges
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLinuxTimeChanges)

public:
    explicit TLinuxTimeChanges(const QDBusConnection& systemBus = QDBusConnection::systemBus(),
                               QObject* parent = nullptr);
    ~TLinuxTimeChanges() override;

    // Whether each source could be set up; a source that could not stays silent.
    bool WatchesClock() const { return clockTimer_ >= 0; }
    bool WatchesSleep() const { return watchesSleep_; }

private slots:
    void PrepareForSleep(bool sleeping);

private:
    bool ArmClockTimer();
    void ClockTimerActivated();

    int clockTimer_ = -1;
    QSocketNotifier* clockNotifier_ = nullptr;
    bool watchesSleep_ = false;
};

#include "system/LinuxTimeChangesU.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString logindManager = QStringLiteral("org.freedesktop.login1.Manager");
}

TLinuxTimeChanges::TLinuxTimeChanges(const QDBusConnection& systemBus, QObject* parent) : TTimeChanges(parent)
{
    clockTimer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockTimer_ >= 0 && !ArmClockTimer()) {
        close(clockTimer_);
        clockTimer_ = -1;
    }
    if (clockTimer_ >= 0) {
        clockNotifier_ = new QSocketNotifier(clockTimer_, QSocketNotifier::Read, this);
        connect(clockNotifier_, &QSocketNotifier::activated, this, &TLinuxTimeChanges::ClockTimerActivated);
    }
    // A match on logind's signal: nothing is asked of logind, so it is never started for this.
    watchesSleep_ = systemBus.isConnected()
        && QDBusConnection(systemBus).connect(logindService, logindPath, logindManager,
                                              QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
}

TLinuxTimeChanges::~TLinuxTimeChanges()
{
    delete clockNotifier_;
    if (clockTimer_ >= 0)
        close(clockTimer_);
}

bool TLinuxTimeChanges::ArmClockTimer()
{
    // An absolute timer at the end of time never expires; it only gets cancelled when the clock is set.
    itimerspec never {};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return timerfd_settime(clockTimer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}

void TLinuxTimeChanges::ClockTimerActivated()
{
    std::uint64_t expirations = 0;
    const ssize_t got = read(clockTimer_, &expirations, sizeof expirations);
    if (got >= 0 || errno != ECANCELED)
        return;
    // A cancelled timer stays cancelled until it is set again.
    ArmClockTimer();
    emit ClockChanged();
}

void TLinuxTimeChanges::PrepareForSleep(bool sleeping)
{
    if (!sleeping)
        emit Resumed();
}

#pragma once
// The clock every schedule reads: the due rule, the watcher and the next occurrence ask it, never the system directly.

#include <QDateTime>

class TClock
{
public:
    virtual ~TClock() = default;
    // Local wall-clock time, with milliseconds.
    virtual QDateTime Now() const = 0;

    QDate Today() const { return Now().date(); }
    int Seconds() const { return Now().time().second(); }
};

class TSystemClock final : public TClock
{
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

// The clock in use; the system clock unless a test installed another one.
TClock& Clock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetClock(TClock* clock);

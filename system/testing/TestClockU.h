#pragma once
// A clock for tests: it stands still until a test sets or advances it.

#include "system/ClockU.h"

#include <utility>

class TTestClock final : public TClock
{
public:
    explicit TTestClock(QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0))) : now_(std::move(now))
    {
        SetClock(this);
    }
    ~TTestClock() override { SetClock(nullptr); }

    QDateTime Now() const override { return now_; }
    void Set(const QDateTime& now) { now_ = now; }
    void Advance(qint64 msecs) { now_ = now_.addMSecs(msecs); }

private:
    QDateTime now_;
};

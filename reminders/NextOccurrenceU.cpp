#include "reminders/NextOccurrenceU.h"

namespace {
constexpr qint64 minutesPerDay = qint64(24) * 60;

qint64 WallMinutes(const TWallTime& moment)
{
    return moment.date.toJulianDay() * minutesPerDay + qint64(moment.time.hour()) * 60 + moment.time.minute();
}

TWallTime FromWallMinutes(qint64 minutes)
{
    const qint64 minuteOfDay = minutes % minutesPerDay;
    return {QDate::fromJulianDay(minutes / minutesPerDay), QTime(int(minuteOfDay / 60), int(minuteOfDay % 60))};
}

QDate FirstOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), 1);
}

// Day `day` of the month that starts at first, or the first of the following month when it has no such day.
QDate DayOrNextFirst(QDate first, int day)
{
    if (day > first.daysInMonth())
        return first.addMonths(1);
    return QDate(first.year(), first.month(), day);
}
}

TWallTime NextByInterval(TWallTime due, int days, int hours, TWallTime now)
{
    const qint64 step = days * minutesPerDay + qint64(hours) * 60;
    Q_ASSERT(step > 0);
    const qint64 start = WallMinutes(due);
    const qint64 current = WallMinutes(now);
    if (current < start)
        return due;
    // Computed in one go: an hourly reminder last shown years ago must not loop through every missed hour.
    const qint64 steps = (current - start) / step + 1;
    return FromWallMinutes(start + steps * step);
}

QDate NextByMonthDay(QDate startDate, int day, QDate today)
{
    const QDate base = std::max(FirstOfMonth(startDate), FirstOfMonth(today));
    const QDate candidate = DayOrNextFirst(base, day);
    if (candidate.day() != day || today < candidate)
        return candidate;
    return DayOrNextFirst(base.addMonths(1), day);
}

#pragma once
// Where a repeating reminder goes next. Everything is wall-clock arithmetic on dates and minutes of the day,
// compared the way the due rule compares: a daily 09:00 reminder stays at 09:00 across a daylight-saving
// change, and a time that the clock skips in spring is due at the first tick after the skip.

#include <QDate>
#include <QTime>

struct TWallTime
{
    QDate date;
    QTime time; // whole minutes; seconds are ignored
};

// The first of due, due + step, due + 2 steps, ... that is not yet due at now, where one step is days
// days and hours hours of wall-clock time. A due time still ahead of now comes back unchanged. The
// interval must not be zero.
TWallTime NextByInterval(TWallTime due, int days, int hours, TWallTime now);

// The next date on day `day` (1..31) of a month, searched from the month of startDate but never before the
// month of today; on that day itself the occurrence counts as passed. A month without that day gives the
// first of the month after it instead.
QDate NextByMonthDay(QDate startDate, int day, QDate today);

#pragma once
// The reminders and the date notes as an iCalendar file (RFC 5545) that calendar programs and phones import.
// A reminder becomes an event at its time with an alarm at that time, its message the summary, its
// repetition a rule: every N days and M hours as an hourly rule of 24N+M hours (a daily one when M is 0),
// monthly on day D as a monthly rule on day D, or, for days 29 to 31, as a yearly rule on the days of the
// year that the program's rule gives (the day itself, or the first of the next month in a month without
// it). The reminder's picture goes along in a property of this program's own. A date note becomes a to-do due at its
// deadline, with its alarm at the alarm's time while it is on. Times are written in the user's zone with its
// description, or in UTC when libical does not know the zone.

#include "notes/DateNoteRecU.h"
#include "reminders/ReminderFormU.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A date note as exported: its text, deadline, alarm switch and the alarm's date and time.
struct TCalendarToDo
{
    QString Text;
    TDateNoteInfo Info;
    QString AlarmDate;
    QString AlarmTime;
};

struct TCalendarExport
{
    QByteArray Text;
    // The tasks written; a reminder whose date or time does not read, and a note with neither a deadline nor
    // an alarm that reads, are left out.
    int Written = 0;
};

// The file for the tasks, in the zone named zoneId (as QTimeZone::systemTimeZoneId gives it); stamp is the
// time of the export. Throws EConvertError when a reminder's repetition numbers are damaged.
TCalendarExport CalendarExportText(const QList<TReminderForm>& reminders, const QList<TCalendarToDo>& toDos,
                                   const QByteArray& zoneId, const QDateTime& stamp);

// The days of the year (1 to 366, or counted back from its end as -1 to -366) on which a reminder that
// repeats monthly on day falls, one for each month; for day 29, the 60th day is 29 February in a leap year
// and 1 March otherwise, as the program's rule has it.
QList<int> MonthDayAsYearDays(int day);

#pragma once
// Reminders made from an iCalendar file: each event, and each to-do with a due time (or else a start), that
// has a time of day becomes a reminder at that time in the local time, with its summary as the message (at
// most the editor's eight lines). A rule the program can repeat by (every N days, every N hours, every N
// weeks on the start's weekday, monthly on the start's day up to the 28th, and the yearly rule that the
// export writes for days 29 to 31) makes a repeating reminder at its next occurrence; any other rule, and
// added or excluded dates, make a one-time reminder at the next occurrence. Items for a whole day, and items
// with no occurrence from now on, are left out. The picture is the one this program's export names, or the first.

#include "reminders/ReminderFormU.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

// A calendar file larger than this is no export of reminders, and reading it would take the program's memory.
constexpr qint64 MaxCalendarFileBytes = 16 << 20;

struct TCalendarImport
{
    QList<TReminderForm> Reminders;
    // The first line of the summary of each item whose repetition became a single occurrence.
    QStringList MadeOneTime;
    // Items without a time of day, or without an occurrence from now on.
    int Skipped = 0;
};

// The reminders that the file's text makes at now (the local time). Throws EConvertError when the text is
// no iCalendar data.
TCalendarImport ReadCalendarText(const QByteArray& text, const QDateTime& now);

// "zaimportowano N", then ", M jako jednorazowe: " and their names, then the number left out, if any.
QString CalendarImportReport(const TCalendarImport& result);

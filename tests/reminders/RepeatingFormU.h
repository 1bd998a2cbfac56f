#pragma once
// A reminder's stored values, written out for the tests of its rules.

#include "reminders/ReminderFormU.h"

inline TReminderForm Repeating(const QString& date, const QString& time, const QString& days, const QString& hours,
                               const QString& monthDay, const QString& startDate)
{
    TReminderForm form;
    form.DateText = date;
    form.TimeText = time;
    form.RepeatDays = days;
    form.RepeatHours = hours;
    form.MonthDay = monthDay;
    form.StartDate = startDate;
    return form;
}

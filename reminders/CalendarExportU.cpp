/*
 * Turns reminders and to-dos into one iCalendar text through libical. CalendarExportText reads
 * each entry's wall-clock date and time with WallTime, skips those that do not read, and hands the
 * rest to a TCalendarWriter. The writer adds a VEVENT per reminder, with its start, an optional
 * RRULE, an icon X-property and a display alarm at the start, and a VTODO per to-do, with its due
 * time and an optional alarm at an absolute moment. It notes the earliest time written so that
 * Text, called last, can append the zone's rules from there.
 */
#include "reminders/CalendarExportU.h"

#include "base/ErrorU.h"
#include "reminders/ICalendarU.h"
#include "reminders/RemindDialogIcons.h"
#include "tasks/DateTimeTextU.h"

#include <QUuid>

namespace {
// Every month has a 28th, so days up to it repeat monthly by day of month; later days need the
// yearly list in RepetitionRule.
constexpr int lastPlainMonthDay = 28;
constexpr int hoursPerDay = 24;
// Day 60 of a year is 29 February in a leap year and 1 March otherwise.
constexpr int sixtiethDay = 60;

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// The message's lines without the line end after the last; calendars read a summary's line breaks as "\n".
QString CalendarSummary(QString text)
{
    // Example: "a\r\nb\r\n\r\n" becomes "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// A wall-clock date and time that read, or an invalid one.
QDateTime WallTime(const QString& dateText, const QString& timeText)
{
    try {
        // Tagged UTC so the fields stay as typed and arithmetic such as addDays meets no
        // daylight-saving gaps; a date or time that does not read gives an invalid QDateTime.
        return QDateTime(TextToDate(dateText), TextToTime(timeText), Qt::UTC);
    } catch (const EConvertError&) {
        return {};
    }
}

class TCalendarWriter
{
public:
    // When CalendarZone gives no zone, times carry no TZID and Text adds no zone description.
    TCalendarWriter(const QByteArray& zoneId, const QDateTime& stamp)
        : calendar_(icalcomponent_new(ICAL_VCALENDAR_COMPONENT)), zone_(CalendarZone(zoneId)), stamp_(stamp)
    {
        icalcomponent_add_property(calendar_.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar_.get(), icalproperty_new_prodid("-//Stickora//Stickora 2.0//PL"));
    }

    void AddReminder(const TReminderForm& form, const QDateTime& due)
    {
        icalcomponent* event = NewItem(ICAL_VEVENT_COMPONENT, form.MessageText);
        icalcomponent_add_property(event, WithZone(icalproperty_new_dtstart(CalendarTime(due, zone_)), due));
        if (form.IsRepeating())
            icalcomponent_add_property(event, icalproperty_new_rrule(RepetitionRule(form)));
        // The picture, for an import into this program; calendar programs pass over what they do not know.
        icalproperty* icon = icalproperty_new_x(IconToName(form.Icon).toUtf8().constData());
        icalproperty_set_x_name(icon, CalendarIconProperty);
        icalcomponent_add_property(event, icon);
        // A trigger with a null time and a null duration is an offset of zero from the start, so
        // the alarm fires when the event begins.
        icaltriggertype atStart {};
        atStart.time = icaltime_null_time();
        atStart.duration = icaldurationtype_null_duration();
        AddAlarm(event, atStart, form.MessageText);
    }

    void AddToDo(const TCalendarToDo& toDo, const QDateTime& due, const QDateTime& alarm)
    {
        icalcomponent* item = NewItem(ICAL_VTODO_COMPONENT, toDo.Text);
        icalcomponent_add_property(item, WithZone(icalproperty_new_due(CalendarTime(due, zone_)), due));
        if (!alarm.isValid())
            return;
        // An alarm at a moment of its own is given in UTC.
        icaltriggertype atMoment {};
        atMoment.time = CalendarTime(alarm, nullptr);
        atMoment.duration = icaldurationtype_null_duration();
        AddAlarm(item, atMoment, toDo.Text);
    }

    QByteArray Text()
    {
        // No zone description without a zone, or when nothing was written and so no earliest time
        // exists.
        if (zone_ && earliest_.isValid())
            AddZone();
        // libical hands back a buffer that the caller owns; it is copied into the QByteArray
        // before being freed.
        char* text = icalcomponent_as_ical_string_r(calendar_.get());
        const QByteArray result(text);
        icalmemory_free_buffer(text);
        return result;
    }

private:
    // The zone's rules from the earliest time written on, under its plain name, which calendar programs
    // recognise; its whole history since the 19th century would only make the file long.
    void AddZone()
    {
        // A clone, so libical's own zone component stays whole and the calendar owns the copy it
        // receives.
        icalcomponent* description = icalcomponent_new_clone(icaltimezone_get_component(zone_));
        // Cut from a day before the earliest time, so the rule in force at that time is still in
        // the description.
        icaltimezone_truncate_vtimezone(description, CalendarTime(earliest_.addDays(-1), nullptr), icaltime_null_time(),
                                        0);
        const QByteArray name = ZoneName();
        // Renamed to the location, the same name WithZone puts on every time, so the references
        // and the description agree.
        if (icalproperty* tzid = icalcomponent_get_first_property(description, ICAL_TZID_PROPERTY))
            icalproperty_set_tzid(tzid, name.constData());
        icalcomponent_add_component(calendar_.get(), description);
    }

    QByteArray ZoneName() const { return icaltimezone_get_location(zone_); }

    // A time in the user's zone names it.
    icalproperty* WithZone(icalproperty* property, const QDateTime& wallTime)
    {
        // Kept even without a zone, but read only when there is one.
        if (!earliest_.isValid() || wallTime < earliest_)
            earliest_ = wallTime;
        if (zone_)
            icalproperty_add_parameter(property, icalparameter_new_tzid(ZoneName().constData()));
        return property;
    }

    icalcomponent* NewItem(icalcomponent_kind kind, const QString& text)
    {
        icalcomponent* item = icalcomponent_new(kind);
        // Added to the calendar at once, which then owns it.
        icalcomponent_add_component(calendar_.get(), item);
        // A fresh random UID on each call, so exporting the same entries twice gives different
        // UIDs.
        const QByteArray uid = Utf8(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@stickora"));
        icalcomponent_add_property(item, icalproperty_new_uid(uid.constData()));
        icalcomponent_add_property(item, icalproperty_new_dtstamp(CalendarTime(stamp_, nullptr)));
        icalcomponent_add_property(item, icalproperty_new_summary(Utf8(CalendarSummary(text)).constData()));
        return item;
    }

    static void AddAlarm(icalcomponent* item, icaltriggertype trigger, const QString& text)
    {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        // A displayed alarm needs a text, also for a reminder without a message.
        const QString description
            = CalendarSummary(text).isEmpty() ? QStringLiteral("Stickora") : CalendarSummary(text);
        icalcomponent_add_property(alarm, icalproperty_new_description(Utf8(description).constData()));
        icalcomponent_add_component(item, alarm);
    }

    static icalrecurrencetype RepetitionRule(const TReminderForm& form)
    {
        icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        if (form.RepeatsByInterval()) {
            const int days = TextToInt(form.RepeatDays), hours = TextToInt(form.RepeatHours);
            // Example: 1 day 6 hours gives an hourly rule with interval 30; 3 days 0 hours gives a
            // daily rule with interval 3.
            rule.freq = hours == 0 ? ICAL_DAILY_RECURRENCE : ICAL_HOURLY_RECURRENCE;
            rule.interval = short(hours == 0 ? days : days * hoursPerDay + hours);
            return rule;
        }
        const int day = TextToInt(form.MonthDay);
        if (day <= lastPlainMonthDay) {
            rule.freq = ICAL_MONTHLY_RECURRENCE;
            rule.by_month_day[0] = short(day);
            // ICAL_RECURRENCE_ARRAY_MAX is libical's end marker for the list.
            rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
            return rule;
        }
        // A day past the 28th becomes a yearly rule listing, for each month, the year day on which
        // that day falls.
        rule.freq = ICAL_YEARLY_RECURRENCE;
        const QList<int> yearDays = MonthDayAsYearDays(day);
        for (qsizetype n = 0; n < yearDays.size(); ++n)
            rule.by_year_day[n] = short(yearDays[n]);
        // The end marker goes just after the twelve entries that MonthDayAsYearDays returns.
        rule.by_year_day[yearDays.size()] = ICAL_RECURRENCE_ARRAY_MAX;
        return rule;
    }

    TComponent calendar_;
    icaltimezone* zone_;
    QDateTime stamp_;
    QDateTime earliest_; // wall-clock, tagged UTC
};
}

QList<int> MonthDayAsYearDays(int day)
{
    // Only days 29 to 31 come here, as RepetitionRule passes them.
    Q_ASSERT(day > lastPlainMonthDay && day <= 31);
    // From March on, a date keeps its distance to the year's end in every year: a common year gives it.
    const QDate yearEnd(2001, 12, 31);
    // Counted back from the year's end: 31 December gives -1, and 1 March gives -306 in a common
    // year, which is also 1 March in a leap year.
    const auto fromEnd = [&](QDate date) { return -int(yearEnd.toJulianDay() - date.toJulianDay() + 1); };
    // January keeps its own day; for February, day 29 gives year day 60, while 30 and 31 give 1
    // March in every year.
    QList<int> days {day, day == 29 ? sixtiethDay : fromEnd(QDate(2001, 3, 1))};
    for (int month = 3; month <= 12; ++month) {
        const QDate first(2001, month, 1);
        // A month without the day moves it to the 1st of the next month: day 31 in April gives 1
        // May.
        days.append(fromEnd(day <= first.daysInMonth() ? QDate(2001, month, day) : first.addMonths(1)));
    }
    return days;
}

TCalendarExport CalendarExportText(const QList<TReminderForm>& reminders, const QList<TCalendarToDo>& toDos,
                                   const QByteArray& zoneId, const QDateTime& stamp)
{
    TCalendarWriter writer(zoneId, stamp);
    TCalendarExport result;
    for (const TReminderForm& form : reminders) {
        const QDateTime due = WallTime(form.DateText, form.TimeText);
        // A reminder whose date or time does not read is left out and not counted.
        if (!due.isValid())
            continue;
        writer.AddReminder(form, due);
        ++result.Written;
    }
    for (const TCalendarToDo& toDo : toDos) {
        const QDateTime alarm = toDo.Info.AlarmOn ? WallTime(toDo.AlarmDate, toDo.AlarmTime) : QDateTime();
        // The alarm is read only when switched on; a to-do with no readable deadline falls due at
        // its alarm, and one with neither is left out.
        QDateTime due = WallTime(toDo.Info.DeadlineDate, toDo.Info.DeadlineTime);
        if (!due.isValid())
            due = alarm;
        if (!due.isValid())
            continue;
        writer.AddToDo(toDo, due, alarm);
        ++result.Written;
    }
    // Taken last, since it adds the zone description from the earliest time that every item before
    // it wrote.
    result.Text = writer.Text();
    return result;
}

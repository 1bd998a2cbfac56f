/*
 * Turns iCalendar text into reminder forms. ReadCalendarText parses it with libical and hands each
 * calendar to ImportCalendar, which passes every event and then every to-do to ImportItem; all of
 * them add to one TCalendarImport. ImportItem sets the form's wall time from the item's start,
 * then either turns a lone recurrence rule into the program's own repetition through ExpressRule,
 * or falls back on NextOccurrence, which weighs the rules and the added and excluded dates to find
 * one upcoming moment. Times are compared as local wall-clock values tagged UTC, the convention
 * that LocalWall and wallNow share.
 */
#include "reminders/CalendarImportU.h"

#include "base/ErrorU.h"
#include "reminders/AddRemindU.h"
#include "reminders/CalendarExportU.h"
#include "reminders/ICalendarU.h"
#include "reminders/RemindDialogIcons.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/StoredTextU.h"

#include <optional>

namespace {
// Days that every month has; days 29 to 31 come only through the yearly rule that the export
// writes.
constexpr int lastPlainMonthDay = 28;
constexpr int largestNumber = 999; // the stored form's three digits
constexpr int hoursPerDay = 24;
constexpr int daysPerWeek = 7;
// A rule with a count is followed from its start; one that would need more steps than this to reach now is
// taken as having no further occurrence.
constexpr int maxRuleSteps = 100000;
// The report names at most this many items, then "…".
constexpr int namesReported = 10;

// libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX, so a list is empty when its first
// slot already holds that mark.
bool IsEmpty(const short* values)
{
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// The one value of a BY list, or nothing when it holds none or more than one.
std::optional<short> OnlyValue(const short* values)
{
    // A second entry that is not the end mark means more than one value, which counts as no single
    // value.
    if (IsEmpty(values) || values[1] != ICAL_RECURRENCE_ARRAY_MAX)
        return std::nullopt;
    return values[0];
}

QList<int> Values(const short* values, int size)
{
    QList<int> list;
    // size bounds the walk for a list that fills its whole array without an end mark.
    for (int n = 0; n < size && values[n] != ICAL_RECURRENCE_ARRAY_MAX; ++n)
        list.append(values[n]);
    return list;
}

// Qt's day of the week (Monday 1 … Sunday 7) of libical's (Sunday 1 … Saturday 7).
int QtWeekday(icalrecurrencetype_weekday day)
{
    // Example: libical's Sunday 1 gives (1+5)%7+1 = 7, Monday 2 gives 1, Saturday 7 gives 6.
    return (int(day) + 5) % daysPerWeek + 1;
}

bool SetInterval(TReminderForm& form, int hours)
{
    // Example: 36 hours gives RepeatDays "1" and RepeatHours "12"; more than 999 days does not
    // fit, and the form is left unchanged.
    const int days = hours / hoursPerDay;
    if (days > largestNumber)
        return false;
    form.RepeatDays = QString::number(days);
    form.RepeatHours = QString::number(hours % hoursPerDay);
    return true;
}

bool SetMonthDay(TReminderForm& form, int day)
{
    // StartDate copies DateText, so SetWallTime must have run before ExpressRule; the monthly
    // search then starts at the item's own date.
    form.MonthDay = QString::number(day);
    form.StartDate = form.DateText;
    return true;
}

// Gives form the program's repetition for rule, starting on start; false when the program has none like it.
bool ExpressRule(const icalrecurrencetype& rule, QDate start, TReminderForm& form)
{
    // Counts, end dates, other calendar scales and BY parts on seconds, minutes, hours, weeks,
    // months or set positions have no counterpart in a reminder, so any of them sends the item to
    // the one-time path.
    const bool plain = rule.count == 0 && icaltime_is_null_time(rule.until) && !rule.rscale && IsEmpty(rule.by_second)
        && IsEmpty(rule.by_minute) && IsEmpty(rule.by_hour) && IsEmpty(rule.by_week_no) && IsEmpty(rule.by_month)
        && IsEmpty(rule.by_set_pos) && rule.interval >= 1;
    if (!plain)
        return false;
    const bool noDays = IsEmpty(rule.by_day) && IsEmpty(rule.by_month_day) && IsEmpty(rule.by_year_day);
    switch (rule.freq) {
    case ICAL_HOURLY_RECURRENCE:
        return noDays && SetInterval(form, rule.interval);
    case ICAL_DAILY_RECURRENCE:
        return noDays && SetInterval(form, rule.interval * hoursPerDay);
    case ICAL_WEEKLY_RECURRENCE: {
        const std::optional<short> day = OnlyValue(rule.by_day);
        // Either no BY day, or one plain weekday (no position such as 2MO) equal to the start's
        // weekday; for example FREQ=WEEKLY;INTERVAL=2 becomes every 14 days and 0 hours.
        const bool onStartDay = IsEmpty(rule.by_day)
            || (day && icalrecurrencetype_day_position(*day) == 0
                && QtWeekday(icalrecurrencetype_day_day_of_week(*day)) == start.dayOfWeek());
        return onStartDay && IsEmpty(rule.by_month_day) && IsEmpty(rule.by_year_day)
            && SetInterval(form, rule.interval * daysPerWeek * hoursPerDay);
    }
    case ICAL_MONTHLY_RECURRENCE: {
        // One BY month-day value is taken as it is, none means the start's day, and several give
        // 0, which the range check rejects; so only a monthly rule with interval 1 on the start's
        // own day, 1 to 28, passes.
        const int day = OnlyValue(rule.by_month_day).value_or(IsEmpty(rule.by_month_day) ? start.day() : 0);
        return rule.interval == 1 && IsEmpty(rule.by_day) && IsEmpty(rule.by_year_day) && day == start.day() && day >= 1
            && day <= lastPlainMonthDay && SetMonthDay(form, day);
    }
    case ICAL_YEARLY_RECURRENCE: {
        if (rule.interval != 1 || !IsEmpty(rule.by_day) || !IsEmpty(rule.by_month_day))
            return false;
        // The yearly rule passes only when its year days equal, in number and order, the list the
        // export writes for one of the days 29 to 31.
        const QList<int> days = Values(rule.by_year_day, ICAL_BY_YEARDAY_SIZE);
        for (int day = lastPlainMonthDay + 1; day <= 31; ++day) {
            if (days == MonthDayAsYearDays(day))
                return SetMonthDay(form, day);
        }
        return false;
    }
    default:
        return false;
    }
}

// The time of an item: a to-do's due time, or its start; an event's start.
icaltimetype ItemTime(icalcomponent* item)
{
    // A to-do without DUE falls back on its start; an event always uses its start.
    if (icalcomponent_isa(item) == ICAL_VTODO_COMPONENT && icalcomponent_get_first_property(item, ICAL_DUE_PROPERTY))
        return icalcomponent_get_due(item);
    return icalcomponent_get_dtstart(item);
}

int CountOf(icalcomponent* item, icalproperty_kind kind)
{
    return icalcomponent_count_properties(item, kind);
}

// The moments that the item's EXDATE lines take out.
QList<QDateTime> ExcludedMoments(icalcomponent* item, const icaltimezone* zone)
{
    QList<QDateTime> moments;
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_EXDATE_PROPERTY)) {
        icaltimetype time = icalproperty_get_exdate(p);
        // A floating exclusion is read in the zone of the item's start, so that it compares with
        // the occurrences.
        if (!time.zone && !icaltime_is_utc(time))
            time = icaltime_set_timezone(&time, zone);
        moments.append(MomentOf(time));
    }
    return moments;
}

// A moment in the zone of like, or in the local time when like is floating.
icaltimetype InZoneOf(const QDateTime& moment, icaltimetype like)
{
    // With a zone the result is in that zone, seconds kept; a floating time gets the local
    // wall-clock fields of moment.
    if (like.zone)
        return icaltime_from_timet_with_zone(time_t(moment.toSecsSinceEpoch()), 0, like.zone);
    const QDateTime local = moment.toLocalTime();
    icaltimetype result = icaltime_null_time();
    result.year = local.date().year();
    result.month = local.date().month();
    result.day = local.date().day();
    result.hour = local.time().hour();
    result.minute = local.time().minute();
    result.second = local.time().second();
    return result;
}

// The item's first occurrence at or after now, from its rules and added dates less those taken out.
std::optional<QDateTime> NextOccurrence(icalcomponent* item, icaltimetype start, const QDateTime& now)
{
    const QList<QDateTime> excluded = ExcludedMoments(item, start.zone);
    std::optional<QDateTime> next;
    // consider keeps the earliest moment at or after now that no EXDATE takes out.
    const auto consider = [&](const QDateTime& moment) {
        if (moment >= now && !excluded.contains(moment) && (!next || moment < *next))
            next = moment;
    };
    // The start itself counts as an occurrence.
    consider(MomentOf(start));
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator* steps = icalrecur_iterator_new(rule, start);
        if (!steps)
            continue;
        // Without a count the search can start near now instead of walking every step from the start.
        if (rule.count == 0 && MomentOf(start) < now) {
            // One second before now, so that an occurrence exactly at now is not passed over; a
            // rule with a count is instead walked from its start, so that the count is not lost.
            icalrecur_iterator_set_start(steps, InZoneOf(now.addSecs(-1), start));
        }
        // Only the first acceptable occurrence of each rule matters; the walk stops there, at the
        // rule's end, or after maxRuleSteps steps.
        for (int step = 0; step < maxRuleSteps; ++step) {
            const icaltimetype occurrence = icalrecur_iterator_next(steps);
            if (icaltime_is_null_time(occurrence))
                break;
            const QDateTime moment = MomentOf(occurrence);
            if (moment >= now && !excluded.contains(moment)) {
                consider(moment);
                break;
            }
        }
        icalrecur_iterator_free(steps);
    }
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_RDATE_PROPERTY)) {
        icaltimetype time = icalproperty_get_rdate(p).time;
        // Whole-day dates and entries without a date-time are skipped, since a reminder needs a
        // time of day.
        if (icaltime_is_null_time(time) || time.is_date)
            continue;
        if (!time.zone && !icaltime_is_utc(time))
            time = icaltime_set_timezone(&time, start.zone);
        consider(MomentOf(time));
    }
    return next;
}

// The picture an export of this program named; the first one otherwise.
int IconOf(icalcomponent* item)
{
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        // An unknown name gives 0 through NameToIcon, as does an item without this property.
        if (qstrcmp(icalproperty_get_x_name(p), CalendarIconProperty) == 0)
            return NameToIcon(QString::fromUtf8(icalproperty_get_x(p)));
    }
    return 0;
}

// The summary as the reminder's message, as the editor gives it: at most its lines, joined with CR LF.
QString MessageOf(icalcomponent* item)
{
    const char* summary = icalcomponent_get_summary(item);
    // A missing summary reads as empty and yields an empty message.
    QStringList lines = QString::fromUtf8(summary ? summary : "").split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Trailing blank lines are dropped before the cut, so they do not use up the editor's lines.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(0, TAddRemind::MaxLines).join(QStringLiteral("\r\n"));
}

void SetWallTime(TReminderForm& form, const QDateTime& local)
{
    form.DateText = DateToText(local.date());
    form.TimeText = TimeToText(local.time());
    form.StartDate = form.DateText;
}

// The local wall-clock time of a moment, tagged UTC as the program's due rule compares it.
QDateTime LocalWall(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // Seconds are dropped. Example: 08:00:30 UTC in a local zone two hours ahead becomes 10:00,
    // tagged UTC.
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()), Qt::UTC);
}

void ImportItem(icalcomponent* item, const QDateTime& now, TCalendarImport& result)
{
    const icaltimetype start = ItemTime(item);
    // Whole-day items, and times that libical gives as null or invalid, count as skipped.
    if (icaltime_is_null_time(start) || start.is_date || !icaltime_is_valid_time(start)) {
        ++result.Skipped;
        return;
    }
    TReminderForm form;
    form.MessageText = MessageOf(item);
    form.Icon = IconOf(item);
    // now is already local; its fields are tagged UTC to match LocalWall and the due rule.
    const QDateTime wallNow(now.date(), now.time(), Qt::UTC);
    const int rules = CountOf(item, ICAL_RRULE_PROPERTY);
    // The item keeps its repetition only with exactly one RRULE and no added or excluded dates.
    const bool onlyRule
        = rules == 1 && CountOf(item, ICAL_RDATE_PROPERTY) == 0 && CountOf(item, ICAL_EXDATE_PROPERTY) == 0;
    // Set before ExpressRule, which reads DateText and copies it into StartDate.
    SetWallTime(form, LocalWall(MomentOf(start)));
    if (onlyRule) {
        const icalrecurrencetype rule
            = icalproperty_get_rrule(icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY));
        if (ExpressRule(rule, TextToDate(form.DateText), form)) {
            // A repetition whose start has already passed is moved on to its next occurrence after
            // now.
            if (form.DueWallTime() <= wallNow)
                form.MoveToNextOccurrence(wallNow);
            result.Reminders.append(form);
            return;
        }
    }
    // NextOccurrence compares in UTC; the result is written back as local wall time.
    const std::optional<QDateTime> next = NextOccurrence(item, start, now.toUTC());
    if (!next) {
        ++result.Skipped;
        return;
    }
    SetWallTime(form, LocalWall(*next));
    result.Reminders.append(form);
    // Only items that had a repetition are reported, so a plain future event, or one with only
    // EXDATE lines, is not named.
    if (rules > 0 || CountOf(item, ICAL_RDATE_PROPERTY) > 0)
        result.MadeOneTime.append(ElidedLine(form.MessageText.section(QStringLiteral("\r\n"), 0, 0)));
}

void ImportCalendar(icalcomponent* calendar, const QDateTime& now, TCalendarImport& result)
{
    // Within each calendar, events come before to-dos in the result.
    for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        for (icalcomponent* item = icalcomponent_get_first_component(calendar, kind); item;
             item = icalcomponent_get_next_component(calendar, kind))
            ImportItem(item, now, result);
    }
}

[[noreturn]] void NotCalendar()
{
    throw EConvertError(QStringLiteral("Plik nie jest prawidłowym plikiem kalendarza (iCalendar)"));
}
}

TCalendarImport ReadCalendarText(const QByteArray& text, const QDateTime& now)
{
    // A quick check before parsing: text without this marker is refused at once.
    if (!text.contains("BEGIN:VCALENDAR"))
        NotCalendar();
    // libical then reports errors instead of aborting the program.
    icalerror_set_errors_are_fatal(0);
    // TComponent frees the parsed tree when root goes out of scope, after its items have been
    // copied into forms.
    const TComponent root(icalparser_parse_string(text.constData()));
    if (!root)
        NotCalendar();
    TCalendarImport result;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        ImportCalendar(root.get(), now, result);
        return result;
    }
    // A root that is not itself a calendar, such as one holding several, is searched for calendars
    // inside; finding none makes the text no calendar.
    bool any = false;
    for (icalcomponent* calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); calendar;
         calendar = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
        ImportCalendar(calendar, now, result);
        any = true;
    }
    if (!any)
        NotCalendar();
    return result;
}

QString CalendarImportReport(const TCalendarImport& result)
{
    QString report = QStringLiteral("zaimportowano %1").arg(result.Reminders.size());
    if (!result.MadeOneTime.isEmpty()) {
        // The count covers every one-time item; only the first ten are named, then an ellipsis
        // when there are more.
        QStringList names = result.MadeOneTime.mid(0, namesReported);
        if (result.MadeOneTime.size() > namesReported)
            names.append(QStringLiteral("\u2026"));
        report += QStringLiteral(", %1 jako jednorazowe: %2")
                      .arg(result.MadeOneTime.size())
                      .arg(names.join(QStringLiteral(", ")));
    }
    if (result.Skipped > 0)
        report += QStringLiteral("; pominięto %1 (bez godziny lub już minione)").arg(result.Skipped);
    return report;
}

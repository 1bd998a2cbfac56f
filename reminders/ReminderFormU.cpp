/*
 * Reads, checks, describes and advances a reminder's stored form. ReadReminderText takes the
 * file's lines in order into the text fields, and ReminderFileText writes them back in the same
 * order joined with CR LF. The repeat numbers stay text in the struct and are parsed by
 * NumberValue or MonthDayValue at each use. So RepeatsByInterval, RepeatsMonthly, IsRepeating,
 * Description and MoveToNextOccurrence all throw EConvertError when a field holds bad text. Due
 * and current times are compared as wall-clock values tagged UTC.
 */
#include "reminders/ReminderFormU.h"

#include "base/ErrorU.h"
#include "reminders/NextOccurrenceU.h"
#include "reminders/RemindDialogIcons.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/TaskU.h"

#include <QRegularExpression>

namespace {
// Description cuts the message at this many UTF-16 code units, not characters.
constexpr int descriptionLength = 40;
// MonthDayValue rejects days above this; 0 passes and means no monthly repetition.
constexpr int lastMonthDay = 31;
const QString crlf = QStringLiteral("\r\n");

// Numbers as the editor writes them: one to three digits, nothing else.
int NumberValue(const QString& text)
{
    // Anchored at both ends, so a sign, a space or a fourth digit fails: "007" gives 7 and "1000"
    // throws. The pattern is static, so it is compiled once.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest liczbą powtarzania przypomnienia").arg(text));
    // Cannot fail after the match, and the result is at most 999.
    return text.toInt();
}

int MonthDayValue(const QString& text)
{
    // The digit check comes first, so "abc" is reported as a bad number rather than a bad day.
    const int day = NumberValue(text);
    if (day > lastMonthDay)
        throw EConvertError(QStringLiteral("\u201E%1\u201D nie jest dniem miesiąca").arg(text));
    return day;
}
}

bool TReminderForm::RepeatsByInterval() const
{
    // Short-circuits: RepeatHours is parsed only when RepeatDays is 0. Both "0" gives false.
    return NumberValue(RepeatDays) > 0 || NumberValue(RepeatHours) > 0;
}

bool TReminderForm::RepeatsMonthly() const
{
    // The interval is checked first. With days "1" and day of month "15", this returns false and
    // MonthDay is never parsed.
    return !RepeatsByInterval() && MonthDayValue(MonthDay) > 0;
}

QString TReminderForm::Description() const
{
    QString description = IsRepeating() ? QStringLiteral("Cykliczne | ") : QString();
    description += IconCaption(Icon);
    if (MessageText.isEmpty())
        return description;
    description += QStringLiteral(" | Fragment: ");
    // size() counts UTF-16 code units, the same unit as descriptionLength.
    if (MessageText.size() <= descriptionLength)
        return description + MessageText;
    // Never half of a character that takes two code units.
    const qsizetype cut
        = MessageText[descriptionLength - 1].isHighSurrogate() ? descriptionLength - 1 : descriptionLength;
    return description + MessageText.left(cut) + QStringLiteral("...");
}

QDateTime TReminderForm::DueWallTime() const
{
    try {
        // TextToDate and TextToTime signal unreadable text with EConvertError, which the catch
        // turns into an invalid QDateTime.
        return QDateTime(TextToDate(DateText), TextToTime(TimeText), Qt::UTC);
    } catch (const EConvertError&) {
        return {};
    }
}

QString TReminderForm::LateNote(const QDateTime& now) const
{
    // Wall-clock seconds, read as if in UTC, so a clock change between the two does not count as lateness.
    const QDateTime due = DueWallTime();
    const QDateTime wallNow(now.date(), now.time(), Qt::UTC);
    // secsTo is positive when wallNow is later. Due 10:00 with now 10:01:30 gives 90 > 60 and a
    // note; exactly 60 seconds late gives none.
    if (!due.isValid() || due.secsTo(wallNow) <= 60)
        return {};
    return QStringLiteral("(zaplanowane na %1 %2)").arg(DateText, TimeText);
}

void TReminderForm::MoveToNextOccurrence(const QDateTime& now)
{
    const TWallTime current {now.date(), now.time()};
    if (RepeatsByInterval()) {
        // Every parse happens before the first assignment, so a throw leaves DateText and TimeText
        // as they were.
        const TWallTime next = NextByInterval({TextToDate(DateText), TextToTime(TimeText)}, NumberValue(RepeatDays),
                                              NumberValue(RepeatHours), current);
        DateText = DateToText(next.date);
        TimeText = TimeToText(next.time);
    } else if (RepeatsMonthly()) {
        // Only the date moves; TimeText keeps the reminder's time. A reminder that does not repeat
        // falls through unchanged.
        DateText = DateToText(NextByMonthDay(TextToDate(StartDate), MonthDayValue(MonthDay), current.date));
    }
}

TReminderForm ReadReminderText(const QString& text)
{
    TReminderForm form;
    QString rest = text, line;
    // The tag line is read into line and dropped without being compared with TypeTag.
    TTask::TakeLine(rest, line); // the type tag
    // This order must match the order ReminderFileText writes in.
    QString* const fields[]
        = {&form.DateText, &form.TimeText, &form.RepeatDays, &form.RepeatHours, &form.MonthDay, &form.StartDate};
    for (QString* field : fields)
        TTask::TakeLine(rest, *field);
    // The icon line is the last fixed line: a file that ends right after it, without a line end, has no message.
    TTask::TakeWholeLine(rest, line);
    form.Icon = NameToIcon(line);
    // The rest is taken verbatim as the message, including its trailing CR LF.
    form.MessageText = rest;
    // These three results are discarded; the calls exist only to throw on bad text.
    NumberValue(form.RepeatDays);
    NumberValue(form.RepeatHours);
    MonthDayValue(form.MonthDay);
    // An empty start-date line gets DateText, so the monthly search starts in the due month.
    if (form.StartDate.isEmpty())
        form.StartDate = form.DateText;
    return form;
}

QString ReminderFileText(const TReminderForm& form)
{
    // Same field order as ReadReminderText. The message is appended after one more CR LF, so an
    // empty message leaves the text ending in the icon name plus CR LF.
    return QStringList {TReminderForm::TypeTag, form.DateText, form.TimeText,  form.RepeatDays,
                        form.RepeatHours,       form.MonthDay, form.StartDate, IconToName(form.Icon)}
               .join(crlf)
        + crlf + form.MessageText;
}

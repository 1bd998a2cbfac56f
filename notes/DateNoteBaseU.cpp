/*
 * Converts a date note between its stored text and its fields. ReadStoredText peels the header and
 * five single lines off the front in stored order and leaves the rest as the text. SetAlarm puts
 * the alarm into the task's DateText and TimeText and derives Fired. GetFileText writes the fields
 * back in the same order, and the description and captions are built from the same fields.
 */
#include "notes/DateNoteBaseU.h"

#include "notes/NoteColorsU.h"
#include "tasks/DateTimeTextU.h"

namespace {
constexpr int descriptionLength = 20;
const QString crlf = QStringLiteral("\r\n");
}

TDateNoteBase::TDateNoteBase() : TNote(QString(), QString(), true) { }

void TDateNoteBase::ReadStoredText(const QString& text)
{
    QString payload = text, alarmDate, alarmTime, alarmOn;
    // Each read removes what it consumed from payload, so the order of these calls must match the
    // order GetFileText writes.
    ReadHeader(payload);
    TakeWholeLine(payload, alarmDate);
    TakeWholeLine(payload, alarmTime);
    TakeWholeLine(payload, alarmOn);
    TDateNoteInfo info;
    info.AlarmOn = TextToBool(alarmOn);
    TakeWholeLine(payload, info.DeadlineDate);
    TakeWholeLine(payload, info.DeadlineTime);
    // Whatever remains, line breaks included, is the note text.
    Text = payload;
    SetAlarm(alarmDate, alarmTime, info);
}

QString TDateNoteBase::DescribeStoredText(const QString& text)
{
    // A minimal subclass that supplies Edit, so the base can be made solely to be read, with no
    // window.
    struct TStored final : TDateNoteBase
    {
        void Edit() override { }
    } note;
    note.ReadStoredText(text);
    (void)TextToColor(note.ColorText);
    return note.GetDescription();
}

void TDateNoteBase::SetAlarm(const QString& alarmDate, const QString& alarmTime, const TDateNoteInfo& info)
{
    Info = info;
    DateText = alarmDate;
    TimeText = alarmTime;
    // With the alarm off, the note counts as already fired, so the watcher has nothing to ring.
    Fired = !Info.AlarmOn;
}

void TDateNoteBase::SwitchAlarmOff()
{
    // The base task's Execute runs first; then the alarm's date and time are cleared, matching the
    // empty lines stored while the alarm is off.
    TTask::Execute();
    Info.AlarmOn = false;
    DateText.clear();
    TimeText.clear();
}

QString TDateNoteBase::GetDescription() const
{
    QString description = QStringLiteral("Termin: ") + Info.DeadlineDate + QLatin1Char(' ') + Info.DeadlineTime;
    if (Info.AlarmOn)
        description += QStringLiteral(" | Alarm: ") + DateText + QLatin1Char(' ') + TimeText;
    return description + QStringLiteral(" | Fragment: ") + TextFragment(Text, descriptionLength);
}

QString TDateNoteBase::GetFileText() const
{
    const QString alarm = DateText + crlf + TimeText + crlf + BoolToText(Info.AlarmOn);
    const QString deadline = Info.DeadlineDate + crlf + Info.DeadlineTime;
    // The text comes last with no trailing CR LF, so ReadStoredText can take the remainder as it
    // stands.
    return HeaderText(TypeTag) + crlf + alarm + crlf + deadline + crlf + Text;
}

QString TDateNoteBase::DeadlineCaption() const
{
    return QStringLiteral("Termin: ") + Info.DeadlineDate + QStringLiteral(" godz.: ") + Info.DeadlineTime;
}

QString TDateNoteBase::AlarmCaption() const
{
    if (!Info.AlarmOn)
        return QStringLiteral("Alarm: wyłączony");
    return QStringLiteral("Alarm: ") + DateText + QStringLiteral(" godz.: ") + TimeText;
}

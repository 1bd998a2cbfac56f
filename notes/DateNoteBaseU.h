#pragma once
// A date note without its window: the text, the deadline and the alarm, with its stored form, its description
// and the captions its window shows. The alarm's date and time are the task's DateText and TimeText, and
// Fired is the opposite of the alarm switch, so the watcher rings a note with a pending alarm once.
//
// Stored form: the type tag, the note header (Left, Top, Width, Height, ColorText), the alarm date and time
// (empty while the alarm is off), the alarm switch ("-1" or "0"), the deadline date and time, then the text
// with its own line breaks as CR LF; nothing follows the text.

#include "notes/DateNoteRecU.h"
#include "notes/NoteU.h"

class TDateNoteBase : public TNote
{
public:
    static inline const QString TypeTag = QStringLiteral("Notatka z terminem");

    // "Termin: " and the deadline, " | Alarm: " and the alarm while it is on, " | Fragment: " and the first
    // 20 characters of the text.
    QString GetDescription() const override;
    QString GetFileText() const override;
    // The description of a stored date note, read without a window (for the bin's list). Throws EConvertError
    // where loading the note would fail: a damaged number, switch or colour.
    static QString DescribeStoredText(const QString& text);

    // "Termin: 21.10.2011 godz.: 12:00"
    QString DeadlineCaption() const;
    // "Alarm: 20.10.2011 godz.: 21:00", or "Alarm: wyłączony"
    QString AlarmCaption() const;

    TDateNoteInfo Info;

protected:
    TDateNoteBase();

    // Reads the whole stored text. Throws EConvertError on a damaged header number or alarm switch; the
    // alarm's date and time are kept as stored and checked only by the due rule.
    void ReadStoredText(const QString& text);
    // Takes the alarm's date, time and switch; Fired follows the switch.
    void SetAlarm(const QString& alarmDate, const QString& alarmTime, const TDateNoteInfo& info);
    // The alarm has rung: it is off for good, and the note waits for nothing.
    void SwitchAlarmOff();
};

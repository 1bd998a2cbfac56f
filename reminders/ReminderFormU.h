#pragma once
// A reminder's stored form, without its windows: what its file holds, how it reads and writes, how it
// describes itself in the task list and where it goes when it repeats.
//
// The file, after the type tag "Przypomnienie": the date "dd.mm.yyyy", the time "hh:mm", the days and the
// hours of the repeat interval, the day of the month for monthly repetition (each as decimal text, "0" when
// not set), the start date of the monthly search, the icon's picture name, then the message, which takes the
// rest of the file with its own CR LF line ends.

#include <QDateTime>
#include <QString>

struct TReminderForm
{
    static inline const QString TypeTag = QStringLiteral("Przypomnienie");

    QString DateText;
    QString TimeText;
    QString MessageText; // the editor's lines, each followed by CR LF; may be empty
    int Icon = 0;
    QString RepeatDays = QStringLiteral("0");
    QString RepeatHours = QStringLiteral("0");
    QString MonthDay = QStringLiteral("0");
    QString StartDate; // the monthly search starts in its month

    // Repeats every RepeatDays days and RepeatHours hours; an interval of no time at all does not repeat.
    bool RepeatsByInterval() const;
    // Repeats monthly on MonthDay; the interval wins when a file holds both.
    bool RepeatsMonthly() const;
    bool IsRepeating() const { return RepeatsByInterval() || RepeatsMonthly(); }

    // The "Informacje" text of the task list: "Cykliczne | " when repeating, the icon's caption, and the first
    // 40 characters of the message after " | Fragment: ", with "..." when there are more.
    QString Description() const;

    // The due date and time as read on the wall clock, tagged UTC so that no change of daylight saving
    // time moves it; invalid when the date or time does not read.
    QDateTime DueWallTime() const;

    // "(zaplanowane na dd.mm.yyyy hh:mm)" when now is more than a minute past the due time, else empty (also
    // when the date or time does not read).
    QString LateNote(const QDateTime& now) const;

    // Moves DateText and TimeText to the next occurrence that is not yet due at now. Throws EConvertError
    // when the date, the time or the start date does not read; nothing changes then.
    void MoveToNextOccurrence(const QDateTime& now);
};

// Reads a reminder from its stored text (the type tag, then every further line, joined with CR LF). Throws
// EConvertError when a number is not one to three plain digits or the day of the month is above 31, so a
// damaged file never becomes a reminder that repeats without end. A missing start date becomes the date;
// an unknown picture name gives the first icon.
TReminderForm ReadReminderText(const QString& text);

// The stored text without the final line end: the tag, the seven lines, then the message as it is.
QString ReminderFileText(const TReminderForm& form);

#pragma once
// What a system action keeps: its kind and the program's path beside the due date and time, with its stored
// form, its description and the rule that tells a session action missed while the computer was away.
// Stored form: the type tag, DateText, TimeText, the kind as a decimal number, then the path (the rest of the
// file, one line, possibly empty).

#include "sysactions/SysActionTypeU.h"
#include "tasks/TaskU.h"

class TSysActionData : public TTask
{
public:
    static inline const QString TypeTag = QStringLiteral("Akcja systemowa");

    // The kind's caption; for starting and closing a program followed by ": " and the path's file name.
    QString GetDescription() const override;
    QString GetFileText() const override;
    // The description of a stored action, read without its windows (for the bin's list). Throws
    // EConvertError where loading the action would fail.
    static QString DescribeStoredText(const QString& text);

    // Found due more than five whole minutes after its date and time: the computer was off or asleep then.
    // Throws EConvertError when the date or time does not read.
    bool IsLate() const;

    int Kind = skShutdown;
    QString Path;

protected:
    TSysActionData(const QString& dateText, const QString& timeText, int kind, const QString& path);

    // Fills the action from its stored text. Throws EConvertError on a kind that is not a number from 0 to 4.
    void ReadStoredText(const QString& text);
};

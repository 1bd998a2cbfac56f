/*
 * Two tables keyed by the same type tags. One maps each tag to the factory that rebuilds a task
 * from its stored text. The other maps each tag to the describer used by the bin's list. Reminders
 * are described through ReadReminderText rather than a static method of their class.
 */
#include "app/TaskKindsU.h"

#include "notes/CheckNoteU.h"
#include "notes/DateNoteU.h"
#include "notes/TextNoteU.h"
#include "reminders/RemindDlgU.h"
#include "sysactions/SysActionU.h"

// A new hash is built on every call, and TTaskMgr::TypeColumnWidth measures its keys each time it
// runs.
QHash<QString, TTaskFactory> TaskKinds()
{
    // clang-format off
    return {
        {TTextNote::TypeTag, &TTextNote::CreateFromText},
        {TDateNote::TypeTag, &TDateNote::CreateFromText},
        {TCheckNote::TypeTag, &TCheckNote::CreateFromText},
        {TSysAction::TypeTag, &TSysAction::CreateFromText},
        {TRemindDlg::TypeTag, &TRemindDlg::CreateFromText},
    };
    // clang-format on
}

QHash<QString, TTaskDescriber> TaskDescribers()
{
    // clang-format off
    return {
        {TTextNote::TypeTag, &TTextNote::DescribeStoredText},
        {TDateNote::TypeTag, &TDateNote::DescribeStoredText},
        {TCheckNote::TypeTag, &TCheckNote::DescribeStoredText},
        {TSysAction::TypeTag, &TSysAction::DescribeStoredText},
        {TRemindDlg::TypeTag, [](const QString& text) { return ReadReminderText(text).Description(); }},
    };
    // clang-format on
}

/*
 * Carries reminders and date notes to and from iCalendar files. Export collects the tasks that are
 * neither finished nor discarded and gives up with a message if none exist. It then asks for a
 * file and builds the text with the system time zone and the current time before saving it. Import
 * asks for a file, reads it with a byte cap and parses it. It adds each reminder found to the list
 * and shows the parser's report. Failures to build, save, read or parse are shown as warnings and
 * change nothing.
 */
#include "app/CalendarTransferU.h"

#include "notes/DateNoteBaseU.h"
#include "reminders/CalendarExportU.h"
#include "reminders/CalendarImportU.h"
#include "reminders/RemindDlgU.h"
#include "system/ClockU.h"
#include "system/MessagesU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QDir>
#include <QFileDialog>
#include <QTimeZone>

namespace {
const QString caption = QStringLiteral("Stickora");

// Qt's own dialog, which looks the same on every desktop and stays above the program's windows.
QString AskForFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title, QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setAcceptMode(mode);
    // Saving accepts a name that does not exist yet, while opening requires an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Kalendarz iCalendar (*.ics)"), QStringLiteral("Wszystkie pliki (*)")});
    // A name typed without a suffix gets ".ics" added.
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(QStringLiteral("stickora.ics"));
    // A cancelled dialog, or one accepted with no file, yields an empty string, which both callers
    // take as cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
}

void ExportToCalendar(QWidget* parent, const TTaskList& tasks)
{
    QList<TReminderForm> reminders;
    QList<TCalendarToDo> toDos;
    for (int n = 0; n < tasks.Count(); ++n) {
        const TTask* task = tasks.Task(n);
        // Finished and discarded tasks are left out of the export.
        if (task->Finished || task->Discarded)
            continue;
        // The reminder test comes first, so a task that casts to both types is exported as a
        // reminder.
        if (const auto* reminder = dynamic_cast<const TRemindDlg*>(task))
            reminders.append(reminder->Form());
        else if (const auto* note = dynamic_cast<const TDateNoteBase*>(task))
            toDos.append({note->Text, note->Info, note->DateText, note->TimeText});
    }
    // The user is told before any file dialog opens, so nothing is asked for when there is nothing
    // to write.
    if (reminders.isEmpty() && toDos.isEmpty()) {
        ShowMessage(QStringLiteral("Nie ma przypomnień ani notatek z terminem do wyeksportowania."), caption,
                    TMsgIcon::Information);
        return;
    }
    const QString path = AskForFile(parent, QStringLiteral("Eksportuj do kalendarza"), QFileDialog::AcceptSave);
    if (path.isEmpty())
        return;
    try {
        // Times are written with the system's time-zone id, and the current time comes from
        // Clock().
        const TCalendarExport exported
            = CalendarExportText(reminders, toDos, QTimeZone::systemTimeZoneId(), Clock().Now());
        SaveStoredBytes(path, exported.Text);
        ShowMessage(QStringLiteral("Wyeksportowano do kalendarza zadań: %1.").arg(exported.Written), caption,
                    TMsgIcon::Information);
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Nie udało się wyeksportować do kalendarza: ") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Warning);
    }
}

void ImportFromCalendar(QWidget* parent, TTaskList& tasks)
{
    const QString path = AskForFile(parent, QStringLiteral("Importuj z kalendarza"), QFileDialog::AcceptOpen);
    if (path.isEmpty())
        return;
    TCalendarImport imported;
    try {
        // The file is read with a limit of MaxCalendarFileBytes. A read or parse failure leaves
        // the list untouched because nothing has been added yet.
        imported = ReadCalendarText(ReadStoredBytes(path, MaxCalendarFileBytes), Clock().Now());
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Nie udało się zaimportować z kalendarza: ") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Warning);
        return;
    }
    // Only the imported reminders become tasks, each under TRemindDlg's type tag; the report
    // covers the rest of what was read.
    for (const TReminderForm& form : std::as_const(imported.Reminders))
        tasks.AddTask(TRemindDlg::TypeTag, std::make_unique<TRemindDlg>(form));
    ShowMessage(CalendarImportReport(imported), caption, TMsgIcon::Information);
}

/*
 * Builds the reminder task on TReminderForm: the form holds the values, SetForm keeps the task's
 * DateText and TimeText in step with it, Execute shows the pop-up, and PopupClosed chooses between
 * finishing and rescheduling.
 */
#include "reminders/RemindDlgU.h"

#include "base/ErrorU.h"
#include "reminders/AddRemindU.h"
#include "reminders/VisualDialogU.h"
#include "system/ClockU.h"
#include "tasks/TaskListU.h"

TRemindDlg::TRemindDlg(const TReminderForm& form)
    : TTask(form.DateText, form.TimeText, false), Popup(std::make_unique<TVisualDialog>()), form_(form)
{
}

TRemindDlg::~TRemindDlg() = default;

std::unique_ptr<TTask> TRemindDlg::CreateFromText(const QString& text)
{
    return std::make_unique<TRemindDlg>(ReadReminderText(text));
}

void TRemindDlg::SetForm(const TReminderForm& form)
{
    form_ = form;
    DateText = form.DateText;
    TimeText = form.TimeText;
}

QString TRemindDlg::GetDescription() const
{
    // While the snooze timer runs, the return time is shown, with its date only when that is not
    // today by the program's clock.
    if (!Popup->tSnooze.isActive())
        return form_.Description();
    const QDateTime back = Popup->SnoozedUntil;
    const QString when = back.date() == Clock().Now().date() ? back.toString(QStringLiteral("hh:mm"))
                                                             : back.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return QStringLiteral("Odłożone do %1 | ").arg(when) + form_.Description();
}

QString TRemindDlg::GetFileText() const
{
    return ReminderFileText(form_);
}

TAddRemind& TRemindDlg::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddRemind>();
    return *editor_;
}

void TRemindDlg::Edit()
{
    // A cancelled edit gives no value, and the current form is kept.
    TReminderForm form = Editor().EditReminder(form_).value_or(form_);
    // The monthly search starts from the (new) date, whether the user saved or not.
    form.StartDate = form.DateText;
    SetForm(form);
}

void TRemindDlg::Execute()
{
    TTask::Execute();
    Popup->ShowReminder(form_.MessageText, this, form_.Icon);
}

bool TRemindDlg::IsAhead() const
{
    try {
        // A date or time that does not read counts as not ahead, so a damaged one-time reminder is
        // finished when its pop-up closes.
        return !IsDue(*this);
    } catch (const EConvertError&) {
        return false;
    }
}

void TRemindDlg::PopupClosed()
{
    TReminderForm form = form_;
    if (!form.IsRepeating() && !IsAhead()) {
        Finish();
        return;
    }
    try {
        // The move works on a copy, so a failure leaves form_ as it was.
        form.MoveToNextOccurrence(Clock().Now());
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
        return;
    }
    SetForm(form);
    // Clearing Fired lets the reminder go off again at its new time.
    Fired = false;
    Update(false);
}

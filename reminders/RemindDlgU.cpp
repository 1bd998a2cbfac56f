#include "reminders/RemindDlgU.h"

#include "base/ErrorU.h"
#include "reminders/AddRemindU.h"
#include "reminders/VisualDialogU.h"
#include "system/ClockU.h"
#include "tasks/TaskListU.h"

TRemindDlg::TRemindDlg(const QString& dateText, const QString& timeText, const QString& messageText, int icon,
                       const QString& repeatDays, const QString& repeatHours, const QString& monthDay,
                       const QString& startDate)
    : TTask(dateText, timeText, false), MessageText(messageText), Icon(icon), Popup(std::make_unique<TVisualDialog>()),
      RepeatDays(repeatDays), RepeatHours(repeatHours), MonthDay(monthDay), StartDate(startDate)
{
}

TRemindDlg::~TRemindDlg() = default;

std::unique_ptr<TTask> TRemindDlg::CreateFromText(const QString& text)
{
    const TReminderForm form = ReadReminderText(text);
    return std::make_unique<TRemindDlg>(form.DateText, form.TimeText, form.MessageText, form.Icon, form.RepeatDays,
                                        form.RepeatHours, form.MonthDay, form.StartDate);
}

TReminderForm TRemindDlg::Form() const
{
    TReminderForm form;
    form.DateText = DateText;
    form.TimeText = TimeText;
    form.MessageText = MessageText;
    form.Icon = Icon;
    form.RepeatDays = RepeatDays;
    form.RepeatHours = RepeatHours;
    form.MonthDay = MonthDay;
    form.StartDate = StartDate;
    return form;
}

QString TRemindDlg::GetDescription() const
{
    if (!Popup->tSnooze.isActive())
        return Form().Description();
    const QDateTime back = Popup->SnoozedUntil;
    const QString when = back.date() == Clock().Now().date() ? back.toString(QStringLiteral("hh:mm"))
                                                              : back.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return QStringLiteral("Odłożone do %1 | ").arg(when) + Form().Description();
}

QString TRemindDlg::GetFileText() const
{
    return ReminderFileText(Form());
}

TAddRemind& TRemindDlg::Editor()
{
    if (!editor_)
        editor_ = std::make_unique<TAddRemind>();
    return *editor_;
}

void TRemindDlg::Edit()
{
    Editor().EditReminder(DateText, TimeText, MessageText, Icon, RepeatDays, RepeatHours, MonthDay);
    StartDate = DateText;
}

void TRemindDlg::Execute()
{
    TTask::Execute();
    Popup->ShowReminder(MessageText, this, Icon);
}

bool TRemindDlg::IsAhead() const
{
    try {
        return !IsDue(*this);
    } catch (const EConvertError&) {
        return false;
    }
}

void TRemindDlg::PopupClosed()
{
    TReminderForm form = Form();
    if (!form.IsRepeating() && !IsAhead()) {
        Finish();
        return;
    }
    try {
        form.MoveToNextOccurrence(Clock().Now());
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
        return;
    }
    DateText = form.DateText;
    TimeText = form.TimeText;
    Fired = false;
    Update(false);
}

#pragma once
// The reminder: a task that pops up its own window with an icon, a message and a sound when it falls due,
// once or repeatedly (every N days and M hours, or monthly on day D). Closing the pop-up finishes a one-time
// reminder and moves a repeating one to its next occurrence. The stored form is TReminderForm's.

#include "reminders/ReminderFormU.h"
#include "tasks/TaskU.h"

#include <memory>

class TAddRemind;
class TVisualDialog;

class TRemindDlg final : public TTask
{
public:
    static inline const QString TypeTag = TReminderForm::TypeTag;

    // A reminder of the given values, due at the form's date and time.
    explicit TRemindDlg(const TReminderForm& form);
    // A reminder from its stored text. Throws EConvertError on a damaged number (see ReadReminderText).
    static std::unique_ptr<TTask> CreateFromText(const QString& text);
    ~TRemindDlg() override;

    // The stored form's description; while the pop-up is put off, after "Odłożone do hh:mm | " (with the
    // date when it comes back on another day).
    QString GetDescription() const override;
    QString GetFileText() const override;
    // Runs the reminder's editor on its values; the monthly search then starts from the (new) date.
    void Edit() override;
    // Marks it fired and shows the pop-up with its sound.
    void Execute() override;

    // The pop-up was dismissed: a one-time reminder is finished and left to the collector; a repeating one
    // moves to its next occurrence, can fire again and is stored. A one-time reminder whose time is still
    // ahead (carried out by hand early, or moved to a later time while its pop-up was up) waits for that
    // time instead of being deleted. When the next occurrence cannot be worked out (a damaged date or
    // time), the error is shown once and the reminder stays as it was.
    void PopupClosed();

    // The reminder's stored values. Its date and time are the task's DateText and TimeText: both change only
    // through SetForm.
    const TReminderForm& Form() const { return form_; }
    void SetForm(const TReminderForm& form);
    bool IsRepeating() const { return form_.IsRepeating(); }

    // The reminder's editor, made when it is first needed and kept for the reminder's life.
    TAddRemind& Editor();

    std::unique_ptr<TVisualDialog> Popup;

private:
    // Its date and time read and lie after now.
    bool IsAhead() const;

    TReminderForm form_;
    std::unique_ptr<TAddRemind> editor_;
};

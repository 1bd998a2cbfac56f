#pragma once
// The modal editor of a reminder: its message (at most eight lines), icon, date and time, and its
// repetition, every N days and M hours or monthly on day D. It makes new reminders (NewReminder) and edits
// existing ones (EditReminder).

#include "reminders/ReminderFormU.h"
#include "windowkit/TaskEditorU.h"

#include <memory>
#include <optional>

class QComboBox;
class TRemindDlg;
class TDatePicker;
class TEwCheckBox;
class TTimeField;

class TAddRemind : public TTaskEditor
{
    Q_OBJECT

public:
    explicit TAddRemind(QWidget* parent = nullptr);

    // Shows the editor empty, proposing the date and time one hour from now; on save makes the reminder for
    // the caller to list. Nothing when the editor was closed.
    std::unique_ptr<TRemindDlg> NewReminder();
    // Shows the editor on a reminder's values; returns what the user saved (with the start date of the monthly
    // search at the date), nothing when the editor was closed.
    std::optional<TReminderForm> EditReminder(const TReminderForm& form);

    static constexpr int MaxLines = 8;

    QLabel* Label1;
    QPlainTextEdit* mText;
    QLabel* Label2;
    QComboBox* cbIcon;
    QLabel* Label4;
    TDatePicker* dtTermin;
    QLabel* Label5;
    TTimeField* edtTerminGodz;
    TEwCheckBox* cbRepeat;
    QLineEdit* edtDni;
    QLabel* lblDni;
    QLineEdit* edtGodzin;
    QLabel* lblGodziny;
    TEwCheckBox* cbRepeatM;
    QLineEdit* edtDzienM;
    QLabel* Label9;

    // The label forms after the number of days and of hours; an empty text keeps the label as it is.
    static QString DaysLabel(const QString& days);
    static QString HoursLabel(const QString& hours);

protected:
    void btnSaveClick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cbRepeatClick();
    void cbRepeatMClick();
    void edtDniChange();
    void edtGodzinChange();
    void mTextChange();
    QLineEdit* AddNumberField(const QRect& place, int maxLength);
    // Sets every input control from the values given.
    void Fill(const TReminderForm& form);
    // The values of the input controls; the monthly search starts at the date.
    TReminderForm Values() const;
    QString DaysText() const;
    QString HoursText() const;
    QString MonthDayText() const;
};

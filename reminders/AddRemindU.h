#pragma once
// The modal editor of a reminder: its message (at most eight lines), icon, date and time, and its
// repetition, every N days and M hours or monthly on day D. It makes new reminders (NewReminder) and edits
// existing ones (EditReminder).

#include "windowkit/TaskEditorU.h"

#include <memory>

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
    // Shows the editor on a reminder's values and writes them back only when the user saved.
    void EditReminder(QString& dateText, QString& timeText, QString& messageText, int& icon, QString& repeatDays,
                      QString& repeatHours, QString& monthDay);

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
    void Fill(const QString& dateText, const QString& timeText, const QString& messageText, int icon,
              const QString& repeatDays, const QString& repeatHours, const QString& monthDay);
    QString DaysText() const;
    QString HoursText() const;
    QString MonthDayText() const;
};

#pragma once
// The pop-up of a due reminder: a small frameless panel above every window with the reminder's icon, its
// message and a sound. "Zamknij" dismisses it and lets the reminder finish or move on; "Odłóż" hides it and
// brings it back, with its sound, after the time chosen beside it, changing nothing on disk. Nothing else
// dismisses it: a close request from the window system (a session that ends) is refused.

#include "windowkit/FramedWindowU.h"

#include <QDateTime>
#include <QTimer>

class QComboBox;
class QLabel;
class QScrollArea;
class TImgButton;
class TOnTop;
class TRemindDlg;

class TVisualDialog final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TVisualDialog)

public:
    TVisualDialog();
    ~TVisualDialog() override;

    // Fills the window for the reminder and shows it above every window, with the alert sound; pop-ups shown
    // together (several reminders due at once) stand side by side and share one sound. A reminder more than a minute
    // late says when it was due.
    void ShowReminder(const QString& text, TRemindDlg* reminder, int icon);

    // The choices of cbSnooze, in minutes.
    static const QList<int>& SnoozeMinutes();

    QLabel* Background;
    QLabel* imgIcon;
    QLabel* Label1;
    // The message, in a scroll area that scrolls only when the message is taller than the pop-up can grow.
    QScrollArea* sbText;
    QLabel* lblText;
    QLabel* lblLate;
    QComboBox* cbSnooze;
    TImgButton* btnSnooze;
    TImgButton* btnClose;
    // Ticks every second while the pop-up is put off, until the wall clock reaches the end of the snooze:
    // a suspended computer or a changed clock brings it back as soon as that time has come.
    QTimer tSnooze;
    QDateTime SnoozedUntil;
    TOnTop* OnTop;

    TRemindDlg* Reminder = nullptr; // not owned: the reminder owns this window

public slots:
    void btnCloseClick();
    void btnSnoozeClick();
    void tSnoozeTimer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PlayAlertOnce();
    // Sets the message and makes the pop-up as tall as it needs (within a limit), the line that says when
    // it was due below the message and the snooze list and the buttons below both.
    void FillText(const QString& text, bool late);
    void LayOut(int textHeight, bool late);
    // The reminder's row in the task list says when a put-off pop-up comes back.
    void RefreshReminderRow() const;
};

#pragma once
// The warning before a scheduled shutdown, restart or log-off: an hourglass, what is about to happen and the
// seconds left, counted down from 30 with the alert sound at the start. "Przerwij", or closing the window in
// any other way, aborts; "Odłóż o 10 min" aborts and schedules the same action again, as a new stored task. When the
// count has run out the session control is asked and the window goes; a refusal is told to the user, and the program
// goes on either way. The program has one such window, made hidden at start; its parts are made at the first countdown.

#include "system/SessionControlU.h"
#include "windowkit/FramedWindowU.h"

#include <QTimer>

class QLabel;
class TImgButton;
class TOnTop;
class TTaskList;

class TfrmAlert final : public TFramedWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAlert)

public:
    // A postponed action joins the given list, which outlives the window.
    explicit TfrmAlert(TTaskList& tasks);
    ~TfrmAlert() override;

    // Shows the warning for a shutdown, restart or log-off (kinds 0 to 2) and starts counting. Only while
    // not Busy(). The path is the action's own, kept for the action a postponement makes anew.
    void StartCountdown(int kind, const QString& path = QString());
    // Makes the parts and draws them once off screen: in a program that has drawn nothing yet (no note on
    // screen), the first drawing loads the fonts and pictures, which would hold the countdown back by a few
    // hundred milliseconds at its minute.
    void Prepare();
    // Counting down, or waiting for the answer to its request: another countdown has to wait.
    bool Busy() const { return state_ != TState::Idle; }

    // One second of the count: the label goes down to "0 s.", and the tick after that sends the request.
    void tSysActionTimer();
    void btnTxtNoteClick();
    // Stops the count and adds the same action, due at the first whole minute at least ten minutes from now.
    void btnPostponeClick();

    int Kind = 0;
    int SecondsLeft = 0;
    QString Path;

    QLabel* Background = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* lblText = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTime = nullptr;
    TImgButton* btnTxtNote = nullptr;
    TImgButton* btnPostpone = nullptr;
    QTimer tSysAction;
    TOnTop* OnTop; // holds tGuard

protected:
    void closeEvent(QCloseEvent* event) override;
    void MakeParts() override;

private:
    enum class TState { Idle, Counting, Requesting };

    void Answered(int kind, const TSessionAnswer& answer);
    void KeepReachable();
    // Counting stops and the window goes; false when it was not counting.
    bool StopCounting();

    TState state_ = TState::Idle;
    TTaskList& tasks_;
};

// The one countdown window, made by the program's start after the task manager.
extern TfrmAlert* frmAlert;

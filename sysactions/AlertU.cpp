/*
 * Runs the single warning window that counts down before a shutdown, restart or log-off and then
 * asks the session control to carry it out. The constructor publishes the window through frmAlert
 * and wires a one-second timer and the on-top guard's timer; StartCountdown builds the parts,
 * shows the window and starts the timer. state_ moves from Idle to Counting, then to Requesting
 * when the count runs out, and back to Idle on the answer. Aborting and postponing return from
 * Counting to Idle, and Busy reports any state but Idle.
 */
#include "sysactions/AlertU.h"

#include "sysactions/SysActionTypeU.h"
#include "sysactions/SysActionU.h"
#include "system/ClockU.h"
#include "system/DesktopLayerU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/TaskListU.h"
#include "windowkit/AlertWhenDrawnU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/OnTopU.h"
#include "windowkit/PicturesU.h"
#include "windowkit/ReachableU.h"
#include "windowkit/ThemeU.h"
#include "windowkit/WindowHelpersU.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

TfrmAlert* frmAlert = nullptr;

namespace {
constexpr int countdownSeconds = 30;
constexpr int postponeSeconds = 10 * 60;
const QColor lime(0x00, 0xff, 0x00);

// Maps the kind to the session request; any kind other than restart and log-off, shutdown
// included, asks for power-off.
TSessionRequest RequestOf(int kind)
{
    switch (kind) {
    case skRestart:
        return TSessionRequest::Reboot;
    case skLogOff:
        return TSessionRequest::LogOut;
    default: // a shutdown
        break;
    }
    return TSessionRequest::PowerOff;
}

QString SecondsText(int seconds)
{
    return QStringLiteral("%1 s.").arg(seconds);
}

// The watcher works in whole minutes: the first whole minute not earlier than ten minutes from now.
QDateTime PostponedDue(const QDateTime& now)
{
    const QDateTime later = now.addSecs(postponeSeconds);
    const QDateTime minute(later.date(), QTime(later.time().hour(), later.time().minute()));
    // At 14:03:20, ten minutes on is 14:13:20, cut to 14:13:00, which is earlier, so the result is
    // 14:14:00; at 14:03:00 exactly the result is 14:13:00.
    return minute < later ? minute.addSecs(60) : minute;
}
}

TfrmAlert::TfrmAlert(TTaskList& tasks) : TFramedWindow(QSize(366, 140), 1, Qt::WindowStaysOnTopHint), tasks_(tasks)
{
    frmAlert = this;
    setWindowTitle(QStringLiteral("Ostrzeżenie"));
    tSysAction.setInterval(1000);
    connect(&tSysAction, &QTimer::timeout, this, &TfrmAlert::tSysActionTimer);
    OnTop = new TOnTop(this);
    // A modal window opened while counting (an editor, a message box) must not cut the way to "Przerwij".
    connect(&OnTop->tGuard, &QTimer::timeout, this, &TfrmAlert::KeepReachable);
}

void TfrmAlert::MakeParts()
{
    QWidget* client = Client();

    Background = NewPanelBackground(client);

    imgIcon = NewPictureLabel(client, {5, 33, 82, 82}, QStringLiteral("hourglass"));

    lblText = NewLabel(client, {105, 20}, QString(), ArialFont(13, true));
    lblText->setWordWrap(true);
    lblText->setGeometry(105, 20, 238, 38);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = NewLabel(client, {3, 0}, QStringLiteral("Ostrzeżenie"), ArialFont(11));
    lblTime = NewLabel(client, {210, 60}, SecondsText(countdownSeconds), ArialFont(13, true), lime);

    btnTxtNote = new TImgButton(QStringLiteral("btnPrzerwij"), client);
    btnTxtNote->move(96, 101);
    connect(btnTxtNote, &TImgButton::clicked, this, &TfrmAlert::btnTxtNoteClick);
    btnPostpone = new TImgButton(QStringLiteral("btnPostpone"), client);
    btnPostpone->move(224, 101);
    connect(btnPostpone, &TImgButton::clicked, this, &TfrmAlert::btnPostponeClick);
}

TfrmAlert::~TfrmAlert()
{
    // Clears the global only if it still points here.
    if (frmAlert == this)
        frmAlert = nullptr;
}

void TfrmAlert::StartCountdown(int kind, const QString& path)
{
    CreateControls();
    const QString sentence = CountdownSentence(kind);
    // A kind without a sentence leaves the label's earlier text.
    if (!sentence.isEmpty())
        lblText->setText(sentence);
    lblTime->setText(SecondsText(countdownSeconds));
    lblTime->adjustSize();
    state_ = TState::Counting;
    KeepReachable();
    OnTop->Show();
    // Above the program's own open editor or message box too: the warning is what matters now.
    DesktopLayer().Raise(this);
    KeepReachable();
    PlayAlertWhenDrawn(this);
    Kind = kind;
    Path = path;
    // The timer starts last: its first tick, a second later, shows 29, so about 31 seconds pass
    // before the request.
    SecondsLeft = countdownSeconds;
    tSysAction.start();
}

void TfrmAlert::Prepare()
{
    CreateControls();
    grab();
}

void TfrmAlert::tSysActionTimer()
{
    if (state_ != TState::Counting)
        return;
    if (SecondsLeft != 0) {
        --SecondsLeft;
        lblTime->setText(SecondsText(SecondsLeft));
        lblTime->adjustSize();
        return;
    }
    tSysAction.stop();
    // Requesting keeps Busy true while the answer is awaited, so no second countdown starts.
    state_ = TState::Requesting;
    hide();
    const int kind = Kind;
    // The answer may come after the window is destroyed; the guarded pointer then turns the
    // callback into nothing.
    QPointer<TfrmAlert> alive(this);
    SessionControl().Request(RequestOf(kind), [alive, kind](const TSessionAnswer& answer) {
        if (alive)
            alive->Answered(kind, answer);
    });
}

void TfrmAlert::Answered(int kind, const TSessionAnswer& answer)
{
    state_ = TState::Idle;
    // Accepted, the session's end ends the program; a log-out that another program cancels leaves it running.
    if (!answer.Accepted)
        ShowMessage(SessionFailurePrefix(kind) + answer.Reason, QStringLiteral("Błąd"), TMsgIcon::Error);
}

bool TfrmAlert::StopCounting()
{
    // Idle or Requesting: nothing to stop, and a request already sent is not withdrawn.
    if (state_ != TState::Counting)
        return false;
    tSysAction.stop();
    state_ = TState::Idle;
    hide();
    return true;
}

void TfrmAlert::btnTxtNoteClick()
{
    StopCounting();
}

void TfrmAlert::btnPostponeClick()
{
    // Postponing adds a task only when a count was actually stopped.
    if (!StopCounting())
        return;
    const QDateTime due = PostponedDue(Clock().Now());
    tasks_.AddTask(TSysAction::TypeTag,
                   std::make_unique<TSysAction>(DateToText(due.date()), TimeToText(due.time()), Kind, Path));
}

void TfrmAlert::closeEvent(QCloseEvent* event)
{
    // Closing during a request stops nothing; the window closes either way.
    btnTxtNoteClick();
    event->accept();
}

void TfrmAlert::KeepReachable()
{
    ::KeepReachable(windowHandle());
}

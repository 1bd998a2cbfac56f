/*
 * Checks how due system actions behave when the task list's watcher timer ticks: session actions
 * (shut down, restart, log off) go through the alert's countdown and then one session request,
 * while program actions start or close a program at once. Each test loads stored action files
 * through the fixture, calls the timer slot by hand for one tick, and moves the fixture clock a
 * minute at a time. The tests cover the late rule, `ExecuteNow`, and actions that fall due while a
 * countdown or a session request is pending. They also check which messages are shown and whether
 * task files and the list file are deleted or kept.
 */
#include "../core/QueuedCallsU.h"
#include "SysActionFixtureU.h"

#include <QLabel>
#include <QTest>

namespace {
// Notes what the task list held at the moment each message box opened.
class TWatchingMessages final : public TMessages
{
public:
    explicit TWatchingMessages(const TTaskList& list) : list_(list) { SetMessages(this); }
    ~TWatchingMessages() override { SetMessages(nullptr); }

    // Records the text and a snapshot of the list per message, so a test can tell whether an
    // action was marked finished before its failure was reported.
    void Show(const QString& text, const QString&, TMsgIcon) override
    {
        shown.append(text);
        tasksWhenShown.append(list_.Count());
        // Reads task 0 only when the list is not empty; a message shown after the last task was
        // removed records false.
        finishedWhenShown.append(list_.Count() > 0 && list_.Task(0)->Finished);
    }

    QStringList shown;
    QList<int> tasksWhenShown;
    QList<bool> finishedWhenShown;

private:
    const TTaskList& list_;
};
}

class TestSysAction : public QObject
{
    Q_OBJECT

private slots:
    void dueShutdownCountsDownAfterItsFileIsGone()
    {
        TSysActionFixture f;
        f.Load({{"7.dat", f.StoredAction("16.12.2026", "12:00", 0)}});
        // Calls the timer slot directly, which stands for one tick of the watcher.
        f.list.tWatcherTimer();
        // The due shutdown starts a countdown and is already finished, but no session request is
        // made yet.
        QVERIFY(f.alert.Busy());
        QVERIFY(f.Action(0).Finished);
        // The task is removed after this call returns, so the test waits for it; its file and the
        // list file go with it.
        QTRY_COMPARE(f.list.Count(), 0);
        QVERIFY(!TStoreFixture::Exists("7.dat"));
        QVERIFY(!TStoreFixture::Exists("list.dat"));
        QVERIFY(f.session.requests.isEmpty());
        // Only when the countdown runs out is exactly one power-off requested, and nothing is
        // shown to the user.
        f.RunCountdownOut();
        QCOMPARE(f.session.requests, QList<TSessionRequest> {TSessionRequest::PowerOff});
        QVERIFY(f.messages.shown.isEmpty());
    }

    // The tick before a session's end makes the countdown ready (its parts made, drawn off screen, nothing
    // shown); nothing else does, and nothing is made at all while no such action is near.
    void theCountdownIsMadeReadyATickAhead_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ready");
        // The rows take 12:00 on the stored day as now, so 12:01 is the next tick and 12:02 is two
        // ticks on.
        QTest::newRow("log-off at the next tick") << "12:01" << int(skLogOff) << true;
        QTest::newRow("shutdown two ticks on") << "12:02" << int(skShutdown) << false;
        QTest::newRow("a program at the next tick") << "12:01" << int(skStartProgram) << false;
    }
    void theCountdownIsMadeReadyATickAhead()
    {
        QFETCH(QString, time);
        QFETCH(int, kind);
        QFETCH(bool, ready);
        TSysActionFixture f;
        f.Load({{"7.dat", f.StoredAction("16.12.2026", time, kind, "/bin/true")}});
        f.list.tWatcherTimer();
        // A non-null `lblTime` shows that the countdown's parts were made, yet nothing is visible,
        // busy, started or removed.
        QCOMPARE(bool(f.alert.lblTime), ready);
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.Busy());
        QCOMPARE(f.list.Count(), 1);
        QVERIFY(f.programs.started.isEmpty());
    }

    void lateRuleForSessionActions_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("kind");
        // Kinds 0, 1 and 2 are shutdown, restart and log-off.
        QTest::addColumn<QString>("skipped"); // empty: carried out
        QTest::newRow("on time") << "16.12.2026"
                                 << "12:00" << 0 << "";
        // Four minutes past due is still carried out; six minutes past, an earlier day or an
        // earlier year is skipped with one information message.
        QTest::newRow("4 minutes late") << "16.12.2026"
                                        << "11:56" << 1 << "";
        QTest::newRow("6 minutes late")
            << "16.12.2026"
            << "11:54" << 0
            << "Pominięto zaplanowane wyłączenie komputera na 16.12.2026 godz. 11:54: o tej "
               "porze komputer był wyłączony lub uśpiony.";
        QTest::newRow("yesterday") << "15.12.2026"
                                   << "23:30" << 1
                                   << "Pominięto zaplanowany restart komputera na 15.12.2026 godz. 23:30: o tej porze "
                                      "komputer był wyłączony lub uśpiony.";
        QTest::newRow("log-off last year") << "16.12.2025"
                                           << "12:00" << 2
                                           << "Pominięto zaplanowane wylogowanie z konta na 16.12.2025 godz. 12:00: o "
                                              "tej porze komputer był wyłączony lub uśpiony.";
    }
    void lateRuleForSessionActions()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, kind);
        QFETCH(QString, skipped);
        TSysActionFixture f;
        f.Load({{"7.dat", f.StoredAction(date, time, kind)}});
        f.list.tWatcherTimer();
        // Each row's action is marked finished, whether it runs or is skipped.
        QVERIFY(f.Action(0).Finished);
        // The alert counts down only for an action that is carried out.
        QCOMPARE(f.alert.Busy(), skipped.isEmpty());
        if (skipped.isEmpty()) {
            QVERIFY(f.messages.shown.isEmpty());
        } else {
            QCOMPARE(f.messages.shown.size(), 1);
            QCOMPARE(f.messages.shown[0].text, skipped);
            QCOMPARE(f.messages.shown[0].caption, QString("Stickora"));
            QCOMPARE(f.messages.shown[0].icon, TMsgIcon::Information);
        }
        QTRY_VERIFY(!TStoreFixture::Exists("7.dat"));
        f.RunCountdownOut();
        // A skipped action never reaches the session, even after the countdown helper has run.
        QCOMPARE(f.session.requests.size(), skipped.isEmpty() ? 1 : 0);
    }

    void executeNowIgnoresTheLateRule()
    {
        TSysActionFixture f;
        // The first action is long overdue and the second is years ahead; `ExecuteNow` runs both
        // with no late message.
        f.Load(
            {{"7.dat", f.StoredAction("01.01.2026", "08:00", 0)}, {"8.dat", f.StoredAction("01.01.2030", "08:00", 2)}});
        f.Action(0).ExecuteNow();
        QVERIFY(f.alert.Busy());
        QVERIFY(f.messages.shown.isEmpty());
        // Clicking the alert's button ends the first countdown, so the second action can take the
        // alert.
        f.alert.btnTxtNoteClick();
        f.Action(1).ExecuteNow();
        QCOMPARE(f.alert.lblText->text(), CountdownSentence(2));
    }

    void anActionDueDuringACountdownWaitsForTheNextTick()
    {
        TSysActionFixture f;
        f.Load(
            {{"7.dat", f.StoredAction("16.12.2026", "12:00", 0)}, {"8.dat", f.StoredAction("16.12.2026", "12:00", 1)}});
        f.list.tWatcherTimer();
        TSysAction& second = f.Action(1);
        QVERIFY(!second.Fired && !second.Finished);
        // The first action owns the alert; the second, due at the same minute, neither fires nor
        // finishes.
        QCOMPARE(f.alert.Kind, 0);

        // The user's command is refused with a word; the action stays as it was.
        second.ExecuteNow();
        QCOMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.shown[0].text.startsWith("Trwa już odliczanie"));
        QVERIFY(!second.Fired && !second.Finished);

        // Moves the clock one minute (60000 ms) so the next tick sees the second action as due
        // again.
        f.clock.Advance(60000);
        f.list.tWatcherTimer();
        // The first action is gone, so index 0 is now the second action, still waiting while the
        // countdown runs.
        QCOMPARE(f.list.Count(), 1);
        QVERIFY(!f.Action(0).Fired);
        f.alert.btnTxtNoteClick();
        f.clock.Advance(60000);
        f.list.tWatcherTimer();
        // Once the countdown is ended by the button, the next tick starts the restart's countdown.
        QCOMPARE(f.alert.Kind, 1);
        QVERIFY(f.alert.Busy());
        QTRY_COMPARE(f.list.Count(), 0);
    }

    void anActionDueWhileTheRequestAwaitsItsAnswerWaitsToo()
    {
        TSysActionFixture f;
        f.Load(
            {{"7.dat", f.StoredAction("16.12.2026", "12:00", 0)}, {"8.dat", f.StoredAction("16.12.2026", "12:01", 2)}});
        f.list.tWatcherTimer();
        // After the countdown runs out, the shutdown request waits for its answer, and the log-off
        // due at 12:01 must not fire.
        f.RunCountdownOut();
        f.clock.Advance(60000);
        f.list.tWatcherTimer();
        QVERIFY(!f.Action(0).Fired);
        // A refusal frees the session, so the tick after it starts the log-off countdown (kind 2).
        f.session.Answer(false, "nie");
        f.clock.Advance(60000);
        f.list.tWatcherTimer();
        QCOMPARE(f.alert.Kind, 2);
    }

    void refusalLeavesEveryOtherTaskInPlace()
    {
        TSysActionFixture f;
        // A plain task in the store's text layout (tag, date, time, description), kept next to a
        // due restart.
        f.Load({{"5.dat", "Zadanie testowe\r\n01.01.2030\r\n10:00\r\nnotatka\r\n"},
                {"7.dat", f.StoredAction("16.12.2026", "12:00", 1)}});
        f.list.tWatcherTimer();
        f.RunCountdownOut();
        // The session refuses the restart; one message joins the action's verb with the reason.
        f.session.Answer(false, "Odmowa dostępu");
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, QString::fromUtf8("Nie udało się zrestartować komputera: Odmowa dostępu"));
        // Only the restart is removed; the plain task and its file remain.
        QTRY_COMPARE(f.list.Count(), 1);
        QCOMPARE(f.list.Task(0)->GetDescription(), QString("notatka"));
        QVERIFY(TStoreFixture::Exists("5.dat"));
    }

    void startingAProgram_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("started") << ""
                                 << "";
        // Non-empty `startFailure` makes the fake program starter fail with that reason, which the
        // message quotes after the path.
        QTest::newRow("cannot start")
            << "plik nie istnieje"
            << "Nie udało się uruchomić programu \u201E/opt/a b/edytor; x\u201D: plik nie istnieje";
    }
    void startingAProgram()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        TSysActionFixture f;
        TWatchingMessages messages(f.list);
        f.programs.startFailure = failure;
        f.Load({{"7.dat", f.StoredAction("16.12.2026", "12:00", 3, "/opt/a b/edytor; x")}});
        f.list.tWatcherTimer();
        // The path with a space and a semicolon reaches the starter as one unchanged string.
        QCOMPARE(f.programs.started, QStringList {"/opt/a b/edytor; x"});
        // Starting a program never uses the countdown.
        QVERIFY(!f.alert.Busy());
        QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList {message});
        if (!message.isEmpty())
            QCOMPARE(messages.finishedWhenShown, QList<bool> {true});
        QTRY_COMPARE(f.list.Count(), 0);
    }

    void closingAProgram_data()
    {
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("stillRunning");
        QTest::addColumn<QString>("message");
        QTest::newRow("closed") << 2 << 0 << "";
        QTest::newRow("not running, not a word") << 0 << 0 << "";
        // `closeOutcome` gives how many processes were found and how many still ran; only a
        // process that is still running produces a message.
        QTest::newRow("still running") << 1 << 1
                                       << "Nie udało się zamknąć programu \u201E/usr/bin/edytor\u201D: nadal działa, "
                                          "choć poproszono go o zamknięcie.";
    }
    void closingAProgram()
    {
        QFETCH(int, found);
        QFETCH(int, stillRunning);
        QFETCH(QString, message);
        TSysActionFixture f;
        TWatchingMessages messages(f.list);
        f.programs.closeOutcome = {found, stillRunning};
        f.Load({{"7.dat", f.StoredAction("16.12.2026", "12:00", 4, "/usr/bin/edytor")}});
        f.list.tWatcherTimer();
        QCOMPARE(f.programs.closed, QStringList {"/usr/bin/edytor"});
        QVERIFY(f.Action(0).Finished);
        // The answer comes after the action is gone.
        QTRY_COMPARE(f.list.Count(), 0);
        // The answer arrives after the action is removed, so the message is awaited.
        QTRY_COMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList {message});
        // Running the remaining queued calls must not report the same result a second time.
        QVERIFY(RunQueuedCalls());
        QCOMPARE(messages.shown.size(), message.isEmpty() ? 0 : 1);
    }

    void programActionsAreNotHeldBackByACountdown()
    {
        TSysActionFixture f;
        // A shutdown and a program start fall due at the same minute; the start happens even
        // though the countdown took the alert.
        f.Load({{"7.dat", f.StoredAction("16.12.2026", "12:00", 0)},
                {"8.dat", f.StoredAction("16.12.2026", "12:00", 3, "/bin/x")}});
        f.list.tWatcherTimer();
        QVERIFY(f.alert.Busy());
        QCOMPARE(f.programs.started, QStringList {"/bin/x"});
    }
};

QTEST_MAIN(TestSysAction)
#include "test_sysaction.moc"

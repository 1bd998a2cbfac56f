/*
 * Exercises TfrmAlert, the countdown window shown before a shutdown, restart or log-off.
 * StartCountdown shows it, plays the sound once and arms the one-second tSysAction timer and the
 * on-top guard. Each tSysActionTimer call takes off a second, and the thirty-first call sends the
 * session request and hides the window. The window stays Busy until the recorded session control
 * answers, and a refusal is reported in an error box. Abort, closing the window and postpone all
 * stop the countdown without a request; postpone stores the same action ten minutes on, and
 * TTaskList's watcher starts it again later.
 */
#include "SysActionFixtureU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/OnTopU.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>

// Lets the expected session request sit in a QTest data column.
Q_DECLARE_METATYPE(TSessionRequest)

namespace {
// A click as the window system delivers it: through the window, where a modal window can block it.
void ClickButton(TfrmAlert& alert, QWidget* button)
{
    // Maps the button's centre into the alert's coordinates and sends the click to the alert's
    // QWindow rather than the widget. Qt then applies modal blocking as it would to a real click.
    const QPoint at = button->mapTo(&alert, button->rect().center());
    QTest::mouseClick(alert.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void ClickAbort(TfrmAlert& alert)
{
    // btnTxtNote is the abort button. Clicking it through the window, instead of calling its
    // handler, puts modal blocking under test as well.
    ClickButton(alert, alert.btnTxtNote);
}

void Ticks(TfrmAlert& alert, int count)
{
    // Calls the tick handler directly instead of waiting a second per tick, so a whole countdown
    // runs at once.
    for (int tick = 0; tick < count; ++tick)
        alert.tSysActionTimer();
}
}

class TestAlert : public QObject
{
    Q_OBJECT

private slots:
    void countdownRequestsOnTheThirtyFirstTick_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<TSessionRequest>("request");
        // Kinds 0, 1 and 2 map to PowerOff, Reboot and LogOut, each with its own sentence.
        QTest::newRow("shutdown") << 0 << QString::fromUtf8("Zaplanowane wyłączenie komputera nastąpi za:")
                                  << TSessionRequest::PowerOff;
        QTest::newRow("restart") << 1 << QString::fromUtf8("Zaplanowany restart komputera nastąpi za:")
                                 << TSessionRequest::Reboot;
        QTest::newRow("log-off") << 2 << QString::fromUtf8("Zaplanowane wylogowanie z konta nastąpi za:")
                                 << TSessionRequest::LogOut;
    }
    void countdownRequestsOnTheThirtyFirstTick()
    {
        QFETCH(int, kind);
        QFETCH(QString, sentence);
        QFETCH(TSessionRequest, request);
        TSysActionFixture f;
        f.alert.StartCountdown(kind);
        QVERIFY(f.alert.isVisible());
        QVERIFY(f.alert.Busy());
        QCOMPARE(f.alert.lblText->text(), sentence);
        // Plain-text format keeps the label from interpreting markup.
        QCOMPARE(f.alert.lblText->textFormat(), Qt::PlainText);
        QCOMPARE(f.alert.lblTime->text(), QString("30 s."));
        // The sound waits for the window's drawing, so the play count is polled rather than read
        // at once.
        QTRY_COMPARE(f.sound.plays, 1);
        QVERIFY(f.alert.tSysAction.isActive());
        QCOMPARE(f.alert.tSysAction.interval(), 1000);
        QVERIFY(f.alert.OnTop->tGuard.isActive());

        // Five ticks leave 25 s. Thirty ticks leave 0 s. with no request yet, so the zero is still
        // on screen before anything happens.
        Ticks(f.alert, 5);
        QCOMPARE(f.alert.lblTime->text(), QString("25 s."));
        Ticks(f.alert, 25);
        QCOMPARE(f.alert.lblTime->text(), QString("0 s."));
        QVERIFY(f.session.requests.isEmpty());
        QVERIFY(f.alert.isVisible());

        // Only the thirty-first tick sends the request. The window hides and the timer stops, yet
        // Busy stays true until the answer comes.
        Ticks(f.alert, 1);
        QCOMPARE(f.session.requests, QList<TSessionRequest> {request});
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.tSysAction.isActive());
        QVERIFY(f.alert.Busy()); // until the answer comes
        // Ticks after the request add nothing.
        Ticks(f.alert, 3);
        QCOMPARE(f.session.requests.size(), 1);

        // A successful answer ends Busy without a message and without replaying the sound.
        f.session.Answer(true);
        QVERIFY(!f.alert.Busy());
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.sound.plays, 1);
    }

    void abortAtAnyMomentRequestsNothing_data()
    {
        QTest::addColumn<int>("ticks");
        // Aborting before any tick, halfway, or at 0 s. just before the request cancels it in
        // every case.
        QTest::newRow("at once") << 0;
        QTest::newRow("halfway") << 15;
        QTest::newRow("at 0 s.") << 30;
    }
    // Made ready after the start: drawn off screen only, without a sound or a count; a countdown then runs
    // as ever.
    void preparingShowsNothing()
    {
        TSysActionFixture f;
        // Prepare builds the window, so lblTime exists, yet shows nothing, arms no timer and does
        // not count as Busy.
        f.alert.Prepare();
        QVERIFY(f.alert.lblTime);
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.Busy());
        QVERIFY(!f.alert.tSysAction.isActive());
        // Longer than a sound waits for its window's drawing.
        QTest::qWait(300);
        QCOMPARE(f.sound.plays, 0);
        f.alert.StartCountdown(0);
        QVERIFY(f.alert.isVisible());
        QCOMPARE(f.alert.lblTime->text(), QString("30 s."));
        QTRY_COMPARE(f.sound.plays, 1);
    }

    void abortAtAnyMomentRequestsNothing()
    {
        QFETCH(int, ticks);
        TSysActionFixture f;
        f.alert.StartCountdown(0);
        Ticks(f.alert, ticks);
        ClickAbort(f.alert);
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.Busy());
        QVERIFY(!f.alert.tSysAction.isActive());
        // Abort stops both the countdown timer and the on-top guard. The 40 extra ticks confirm
        // that no late request follows.
        QVERIFY(!f.alert.OnTop->tGuard.isActive());
        Ticks(f.alert, 40);
        QVERIFY(f.session.requests.isEmpty());
        QVERIFY(f.messages.shown.isEmpty());
    }

    void closingTheWindowIsAnAbort()
    {
        TSysActionFixture f;
        f.alert.StartCountdown(1);
        Ticks(f.alert, 10);
        // close() returns true, so the window accepts being closed, and that counts as an abort.
        QVERIFY(f.alert.close());
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.Busy());
        Ticks(f.alert, 40);
        QVERIFY(f.session.requests.isEmpty());
    }

    void refusalIsToldAndTheCountdownCanRunAgain()
    {
        TSysActionFixture f;
        f.alert.StartCountdown(0);
        f.RunCountdownOut();
        // A refusal names the failed kind and the given reason in an error box and frees the
        // alert. A second countdown then runs normally, and the recorded requests show both.
        f.session.Answer(false, "Brak uprawnień");
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].text, QString::fromUtf8("Nie udało się wyłączyć komputera: Brak uprawnień"));
        QCOMPARE(f.messages.shown[0].caption, QString::fromUtf8("Błąd"));
        QCOMPARE(f.messages.shown[0].icon, TMsgIcon::Error);
        QVERIFY(!f.alert.Busy());
        QVERIFY(!f.alert.isVisible());

        f.alert.StartCountdown(2);
        f.RunCountdownOut();
        QCOMPARE(f.session.requests, (QList<TSessionRequest> {TSessionRequest::PowerOff, TSessionRequest::LogOut}));
    }

    void aSecondCountdownStartsAfresh()
    {
        TSysActionFixture f;
        f.alert.StartCountdown(0);
        Ticks(f.alert, 12);
        // After an abort with 18 s. left, a new countdown resets to 30 s. with its own sentence
        // and sound. It needs a full 31 ticks, not the 18 that remained.
        f.alert.btnTxtNoteClick();
        f.alert.StartCountdown(2);
        QCOMPARE(f.alert.lblTime->text(), QString("30 s."));
        QCOMPARE(f.alert.lblText->text(), QString::fromUtf8("Zaplanowane wylogowanie z konta nastąpi za:"));
        QTRY_COMPARE(f.sound.plays, 2);
        Ticks(f.alert, 30);
        QVERIFY(f.session.requests.isEmpty());
        Ticks(f.alert, 1);
        QCOMPARE(f.session.requests, QList<TSessionRequest> {TSessionRequest::LogOut});
    }

    void postponeStoresTheSameActionTenMinutesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QDateTime>("clicked");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // Postpone adds ten minutes to the click time and rounds any part of a minute up. For
        // example, 12:00:00 gives 12:10, 20 ms later gives 12:11, and 23:55:31 gives 00:06 the
        // next day.
        QTest::newRow("on a whole minute") << 0 << "" << QDateTime(QDate(2026, 12, 16), QTime(12, 0, 0)) << "16.12.2026"
                                           << "12:10";
        QTest::newRow("a moment past it: the next minute, never sooner than ten minutes")
            << 1 << "" << QDateTime(QDate(2026, 12, 16), QTime(12, 0, 0, 20)) << "16.12.2026"
            << "12:11";
        QTest::newRow("over midnight, the path kept")
            << 2 << "/usr/bin/xterm" << QDateTime(QDate(2026, 12, 31), QTime(23, 55, 31)) << "01.01.2027"
            << "00:06";
    }
    void postponeStoresTheSameActionTenMinutesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QDateTime, clicked);
        QFETCH(QString, date);
        QFETCH(QString, time);
        TSysActionFixture f;
        // Opens the store so postpone has a task list to add the new action to.
        f.Open();
        f.alert.StartCountdown(kind, path);
        Ticks(f.alert, 12);
        f.clock.Set(clicked);
        ClickButton(f.alert, f.alert.btnPostpone);
        QVERIFY(!f.alert.isVisible());
        QVERIFY(!f.alert.Busy());
        QVERIFY(!f.alert.OnTop->tGuard.isActive());

        QCOMPARE(f.list.Count(), 1);
        QCOMPARE(f.Action(0).DateText, date);
        QCOMPARE(f.Action(0).TimeText, time);
        QCOMPARE(f.Action(0).Kind, kind);
        const QStringList files = TStoreFixture::TaskFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(TStoreFixture::Read(files[0]), f.StoredAction(date, time, kind, path));
        Ticks(f.alert, 40);
        QVERIFY(f.session.requests.isEmpty());

        // At its minute it counts down again, and the session request follows.
        f.clock.Set(QDateTime(QDate::fromString(date, "dd.MM.yyyy"), QTime::fromString(time, "hh:mm")));
        // At its minute the watcher finds the stored action due and restarts the countdown from 30
        // s.
        f.list.tWatcherTimer();
        QVERIFY(f.alert.Busy());
        QCOMPARE(f.alert.lblTime->text(), QString("30 s."));
        f.RunCountdownOut();
        QCOMPARE(f.session.requests.size(), 1);
    }

    void abortIsReachableWhileAModalWindowIsOpen_data()
    {
        QTest::addColumn<bool>("countdownFirst");
        QTest::newRow("modal window opened during the countdown") << true;
        QTest::newRow("countdown started over a modal window") << false;
    }
    void abortIsReachableWhileAModalWindowIsOpen()
    {
        QFETCH(bool, countdownFirst);
        TSysActionFixture f;
        if (countdownFirst)
            f.alert.StartCountdown(0);
        // A real modal dialog. The alert must still take clicks while it is open, both when the
        // countdown began before the dialog and when it begins inside the dialog's loop.
        QDialog editor;
        editor.setModal(true);
        bool abortedInside = false;
        // Both timers use the dialog as context, so Qt drops them if the dialog is destroyed
        // first.
        QTimer::singleShot(0, &editor, [&] {
            if (!countdownFirst)
                f.alert.StartCountdown(0);
            // Past a few guard ticks.
            QTimer::singleShot(300, &editor, [&] {
                ClickAbort(f.alert);
                // Busy is read inside the modal loop, which shows that the click reached the alert
                // while the dialog was still blocking other windows.
                abortedInside = !f.alert.Busy();
                editor.reject();
            });
        });
        editor.exec();
        QVERIFY(abortedInside);
        QVERIFY(!f.alert.isVisible());
    }
};

QTEST_MAIN(TestAlert)
#include "test_alert.moc"

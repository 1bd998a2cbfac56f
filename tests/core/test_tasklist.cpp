/*
 * Tests for the task list's minute watcher, its reaction to time jumps, the collector of finished
 * tasks, and the saving and editing of tasks. Most tests set up a TStoreFixture store, recorders
 * for messages or time changes, and a TTestClock, then open the list's store with TestKinds()
 * before adding tasks. Ticks are driven by calling tWatcherTimer directly, so the timer's own
 * firing is never waited for. TTestTask keeps static state shared by every test: executionOrder
 * records the text of each task carried out, and alive counts live tasks. init clears only
 * executionOrder.
 */
#include "StoreFixtureU.h"
#include "TestKindU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingTimeChangesU.h"
#include "system/testing/TestClockU.h"
#include "tasks/TaskListU.h"
#include "tasks/TimeJumpsU.h"

#include <QTest>

namespace {
// The list takes ownership of the task under testTag. The returned pointer stays usable only while
// the list keeps that task; the alive counts in the tests show that removed or collected tasks are
// destroyed.
TTestTask* Add(TTaskList& list, const QString& date, const QString& time, const QString& text, bool fired = false)
{
    auto task = std::make_unique<TTestTask>(date, time, text, fired);
    TTestTask* added = task.get();
    list.AddTask(testTag, std::move(task));
    return added;
}
}

class TestTaskList : public QObject
{
    Q_OBJECT

private slots:
    // executionOrder is static and would otherwise carry entries over from earlier tests.
    void init() { TTestTask::executionOrder().clear(); }

    // At 12:05:00.300, "b" and the 2020 task are due and "later" is not. "fired" has already
    // fired, and "busy" is skipped while Busy is set. The order follows the list, not the
    // schedule.
    void watcherCarriesOutDueTasksInListOrderOnce()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 5, 0, 300)));
        TTaskList list;
        list.OpenStore(TestKinds());
        Add(list, "16.12.2026", "12:05", "b");
        Add(list, "16.12.2026", "12:06", "later");
        Add(list, "01.01.2020", "23:59", "missed while off");
        Add(list, "16.12.2026", "12:05", "fired", true);
        TTestTask* busy = Add(list, "16.12.2026", "12:00", "busy");
        busy->Busy = true;

        list.tWatcherTimer();
        QCOMPARE(TTestTask::executionOrder(), (QStringList {"b", "missed while off"}));
        // A second tick at the same moment carries out nothing more, so a task that has been
        // carried out is not run again.
        list.tWatcherTimer();
        QCOMPARE(TTestTask::executionOrder().size(), 2);

        busy->Busy = false;
        // Advancing 60000 ms reaches 12:06:00.300. "later" is now due and "busy" has been
        // released, so both run in list order.
        clock.Advance(60000);
        list.tWatcherTimer();
        QCOMPARE(TTestTask::executionOrder(), (QStringList {"b", "missed while off", "later", "busy"}));
        // Carrying out tasks normally shows no message.
        QVERIFY(messages.shown.isEmpty());
    }

    // A due task whose run deletes a later one (the user does, in the run's nested event loop): the scan passes
    // over the deleted task and still carries out the rest.
    void aTaskDeletedWhileAnotherRunsIsPassedOver()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 5, 0, 300)));
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* first = Add(list, "16.12.2026", "12:05", "first");
        Add(list, "16.12.2026", "12:05", "deleted");
        Add(list, "16.12.2026", "12:05", "last");
        // The run of "first" removes row 1 ("deleted") while the scan is still going. An alive
        // count of 2 shows that the removed task was destroyed, not merely skipped.
        first->onExecute = [&list](TTestTask&) { list.RemoveTask(1); };

        list.tWatcherTimer();
        QCOMPARE(TTestTask::executionOrder(), (QStringList {"first", "last"}));
        QCOMPARE(TTestTask::alive, 2);
        QVERIFY(messages.shown.isEmpty());
    }

    // One task has an impossible date and another an impossible hour. Two ticks still give only
    // two messages, so each damaged task is reported on one tick only, and "good" still runs.
    void damagedTaskIsReportedOnceAndDoesNotStopTheOthers()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock;
        TTaskList list;
        list.OpenStore(TestKinds());
        Add(list, "99.99.2026", "12:00", "damaged");
        Add(list, "16.12.2026", "25:00", "damaged time");
        Add(list, "16.12.2026", "12:00", "good");
        list.tWatcherTimer();
        list.tWatcherTimer();
        QCOMPARE(TTestTask::executionOrder(), QStringList {"good"});
        QCOMPARE(messages.shown.size(), 2);
        // The report uses the error icon and this caption, ends with a full stop, and quotes the
        // unreadable date.
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Stickora 2.0"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Error);
        QVERIFY(messages.shown[0].text.endsWith(QLatin1Char('.')));
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("99.99.2026")));
        // Each names its task, by kind and text, and says what the user can do.
        QVERIFY2(messages.shown[0].text.startsWith(QStringLiteral("Zadanie \u201E%1: damaged\u201D ").arg(testTag)),
                 qPrintable(messages.shown[0].text));
        QVERIFY(
            messages.shown[1].text.startsWith(QStringLiteral("Zadanie \u201E%1: damaged time\u201D ").arg(testTag)));
        // The message names the command the user can use to repair the task.
        QVERIFY(messages.shown[0].text.contains(QStringLiteral("\u201EEdytuj zadanie\u201D")));
    }

    // The expected interval is the milliseconds left to the next whole minute, plus 1. For
    // example, 12:00:30.700 leaves 29300. Exactly on the minute aims a full 60000 ahead rather
    // than 0, and 12:04:59.999 leaves 1.
    void watcherAimsJustAfterTheNextWholeMinute_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("interval");
        QTest::newRow("half past") << QTime(12, 0, 30, 700) << 29300 + 1;
        QTest::newRow("on the minute") << QTime(12, 0, 0, 0) << 60000 + 1;
        QTest::newRow("last millisecond") << QTime(12, 4, 59, 999) << 1 + 1;
    }
    void watcherAimsJustAfterTheNextWholeMinute()
    {
        QFETCH(QTime, now);
        QFETCH(int, interval);
        TTestClock clock(QDateTime(QDate(2026, 12, 16), now));
        TTaskList list;
        list.StartWatcher();
        QVERIFY(list.tWatcher.isActive());
        QCOMPARE(list.tWatcher.interval(), interval);
        // A late tick aims again at the wall clock instead of adding a fixed minute.
        clock.Set(QDateTime(QDate(2026, 12, 16), QTime(12, 10, 1, 500)));
        list.tWatcherTimer();
        // From 12:10:01.500, 58500 ms is left to 12:11:00, which shows the interval is recomputed
        // from the clock on each tick.
        QCOMPARE(list.tWatcher.interval(), 58500 + 1);
    }

    // The wall clock may run a little faster than the timer (while it is being slewed): a tick that comes
    // before the whole minute carries out nothing and aims again at the minute, a few milliseconds on.
    void anEarlyTickWaitsForTheMinute()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 4, 59, 995)));
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* due = Add(list, "16.12.2026", "12:05", "due");
        // At 12:04:59.995 the 12:05 task is not yet due. The watcher is re-aimed 5 + 1 ms ahead,
        // and Advance(6) reaches 12:05:00.001, where the task runs.
        list.tWatcherTimer();
        QCOMPARE(due->executions, 0);
        QCOMPARE(list.tWatcher.interval(), 5 + 1);
        clock.Advance(6);
        list.tWatcherTimer();
        QCOMPARE(due->executions, 1);
    }

    void resumeOrClockChangeScansAtOnce_data()
    {
        QTest::addColumn<bool>("resume");
        QTest::newRow("resume") << true;
        QTest::newRow("clock change") << false;
    }

    void resumeOrClockChangeScansAtOnce()
    {
        QFETCH(bool, resume);
        TStoreFixture data;
        TRecordingTimeChanges changes;
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0, 30)));
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* due = Add(list, "16.12.2026", "12:05", "due");
        TTestTask* later = Add(list, "16.12.2026", "12:30", "later");
        // The lambda lets both rows share one body while announcing either a resume or a clock
        // change.
        const auto announce = [&] { resume ? changes.AnnounceResume() : changes.AnnounceClockChange(); };

        // Before the watcher runs, nothing is scanned, whatever is announced.
        WatchTimeJumps(list, changes);
        // The clock is already past 12:05, so the task is due here. It stays unrun because the
        // watcher has not been started.
        clock.Set(QDateTime(QDate(2026, 12, 16), QTime(12, 7, 10)));
        announce();
        QCOMPARE(due->executions, 0);

        // From here on, announcements count.
        list.StartWatcher();
        // The computer slept (or the clock was set) past the minute: the timer knows nothing of it ...
        clock.Set(QDateTime(QDate(2026, 12, 16), QTime(12, 9, 45)));
        QCOMPARE(due->executions, 0);
        // ... until the jump is announced: the due task is carried out at once, and the watcher aimed anew.
        announce();
        QCOMPARE(due->executions, 1);
        QCOMPARE(later->executions, 0);
        QVERIFY(list.tWatcher.isActive());
        // After the scan the watcher is aimed from 12:09:45: 15000 ms to 12:10:00, plus 1.
        QCOMPARE(list.tWatcher.interval(), 15000 + 1);
        // A repeated announcement does not run the task that was already carried out.
        announce();
        QCOMPARE(due->executions, 1);
    }

    // a, b and c are finished, c is also busy, and d is unfinished. Only a and b may go, and their
    // files with them.
    void collectorRemovesFinishedTasksThatAreNotBusy()
    {
        TStoreFixture data;
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* a = Add(list, "", "", "a", true);
        TTestTask* b = Add(list, "", "", "b", true);
        TTestTask* c = Add(list, "", "", "c", true);
        Add(list, "", "", "d", true);
        a->Finished = b->Finished = c->Finished = true;
        c->Busy = true;
        // Two calls in a row start a single collection. It runs later from the tTaskCollector
        // timer, which QTRY_VERIFY waits on until it stops.
        list.CollectFinished();
        list.CollectFinished();
        QVERIFY(list.tTaskCollector.isActive());
        QTRY_VERIFY(!list.tTaskCollector.isActive());
        QCOMPARE(list.Count(), 2);
        // c is kept ahead of d because the order of the remaining tasks is unchanged.
        QCOMPARE(static_cast<TTestTask*>(list.Task(0))->Text, QStringLiteral("c"));
        QCOMPARE(data.TaskFiles().size(), 2);
        QCOMPARE(TTestTask::alive, 2);
    }

    // The tick first carries out the collection still pending: the finished task is removed before
    // it could be run, and the collector timer is stopped.
    void pendingCollectionRunsBeforeTheScan()
    {
        TStoreFixture data;
        TTestClock clock;
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* gone = Add(list, "16.12.2026", "11:00", "gone");
        gone->Finished = true;
        list.CollectFinished();
        list.tWatcherTimer();
        QCOMPARE(list.Count(), 0);
        QVERIFY(TTestTask::executionOrder().isEmpty());
        QVERIFY(!list.tTaskCollector.isActive());
    }

    void updateTaskRefreshesRowAndFileAndClearsBusyOnEveryWayOut()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* task = Add(list, "01.01.2027", "10:00", "stary");
        bool busyWhileEditing = false;
        // The edit callback records whether the task was marked Busy during editing, then changes
        // its text and time.
        task->onEdit = [&](TTestTask& edited) {
            busyWhileEditing = edited.Busy;
            edited.Text = "nowy\r\ntekst";
            edited.TimeText = "11:30";
        };
        list.UpdateTask(task, true);
        QVERIFY(busyWhileEditing);
        QVERIFY(!task->Busy);
        // The info column shows the text's CR LF as a single space.
        QCOMPARE(list.data(list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QStringLiteral("nowy tekst"));
        QCOMPARE(list.data(list.index(0, TTaskList::TimeColumn), Qt::DisplayRole).toString(), QStringLiteral("11:30"));
        // The file ends with the time and then each text line, each followed by CR LF.
        QVERIFY(data.Read(data.TaskFiles()[0]).endsWith("11:30\r\nnowy\r\ntekst\r\n"));

        task->onEdit = [](TTestTask&) { throw EError("edytor zawiódł"); };
        // When the editor throws, UpdateTask lets the EError through but still clears Busy.
        QVERIFY_THROWS_EXCEPTION(EError, list.UpdateTask(task, true));
        QVERIFY(!task->Busy);
    }

    // SaveTask writes the task's current text to its file without refreshing the displayed row, so
    // the row keeps the old text.
    void saveTaskLeavesTheRowAlone()
    {
        TStoreFixture data;
        TTaskList list;
        list.OpenStore(TestKinds());
        TTestTask* task = Add(list, "", "", "pokazany");
        task->Text = "zapisany";
        list.SaveTask(task);
        QCOMPARE(list.data(list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QStringLiteral("pokazany"));
        QVERIFY(data.Read(data.TaskFiles()[0]).endsWith("zapisany\r\n"));
    }

    void destroyingTheListDestroysEveryTask()
    {
        TStoreFixture data;
        {
            TTaskList list;
            list.OpenStore(TestKinds());
            Add(list, "", "", "a");
            Add(list, "", "", "b");
            QCOMPARE(TTestTask::alive, 2);
        }
        // Destroying the list destroys every task it holds.
        QCOMPARE(TTestTask::alive, 0);
        QCOMPARE(data.TaskFiles().size(), 2); // nothing is deleted at exit
    }
};

QTEST_GUILESS_MAIN(TestTaskList)
#include "test_tasklist.moc"

/*
 * Tests for when a task falls due and for the two helpers that cut one CR LF line off a text. Each
 * test that calls IsDue first creates a TTestClock, and the results only hold if IsDue reads the
 * time from that clock. TTestTask is built from a date text, a time text, a task text and,
 * optionally, whether it has already fired.
 */
#include "TestKindU.h"
#include "system/testing/TestClockU.h"
#include "tasks/TaskU.h"

#include <QTest>

class TestTask : public QObject
{
    Q_OBJECT

private slots:
    // A task is due once now reaches the start of its minute. An earlier date is due whatever its
    // time, and a later date never is. At 14:05:30, 14:05 is due but 14:06 is not.
    void dueRule_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("due");
        // now: 16.12.2026 14:05:30
        QTest::newRow("earlier date, later time") << "15.12.2026" << "23:59" << true;
        QTest::newRow("today, this minute") << "16.12.2026" << "14:05" << true;
        QTest::newRow("today, earlier") << "16.12.2026" << "09:00" << true;
        QTest::newRow("today, next minute") << "16.12.2026" << "14:06" << false;
        QTest::newRow("tomorrow, earlier time") << "17.12.2026" << "00:00" << false;
        QTest::newRow("last year") << "31.12.2025" << "23:59" << true;
    }
    void dueRule()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, due);
        // The same fixed moment, 14:05:30 on 16.12.2026, is used for every row, and the clock
        // lives for the whole check.
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 30)));
        QCOMPARE(IsDue(TTestTask(date, time, {})), due);
    }

    void dueFromTheFirstSecondOfItsMinute()
    {
        // One millisecond before 14:05:00 the 14:05 task is not yet due. Advance(1) moves the
        // clock to exactly 14:05:00.000, where it must be due.
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 4, 59, 999)));
        TTestTask task("16.12.2026", "14:05", {});
        QVERIFY(!IsDue(task));
        clock.Advance(1);
        QVERIFY(IsDue(task));
    }

    void unreadableScheduleThrows()
    {
        TTestClock clock;
        // An empty date or time is an error that throws EConvertError rather than a task that is
        // not due. The second call uses today's date, so only the empty time is at fault.
        QVERIFY_THROWS_EXCEPTION(EConvertError, IsDue(TTestTask("", "12:00", {})));
        QVERIFY_THROWS_EXCEPTION(EConvertError, IsDue(TTestTask(DateToday(clock), "", {})));
    }

    // TakeWholeLine differs only where no CR LF is left: it takes the rest whole.
    void takeLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("wholeLine");
        QTest::addColumn<QString>("wholeRest");
        QTest::newRow("two lines") << "a\r\nb" << "a" << "b" << "a" << "b";
        QTest::newRow("line end at the end") << "a\r\n" << "a" << "" << "a" << "";
        QTest::newRow("no line end") << "ab" << "" << "b" << "ab" << "";
        QTest::newRow("empty text") << "" << "" << "" << "" << "";
        QTest::newRow("empty first line") << "\r\nx\r\ny" << "" << "x\r\ny" << "" << "x\r\ny";
        // Only CR LF ends a line, so a lone LF stays inside the line that is taken.
        QTest::newRow("lone LF is no line end") << "a\nb\r\nc" << "a\nb" << "c" << "a\nb" << "c";
        QTest::newRow("last line with a lone CR") << "a\r" << "" << "\r" << "a\r" << "";
        QTest::newRow("lone LF first") << "\na\r\nb" << "\na" << "b" << "\na" << "b";
        // The CR that does not belong to the final CR LF stays in the line.
        QTest::newRow("two CRs before LF") << "a\r\r\nb" << "a\r" << "b" << "a\r" << "b";
    }
    void takeLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, rest);
        QFETCH(QString, wholeLine);
        QFETCH(QString, wholeRest);
        // Setting the output to "stale" first proves that both helpers overwrite it, even when the
        // line they take is empty.
        QString cut = text, got = "stale";
        TTask::TakeLine(cut, got);
        QCOMPARE(got, line);
        QCOMPARE(cut, rest);
        cut = text;
        got = "stale";
        TTask::TakeWholeLine(cut, got);
        QCOMPARE(got, wholeLine);
        QCOMPARE(cut, wholeRest);
    }

    void baseExecuteOnlyFires()
    {
        // The fourth argument, false, creates the task as not yet fired.
        TTestTask task("", "", {}, false);
        // This calls the base Execute directly, past TTestTask's override. It must set Fired and
        // leave Busy and Finished false.
        task.TTask::Execute();
        QVERIFY(task.Fired);
        QVERIFY(!task.Busy);
        QVERIFY(!task.Finished);
    }

private:
    // This is the same dd.MM.yyyy form that the schedule texts use, so the task's date is readable
    // and only its empty time can fail.
    static QString DateToday(const TClock& clock) { return clock.Today().toString("dd.MM.yyyy"); }
};

QTEST_GUILESS_MAIN(TestTask)
#include "test_task.moc"

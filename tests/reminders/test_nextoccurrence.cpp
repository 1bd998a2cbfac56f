// Runs with TZ=Europe/Warsaw, so that the daylight-saving rows cross real clock changes.
#include "../core/TestKindU.h"
#include "RepeatingFormU.h"
#include "system/testing/TestClockU.h"

#include <QTest>

// Registers TReminderForm with the meta-type system so it can be a QTest data column and be
// fetched with QFETCH in unreadableValuesChangeNothing.
Q_DECLARE_METATYPE(TReminderForm)

namespace {
// Builds a local QDateTime from the text forms the reminder stores, plus optional seconds:
// At("16.12.2026", "12:34", 56) is 12:34:56. The seconds go onto the QTime alone, so they wrap
// past midnight without moving the date, and callers pass only small values.
QDateTime At(const QString& date, const QString& time, int seconds = 0)
{
    return QDateTime(QDate::fromString(date, "dd.MM.yyyy"), QTime::fromString(time, "HH:mm").addSecs(seconds));
}

}

class TestNextOccurrence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the zone the daylight-saving rows would prove nothing.
        QCOMPARE(At("28.03.2026", "12:00").offsetFromUtc(), 3600);
        // The spring change falls between these two noons, so a Warsaw zone must step the offset
        // from one hour to two; any other zone fails here before the data rows run.
        QCOMPARE(At("29.03.2026", "12:00").offsetFromUtc(), 7200);
    }

    // The first six columns are the form's fields as text, exactly as stored; now is the moment
    // the pop-up is closed, and the last two are the date and time text the form must hold
    // afterwards. In the first row 22:00 plus 5 hours gives 03:00 the next day, the first step
    // later than 22:03.
    void nextOccurrence_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("nextDate");
        QTest::addColumn<QString>("nextTime");

        // clang-format off
        QTest::newRow("every 5 hours across midnight")
            << "10.03.2011" << "22:00" << "0" << "5" << "0" << "10.03.2011" << At("10.03.2011", "22:03")
            << "11.03.2011" << "03:00";
        // The steps 02.03, 03.03 and 04.03 at 08:00 all lie at or before now (04.03 10:00), so the
        // first later one, 05.03, is expected, not one day after the stored date.
        QTest::newRow("daily, days missed while off")
            << "01.03.2011" << "08:00" << "1" << "0" << "0" << "01.03.2011" << At("04.03.2011", "10:00")
            << "05.03.2011" << "08:00";
        // A 24-hour interval gives the same answer as one day here, because no clock change falls
        // in these days.
        QTest::newRow("24 hours, days missed while off")
            << "01.03.2011" << "08:00" << "0" << "24" << "0" << "01.03.2011" << At("04.03.2011", "10:00")
            << "05.03.2011" << "08:00";
        // Days and hours add up to one 30-hour interval: 30.12 20:00 plus 30 hours is 01.01.2027
        // 02:00, across the year end.
        QTest::newRow("days and hours together")
            << "30.12.2026" << "20:00" << "1" << "6" << "0" << "30.12.2026" << At("30.12.2026", "20:01")
            << "01.01.2027" << "02:00";
        // Now equals the due time, so the result must lie strictly later: 13:00, not 12:00.
        QTest::newRow("closed in its own minute")
            << "16.12.2026" << "12:00" << "0" << "1" << "0" << "16.12.2026" << At("16.12.2026", "12:00")
            << "16.12.2026" << "13:00";
        // The stored time is still ahead of now, so the form keeps it unchanged.
        QTest::newRow("carried out by hand before it was due")
            << "17.12.2026" << "09:00" << "0" << "1" << "0" << "17.12.2026" << At("16.12.2026", "12:00")
            << "17.12.2026" << "09:00";
        // "00" reads as zero days, leaving the 5 hours alone as the interval; the checks below
        // show the text itself stays "00".
        QTest::newRow("days written 00, hours set")
            << "16.12.2026" << "10:00" << "00" << "5" << "0" << "16.12.2026" << At("16.12.2026", "12:00")
            << "16.12.2026" << "15:00";
        // Steps fall on whole hours counted from 01.01.2000 00:00, so the first one after 12:34:56
        // is 13:00, however many steps lie between.
        QTest::newRow("hourly, last shown years ago")
            << "01.01.2000" << "00:00" << "0" << "1" << "0" << "01.01.2000" << At("16.12.2026", "12:34", 56)
            << "16.12.2026" << "13:00";
        // 999 hours are 41 days and 15 hours, so one step is 1040 days and 15 hours: 366 days to
        // 2001, 365 to 2002, and the 309 left reach 6 November, at 15:00.
        QTest::newRow("the largest interval")
            << "01.01.2000" << "00:00" << "999" << "999" << "0" << "01.01.2000" << At("01.01.2000", "00:00")
            << "06.11.2002" << "15:00";
        // With both an interval and a day of the month set, the 2-day interval decides (18.12) and
        // day 5 is ignored.
        QTest::newRow("interval wins over the day of the month")
            << "16.12.2026" << "10:00" << "2" << "0" << "5" << "16.12.2026" << At("16.12.2026", "10:30")
            << "18.12.2026" << "10:00";

        // The local clock time stays 09:00 although only 23 real hours pass; the autumn row below
        // has 25.
        QTest::newRow("daily across the spring change")
            << "28.03.2026" << "09:00" << "1" << "0" << "0" << "28.03.2026" << At("28.03.2026", "09:05")
            << "29.03.2026" << "09:00";
        QTest::newRow("daily across the autumn change")
            << "24.10.2026" << "09:00" << "1" << "0" << "0" << "24.10.2026" << At("24.10.2026", "09:05")
            << "25.10.2026" << "09:00";
        // The expected text is 02:00, a clock time that does not exist on this day in Warsaw; the
        // form writes it anyway, and timeInTheSpringGapIsDueAtTheFirstTickAfterIt shows when such
        // a time comes due.
        QTest::newRow("hourly into the hour the clock skips")
            << "29.03.2026" << "01:00" << "0" << "1" << "0" << "29.03.2026" << At("29.03.2026", "01:05")
            << "29.03.2026" << "02:00";
        // 03:00 equals now, so it is not later, and 04:00 is the first step after it.
        QTest::newRow("hourly, closed after the skip")
            << "29.03.2026" << "01:00" << "0" << "1" << "0" << "29.03.2026" << At("29.03.2026", "03:00")
            << "29.03.2026" << "04:00";
        // The expected 03:00 shows that the written hour 02:00 is not offered a second time in the
        // hour that repeats.
        QTest::newRow("hourly in the hour that comes twice")
            << "25.10.2026" << "02:00" << "0" << "1" << "0" << "25.10.2026"
            << At("25.10.2026", "02:10") << "25.10.2026" << "03:00";

        // Day 5 of December is already past on 20.12.2010, so the search goes on into January.
        QTest::newRow("monthly, day passed this month")
            << "05.12.2010" << "09:00" << "0" << "0" << "5" << "20.12.2010" << At("20.12.2010", "12:00")
            << "05.01.2011" << "09:00";
        // February has no 31st, so that occurrence rolls over to 01.03 instead of taking the last
        // day of February; now equals 31.01 09:00, so that day itself is not taken.
        QTest::newRow("monthly, on the day itself")
            << "31.01.2011" << "09:00" << "0" << "0" << "31" << "31.01.2011" << At("31.01.2011", "09:00")
            << "01.03.2011" << "09:00";
        // April has no 31st either, so 10.04 leads to 01.05.
        QTest::newRow("monthly, month without the day")
            << "31.03.2011" << "09:00" << "0" << "0" << "31" << "02.03.2011" << At("10.04.2011", "12:00")
            << "01.05.2011" << "09:00";
        // Now equals the rolled-over 01.05 09:00, so the next one is the real 31st of May.
        QTest::newRow("monthly, on the first after a short month")
            << "01.05.2011" << "09:00" << "0" << "0" << "31" << "02.03.2011" << At("01.05.2011", "09:00")
            << "31.05.2011" << "09:00";
        // The 20th of December is still ahead of 16.12, so the answer comes from now and not from
        // the stale stored date in November.
        QTest::newRow("monthly, day still ahead this month")
            << "20.11.2026" << "07:15" << "0" << "0" << "20" << "01.11.2026" << At("16.12.2026", "12:00")
            << "20.12.2026" << "07:15";
        // Day "7" is written as "07" in the date text, while the check below keeps MonthDay as
        // "7".
        QTest::newRow("monthly, day 7 gets its leading zero")
            << "07.12.2026" << "08:00" << "0" << "0" << "7" << "07.12.2026" << At("16.12.2026", "12:00")
            << "07.01.2027" << "08:00";
        QTest::newRow("monthly, day written 07")
            << "07.12.2026" << "08:00" << "0" << "0" << "07" << "07.12.2026" << At("16.12.2026", "12:00")
            << "07.01.2027" << "08:00";
        // 2027 is not a leap year, so the 30th rolls from February to 01.03.
        QTest::newRow("monthly, 30 in February")
            << "30.01.2027" << "08:00" << "0" << "0" << "30" << "01.01.2027" << At("16.02.2027", "12:00")
            << "01.03.2027" << "08:00";
        // 2028 has a 29 February, so no rollover happens.
        QTest::newRow("monthly, 29 in a leap February")
            << "29.01.2028" << "08:00" << "0" << "0" << "29" << "29.01.2028" << At("29.01.2028", "08:00")
            << "29.02.2028" << "08:00";
        // Now lies before the start date, so the first day 15 not before 10.02.2027 is 15.02.2027,
        // not 15.12.2026.
        QTest::newRow("monthly, start month still ahead")
            << "15.02.2027" << "08:00" << "0" << "0" << "15" << "10.02.2027" << At("16.12.2026", "12:00")
            << "15.02.2027" << "08:00";
        QTest::newRow("monthly, across the year end")
            << "20.12.2026" << "08:00" << "0" << "0" << "20" << "20.12.2026" << At("20.12.2026", "08:00")
            << "20.01.2027" << "08:00";
        // clang-format on
    }
    void nextOccurrence()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, monthDay);
        QFETCH(QString, startDate);
        QFETCH(QDateTime, now);
        QFETCH(QString, nextDate);
        QFETCH(QString, nextTime);
        TReminderForm form = Repeating(date, time, days, hours, monthDay, startDate);
        // Only DateText and TimeText may change, as the checks that follow show.
        form.MoveToNextOccurrence(now);
        QCOMPARE(form.DateText, nextDate);
        QCOMPARE(form.TimeText, nextTime);
        // The repetition itself never changes.
        QCOMPARE(form.RepeatDays, days);
        QCOMPARE(form.RepeatHours, hours);
        QCOMPARE(form.MonthDay, monthDay);
        QCOMPARE(form.StartDate, startDate);
    }

    // A daily 02:30 lands on 29.03.2026, inside the hour the spring change skips. The task must
    // not come due at 01:59:59 and must come due at the first second after the jump, so the
    // skipped time is neither lost nor postponed by a day.
    void timeInTheSpringGapIsDueAtTheFirstTickAfterIt()
    {
        TReminderForm form = Repeating("28.03.2026", "02:30", "1", "0", "0", "28.03.2026");
        form.MoveToNextOccurrence(At("28.03.2026", "02:31"));
        QCOMPARE(form.DateText, QString("29.03.2026"));
        QCOMPARE(form.TimeText, QString("02:30"));
        TTestTask task(form.DateText, form.TimeText, {});
        TTestClock clock(At("29.03.2026", "01:59", 59));
        QVERIFY(!IsDue(task));
        clock.Advance(1000); // the clock jumps from 01:59:59 to 03:00:00
        QCOMPARE(clock.Now().time(), QTime(3, 0));
        QVERIFY(IsDue(task));
    }

    // A pop-up closed a minute after each showing must not drift. Each month without a 31st rolls
    // over to the first of the next month, and from there the next 31st is taken again. July and
    // August both have one, so 31.07 is followed by 31.08.
    void monthlyDay31OverAYear()
    {
        TReminderForm form = Repeating("31.01.2026", "09:00", "0", "0", "31", "31.01.2026");
        QStringList shown;
        for (int closing = 0; closing < 12; ++closing) {
            // Each time the pop-up is closed a minute after it came up.
            form.MoveToNextOccurrence(At(form.DateText, form.TimeText, 60));
            shown.append(form.DateText);
        }
        const QStringList expected {"01.03.2026", "31.03.2026", "01.05.2026", "31.05.2026", "01.07.2026", "31.07.2026",
                                    "31.08.2026", "01.10.2026", "31.10.2026", "01.12.2026", "31.12.2026", "31.01.2027"};
        QCOMPARE(shown, expected);
    }

    // Month 13 and hour 24 do not parse; for a monthly form the empty start date is what the
    // search cannot read.
    void unreadableValuesChangeNothing_data()
    {
        QTest::addColumn<TReminderForm>("form");
        QTest::newRow("interval, date") << Repeating("16.13.2026", "10:00", "1", "0", "0", "16.12.2026");
        QTest::newRow("interval, time") << Repeating("16.12.2026", "24:00", "1", "0", "0", "16.12.2026");
        QTest::newRow("monthly, start date") << Repeating("16.12.2026", "10:00", "0", "0", "5", "");
    }
    // Works on a copy so that the original stays as the reference. The throw must come before any
    // field is written, so after EConvertError the date and time text are as they were.
    void unreadableValuesChangeNothing()
    {
        QFETCH(TReminderForm, form);
        TReminderForm moved = form;
        QVERIFY_THROWS_EXCEPTION(EConvertError, moved.MoveToNextOccurrence(At("20.12.2026", "10:00")));
        QCOMPARE(moved.DateText, form.DateText);
        QCOMPARE(moved.TimeText, form.TimeText);
    }
};

// Runs without a widget application, since only the form and the test clock are used.
QTEST_GUILESS_MAIN(TestNextOccurrence)
#include "test_nextoccurrence.moc"

/*
 * Checks the stored form of date notes without any window: reading each line of the file, writing
 * it back unchanged, refusing damaged files, the description and the watcher's ring.
 * TStoredDateNote is a TDateNoteBase whose Execute only switches the alarm off and counts the
 * rings. The stored-kind fixture loads files through its CreateFromText into a task list. Stored
 * builds a file with a fixed header and deadline, so a test varies only the three alarm lines and
 * the text.
 */
#include "StoredKindFixtureU.h"
#include "notes/DateNoteBaseU.h"
#include "system/testing/TestClockU.h"

#include <QTest>

namespace {
// A date note without a window; ringing only switches the alarm off and counts.
class TStoredDateNote final : public TDateNoteBase
{
public:
    static std::unique_ptr<TTask> CreateFromText(const QString& text)
    {
        auto note = std::make_unique<TStoredDateNote>();
        // ReadStoredText fills every field from the file's text.
        note->ReadStoredText(text);
        return note;
    }
    void Edit() override { }
    void Execute() override
    {
        // Switching the alarm off keeps a rung note from ringing on later ticks or after a
        // restart.
        SwitchAlarmOff();
        ++rings;
    }
    using TDateNoteBase::SetAlarm;

    int rings = 0;
};

using TDateNotes = TStoredKindFixture<TStoredDateNote>;

// Left 300, top 200, size 205 x 219, alarm 20.10.2011 21:00 switched on with -1 and deadline
// 21.10.2011 12:00. The text is appended as UTF-8 bytes.
const QByteArray workedExample = QByteArray("Notatka z terminem\r\n300\r\n200\r\n205\r\n219\r\nFFFF82\r\n"
                                            "20.10.2011\r\n21:00\r\n-1\r\n21.10.2011\r\n12:00\r\n")
    + QStringLiteral("Kupić mleko\r\n").toUtf8();

QByteArray Stored(const QString& alarm, const QString& text)
{
    // The alarm argument carries three lines, date, time and switch, joined by CRLF. One final
    // CRLF follows the text.
    return ("Notatka z terminem\r\n1\r\n2\r\n205\r\n219\r\nFFFF82\r\n" + alarm + "\r\n21.10.2011\r\n12:00\r\n" + text
            + "\r\n")
        .toUtf8();
}
}

class TestDateNoteForm : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        TStoreFixture data;
        TDateNotes notes;
        notes.Load({{"5.dat", ::workedExample}});
        QCOMPARE(notes.list.Count(), 1);
        const TStoredDateNote& note = notes.Note(0);
        QCOMPARE(QRect(note.Left, note.Top, note.Width, note.Height), QRect(300, 200, 205, 219));
        QCOMPARE(note.ColorText, QString("FFFF82"));
        QCOMPARE(note.DateText, QString("20.10.2011"));
        QCOMPARE(note.TimeText, QString("21:00"));
        QVERIFY(note.Info.AlarmOn);
        QVERIFY(!note.Fired);
        QCOMPARE(note.Info.DeadlineDate, QString("21.10.2011"));
        QCOMPARE(note.Info.DeadlineTime, QString("12:00"));
        QCOMPARE(note.Text, QString("Kupić mleko"));
        // The description joins the deadline, the alarm and a text fragment with vertical bars,
        // without the captions' "godz.:".
        QCOMPARE(note.GetDescription(),
                 QString("Termin: 21.10.2011 12:00 | Alarm: 20.10.2011 21:00 | Fragment: Kupić mleko"));
        QCOMPARE(note.DeadlineCaption(), QString("Termin: 21.10.2011 godz.: 12:00"));
        QCOMPARE(note.AlarmCaption(), QString("Alarm: 20.10.2011 godz.: 21:00"));
        // Saving with nothing changed writes back exactly the loaded bytes.
        notes.list.SaveTask(&note);
        QCOMPARE(TStoreFixture::Read("5.dat"), ::workedExample);
        QVERIFY(notes.messages.shown.isEmpty());
    }

    void storedFormComesBackByteForByte_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alarmOn");
        QTest::newRow("alarm off") << Stored("\r\n\r\n0", "bez alarmu") << "bez alarmu" << false;
        QTest::newRow("empty text") << Stored("01.01.2030\r\n07:05\r\n-1", "") << "" << true;
        // Only the file's final line break is taken off on reading, so text that ends in CRLF
        // keeps it.
        QTest::newRow("text ending in a line break") << Stored("\r\n\r\n0", "abc\r\n") << "abc\r\n" << false;
        QTest::newRow("several lines") << Stored("\r\n\r\n0", "a\r\n\r\nc") << "a\r\n\r\nc" << false;
        QTest::newRow("Polish letters") << Stored("\r\n\r\n0", QStringLiteral("Zażółć gęślą jaźń ŁÓDŹ"))
                                        << QStringLiteral("Zażółć gęślą jaźń ŁÓDŹ") << false;
        // Lines after the deadline are all text, even when they look like a switch value.
        QTest::newRow("text like a switch") << Stored("\r\n\r\n0", "-1\r\n0") << "-1\r\n0" << false;
    }
    void storedFormComesBackByteForByte()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        QFETCH(bool, alarmOn);
        TStoreFixture data;
        TDateNotes notes;
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 1);
        const TStoredDateNote& note = notes.Note(0);
        QCOMPARE(note.Text, text);
        QCOMPARE(note.Info.AlarmOn, alarmOn);
        // On load, Fired is the opposite of the alarm switch.
        QCOMPARE(note.Fired, !alarmOn);
        if (!alarmOn) {
            QCOMPARE(note.AlarmCaption(), QString("Alarm: wyłączony"));
            QVERIFY(!note.GetDescription().contains("Alarm"));
            // The row's date and time columns are empty.
            QCOMPARE(notes.list.data(notes.list.index(0, TTaskList::DateColumn), Qt::DisplayRole).toString(),
                     QString());
        }
        notes.list.SaveTask(&note);
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
    }

    // A file that lost its final line break (or more) keeps every character of its last line.
    void fileWithoutItsFinalLineBreak_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("deadlineTime");
        QTest::addColumn<QString>("text");
        // chopped(2) drops the CRLF after the text.
        QTest::newRow("text last") << ::workedExample.chopped(2) << "12:00" << QStringLiteral("Kupić mleko");
        // The file ends with the deadline time, its CRLF and an empty text line with its CRLF.
        // chopped(4) drops both, leaving 12:00 as the last line.
        QTest::newRow("empty text, deadline last") << Stored("\r\n\r\n0", "").chopped(4) << "12:00"
                                                   << "";
    }
    void fileWithoutItsFinalLineBreak()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, deadlineTime);
        QFETCH(QString, text);
        TStoreFixture data;
        TDateNotes notes;
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(notes.Note(0).Info.DeadlineTime, deadlineTime);
        QCOMPARE(notes.Note(0).Text, text);
        QVERIFY(notes.messages.shown.isEmpty());
    }

    void alarmSwitchReadings_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("alarmOn");
        QTest::newRow("-1") << "-1" << true;
        // Any non-zero number reads as on, and the words True and False are read in any case.
        QTest::newRow("any other number") << "7" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("fALSE") << "fALSE" << false;
    }
    void alarmSwitchReadings()
    {
        QFETCH(QString, line);
        QFETCH(bool, alarmOn);
        TStoreFixture data;
        TDateNotes notes;
        notes.Load({{"5.dat", Stored("01.01.2030\r\n07:05\r\n" + line, "t")}});
        QCOMPARE(notes.Note(0).Info.AlarmOn, alarmOn);
        QCOMPARE(notes.Note(0).Fired, !alarmOn);
        // Written back in the program's own form.
        notes.list.SaveTask(&notes.Note(0));
        // Whatever form was read, the switch is written back as -1 or 0.
        QCOMPARE(TStoreFixture::Read("5.dat"),
                 Stored(QString("01.01.2030\r\n07:05\r\n") + (alarmOn ? "-1" : "0"), "t"));
    }

    void damagedFileIsRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("stored");
        // A word other than true or false is not a switch.
        QTest::newRow("switch is a word") << Stored("\r\n\r\ntak", "t");
        QTest::newRow("switch is empty") << Stored("\r\n\r\n", "t");
        // The file stops right after the empty alarm date line, before the time and the switch.
        QTest::newRow("file ends before the switch")
            << QByteArray("Notatka z terminem\r\n1\r\n2\r\n205\r\n219\r\nFFFF82\r\n\r\n");
        // The width line holds a word instead of a number.
        QTest::newRow("header number") << QByteArray(Stored("\r\n\r\n0", "t")).replace("\r\n205\r\n", "\r\nszer\r\n");
    }
    void damagedFileIsRefusedAndKept()
    {
        QFETCH(QByteArray, stored);
        TStoreFixture data;
        TDateNotes notes;
        notes.Load({{"5.dat", stored}});
        // A refused file adds no task, shows one message and stays on disk unchanged.
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QVERIFY(notes.messages.shown[0].text.startsWith("Błąd podczas odczytu zadania: "));
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
    }

    void description_data()
    {
        QTest::addColumn<bool>("alarmOn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        const QString twenty(20, QLatin1Char('x'));
        const QString deadline = "Termin: 21.10.2011 12:00";
        // Text of up to 20 characters is shown whole.
        QTest::newRow("20 characters in full")
            << true << twenty << deadline + " | Alarm: 20.10.2011 21:00 | Fragment: " + twenty;
        // From 21 characters on, the first 20 are kept and "..." is added.
        QTest::newRow("21 characters cut")
            << true << twenty + "y" << deadline + " | Alarm: 20.10.2011 21:00 | Fragment: " + twenty + "...";
        QTest::newRow("no alarm part while off") << false << "abc" << deadline + " | Fragment: abc";
        // CR and LF count as characters: 19 x plus the CR make the 20, and the LF and the z are
        // cut.
        QTest::newRow("line breaks count")
            << false << QString(19, 'x') + "\r\nz" << deadline + " | Fragment: " + QString(19, 'x') + "\r...";
        // Empty text still gives the Fragment label, with nothing after it.
        QTest::newRow("empty text") << false << "" << deadline + " | Fragment: ";
    }
    void description()
    {
        QFETCH(bool, alarmOn);
        QFETCH(QString, text);
        QFETCH(QString, description);
        TStoredDateNote note;
        note.Text = text;
        // With the alarm off, empty date and time are passed, as in a rung file.
        note.SetAlarm(alarmOn ? "20.10.2011" : "", alarmOn ? "21:00" : "", {alarmOn, "21.10.2011", "12:00"});
        QCOMPARE(note.GetDescription(), description);
    }

    // The watcher rings a pending alarm once; rung, it is off in the file and does not ring after a restart.
    void ringsOnceAndNeverAgain()
    {
        // At 07:05 the first note's alarm is due and the second's, at 07:06, is not.
        TTestClock clock(QDateTime(QDate(2030, 1, 1), QTime(7, 5, 0)));
        TStoreFixture data;
        {
            TDateNotes notes;
            notes.Load({{"5.dat", Stored("01.01.2030\r\n07:05\r\n-1", "t")},
                        {"6.dat", Stored("01.01.2030\r\n07:06\r\n-1", "później")}});
            notes.list.tWatcherTimer();
            // The second tick finds the first alarm already off.
            notes.list.tWatcherTimer();
            QCOMPARE(notes.Note(0).rings, 1);
            QCOMPARE(notes.Note(1).rings, 0);
            // Saving the rung note writes empty alarm lines and switch 0.
            notes.list.UpdateTask(&notes.Note(0), false);
            QCOMPARE(TStoreFixture::Read("5.dat"), Stored("\r\n\r\n0", "t"));
        }
        // An hour on, both alarm times have passed. The store outlives the first list, so Open
        // reads the same files back.
        clock.Advance(60 * 60 * 1000);
        TDateNotes restarted;
        restarted.Open();
        restarted.list.tWatcherTimer();
        // The rung note stays silent, and only the note still armed rings.
        QCOMPARE(restarted.Note(0).rings, 0);
        QCOMPARE(restarted.Note(1).rings, 1);
    }

    // A stored alarm that cannot be read loses nothing: the note loads, the watcher reports it once and never
    // rings it.
    void unreadableAlarmDateLoadsAndIsReportedOnce()
    {
        TTestClock clock(QDateTime(QDate(2030, 1, 1), QTime(7, 5, 0)));
        TStoreFixture data;
        TDateNotes notes;
        // 31 February does not exist, so the alarm date cannot be read, yet loading succeeds.
        notes.Load({{"5.dat", Stored("31.02.2030\r\n07:05\r\n-1", "ważne")}});
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(notes.Note(0).Text, QStringLiteral("ważne"));
        QVERIFY(notes.messages.shown.isEmpty());
        notes.list.tWatcherTimer();
        notes.list.tWatcherTimer();
        QCOMPARE(notes.Note(0).rings, 0);
        // Two ticks give one message and no ring.
        QCOMPARE(notes.messages.shown.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDateNoteForm)
#include "test_datenoteform.moc"

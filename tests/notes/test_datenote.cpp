/*
 * Drives date notes through their windows with the note fixture: loading a stored note, its layout
 * and captions, and the alarm ring started by the list's watcher tick. A test clock fixes the
 * time. TRingWitness stands in for the desktop layer and the sound, so a test sees what the note's
 * file held at the moment the window was lifted and at the moment the sound started. Where
 * UpdateTask opens the editor, a zero-delay timer queued beforehand works the editor from inside
 * its event loop, and UpdateTask returns only after the editor has closed.
 */
#include "../core/FileSizeLimitU.h"
#include "NoteFixtureU.h"
#include "notes/AddDateNoteU.h"
#include "notes/DateNoteU.h"
#include "notes/NoteTextViewU.h"
#include "notes/VisualDateNoteU.h"
#include "system/SoundU.h"
#include "system/testing/TestClockU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {
// A stored date note with its alarm on: tag, left, top, width, height, colour, alarm date, alarm
// time, switch -1, deadline date, deadline time and text, each line ending in CRLF.
const QString alarmNote = QStringLiteral("Notatka z terminem\r\n300\r\n200\r\n205\r\n219\r\nFFFF82\r\n"
                                         "20.10.2011\r\n21:00\r\n-1\r\n21.10.2011\r\n12:00\r\nKupić mleko\r\n");
// The same note once rung: empty alarm date and time and switch 0. The ring tests expect the file
// to read exactly this.
const QString rungNote = QStringLiteral("Notatka z terminem\r\n300\r\n200\r\n205\r\n219\r\nFFFF82\r\n"
                                        "\r\n\r\n0\r\n21.10.2011\r\n12:00\r\nKupić mleko\r\n");
// The alarm moment of alarmNote, used as the clock's start so the alarm is due on the first tick.
const QDateTime alarmTime(QDate(2011, 10, 20), QTime(21, 0, 0));

// Sees a ring from outside: what the note's file holds when the window is lifted on top and when the
// sound starts, and how often each happens. Window placement goes on to the fixture's recording layer.
class TRingWitness final : public TDesktopLayer, public TSound
{
public:
    // Installs itself as both desktop layer and sound, so while it lives every placement and alert
    // passes through it.
    TRingWitness(TRecordingDesktopLayer& layer, const QString& file) : layer_(layer), file_(file)
    {
        SetDesktopLayer(this);
        SetSound(this);
    }
    // Gives the desktop layer back to the fixture's recording layer and removes the sound. Each
    // test declares the witness after the fixture, so this runs while that layer still exists.
    ~TRingWitness() override
    {
        SetSound(nullptr);
        SetDesktopLayer(&layer_);
    }

    void Place(QWidget* window, TDesktopPlace place) override
    {
        // Only a lift on top takes a snapshot, but every placement is passed on so the fixture's
        // record of current places stays right.
        if (place == TDesktopPlace::OnTop)
            fileWhenLifted.append(QString::fromUtf8(TStoreFixture::Read(file_)));
        layer_.Place(window, place);
    }
    void Raise(QWidget* window) override { layer_.Raise(window); }
    void PlayAlert() override { fileWhenSounded.append(QString::fromUtf8(TStoreFixture::Read(file_))); }

    QStringList fileWhenLifted;
    QStringList fileWhenSounded;

private:
    TRecordingDesktopLayer& layer_;
    QString file_;
};
}

class TestDateNote : public QObject
{
    Q_OBJECT

private slots:
    void loadedNoteShowsItsLines_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("alarmLine");
        QTest::newRow("alarm on") << alarmNote << "Alarm: 20.10.2011 godz.: 21:00";
        QTest::newRow("alarm off") << rungNote << QStringLiteral("Alarm: wyłączony");
    }
    void loadedNoteShowsItsLines()
    {
        QFETCH(QString, stored);
        QFETCH(QString, alarmLine);
        TNoteFixture notes;
        notes.Load({{"5.dat", stored.toUtf8()}});
        const TVisualDateNote& window = *notes.As<TDateNote>(0).Window;
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), QRect(300, 200, 205, 219));
        // A note that is not ringing sits on the desktop level.
        QCOMPARE(notes.layer.current.value(&window), TDesktopPlace::Desktop);
        QCOMPARE(window.FullText, QStringLiteral("Kupić mleko"));
        QCOMPARE(window.lblTermin->text(), QString("Termin: 21.10.2011 godz.: 12:00"));
        QCOMPARE(window.lblAlarm->text(), alarmLine);
        QCOMPARE(window.lblAlarm->textFormat(), Qt::PlainText);
        // The two lines lie under the text area, whose bottom keeps clear of them.
        QVERIFY(window.lblText->geometry().bottom() < window.lblTermin->geometry().top());
        // The alarm line ends 4 pixels above the window's bottom edge.
        QCOMPARE(window.lblAlarm->geometry().bottom(), window.height() - 4);
    }

    // Narrower stored widths (version-1 notes were 200 wide) are shown 205 wide, also after an edit.
    void neverNarrowerThan205()
    {
        TNoteFixture notes;
        // Only the stored width line changes, from 205 to 200; the height stays 219.
        notes.Load({{"5.dat", QString(rungNote).replace("\r\n205\r\n", "\r\n200\r\n").toUtf8()}});
        TDateNote& note = notes.As<TDateNote>(0);
        QCOMPARE(note.Window->width(), 205);
        // Width keeps the stored value while the window is widened.
        QCOMPARE(note.Width, 200);
        note.Window->resize(300, 219);
        // Runs inside the editor that UpdateTask opens and cancels it, so the check below sees the
        // window after an edit that changed nothing.
        QTimer::singleShot(0, [&note] { note.Editor().reject(); });
        notes.list.UpdateTask(&note, true);
        QCOMPARE(note.Window->minimumWidth(), 205);
    }

    // The watcher rings a due alarm once: it is switched off and stored before the window is lifted and the
    // sound starts; the window stands on top without the keyboard and goes back onto the desktop.
    void ringsOnceStoredFirst()
    {
        TTestClock clock(alarmTime);
        TNoteFixture notes;
        notes.Load({{"5.dat", alarmNote.toUtf8()}});
        TDateNote& note = notes.As<TDateNote>(0);
        TRingWitness witness(notes.layer, "5.dat");

        notes.list.tWatcherTimer();
        // There was exactly one lift, and the file already held the rung form at that moment, so
        // the alarm was off on disk before the window came up.
        QCOMPARE(witness.fileWhenLifted, QStringList {rungNote});
        // The sound waits for the lifted window's drawing.
        QVERIFY(witness.fileWhenSounded.isEmpty());
        // QTRY lets the event loop run until the sound starts; by then the file again holds the
        // rung form.
        QTRY_COMPARE(witness.fileWhenSounded, QStringList {rungNote});
        QCOMPARE(notes.layer.current.value(note.Window.get()), TDesktopPlace::OnTop);
        // The window is raised without taking keyboard focus.
        QVERIFY(note.Window->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(note.Window->Ringing());
        QCOMPARE(note.Window->lblAlarm->text(), QStringLiteral("Alarm: wyłączony"));
        QVERIFY(note.Fired);
        const QModelIndex date = notes.list.index(0, TTaskList::DateColumn);
        // Once rung, the list row shows no date and its info column has no alarm part.
        QCOMPARE(notes.list.data(date, Qt::DisplayRole).toString(), QString());
        QVERIFY(
            !notes.list.data(notes.list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString().contains("Alarm"));
        // The window stays on top for a single 3000 ms run of AlarmTimer.
        QVERIFY(note.AlarmTimer.isActive() && note.AlarmTimer.isSingleShot());
        QCOMPARE(note.AlarmTimer.interval(), 3000);

        // A minute later another tick finds the alarm already off, so there is no second lift.
        clock.Advance(60 * 1000);
        notes.list.tWatcherTimer();
        QCOMPARE(witness.fileWhenLifted.size(), 1);

        // The timer is stopped and its handler called by hand, so the test does not wait the three
        // seconds.
        note.AlarmTimer.stop();
        note.OnAlarmTimer();
        QVERIFY(!note.Window->Ringing());
        // With the ring over, the window goes back to the desktop level, and no message was shown
        // on the way.
        QCOMPARE(notes.layer.current.value(note.Window.get()), TDesktopPlace::Desktop);
        QVERIFY(notes.messages.shown.isEmpty());
    }

    void stuckNoteGoesBackOnTop()
    {
        TTestClock clock(alarmTime);
        TNoteFixture notes;
        notes.Load({{"5.dat", alarmNote.toUtf8()}});
        TDateNote& note = notes.As<TDateNote>(0);
        // The note is stuck before it rings.
        note.Window->btnStick->click();
        note.Execute();
        // Ending the ring leaves a stuck window on top instead of sending it to the desktop.
        note.OnAlarmTimer();
        QVERIFY(note.Window->Stuck());
        QCOMPARE(notes.layer.current.value(note.Window.get()), TDesktopPlace::OnTop);
        QVERIFY(!note.Window->Ringing());
    }

    // A store that cannot write says so once; the alarm is off all the same and does not ring again.
    void fullDiskRingsOnceWithOneMessage()
    {
        TTestClock clock(alarmTime);
        TNoteFixture notes;
        notes.Load({{"5.dat", alarmNote.toUtf8()}});
        TRingWitness witness(notes.layer, "5.dat");
        {
            // Store writes fail while the limit object lives. Active is checked so the test cannot
            // pass with the limit out of force.
            TFileSizeLimit limit(40);
            QVERIFY(limit.Active);
            notes.list.tWatcherTimer();
            // The second tick comes a minute later. The alarm is already off in memory, so the
            // failed save does not lead to a second ring.
            clock.Advance(60 * 1000);
            notes.list.tWatcherTimer();
        }
        QCOMPARE(witness.fileWhenLifted.size(), 1);
        QTRY_COMPARE(witness.fileWhenSounded.size(), 1);
        // Only the first tick's failed save is reported.
        QCOMPARE(notes.messages.shown.size(), 1);
        QVERIFY(notes.messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas zapisu zmian w zadaniu: ")));
        // The file is untouched and still holds the alarm switched on.
        QCOMPARE(TStoreFixture::Read("5.dat"), alarmNote.toUtf8());
    }

    void closedWhileRinging()
    {
        TTestClock clock(alarmTime);
        TNoteFixture notes;
        notes.Load({{"5.dat", alarmNote.toUtf8()}});
        // Rings the note, and then the user closes its window during the ring.
        notes.list.tWatcherTimer();
        notes.As<TDateNote>(0).Window->btnClose->click();
        QTRY_COMPARE(notes.list.Count(), 0);
        // Closing deletes the note's file as well as removing the note from the list.
        QVERIFY(!TStoreFixture::Exists("5.dat"));
        // Lets pending events, such as the delayed sound, run after the note is gone.
        QTest::qWait(50);
    }

    // While the user edits the note, the watcher leaves it alone; the first tick after the editor closes
    // rings it.
    void waitsWhileTheEditorIsOpen()
    {
        TTestClock clock(alarmTime);
        TNoteFixture notes;
        notes.Load({{"5.dat", alarmNote.toUtf8()}});
        TDateNote& note = notes.As<TDateNote>(0);
        TRingWitness witness(notes.layer, "5.dat");
        bool tickedInside = false;
        // Runs inside the editor's event loop, where a watcher tick must not ring the note.
        QTimer::singleShot(0, [&] {
            QVERIFY(note.Editor().isVisible());
            notes.list.tWatcherTimer();
            tickedInside = true;
            note.Editor().btnClose->click();
        });
        notes.list.UpdateTask(&note, true);
        QVERIFY(tickedInside);
        QVERIFY(witness.fileWhenSounded.isEmpty());
        // The alarm is still on after the editor was closed without saving.
        QVERIFY(note.Info.AlarmOn);
        notes.list.tWatcherTimer();
        QTRY_COMPARE(witness.fileWhenSounded, QStringList {rungNote});
    }

    // Saving the editor with the alarm switched on arms the note for the watcher.
    void editArmsTheAlarm()
    {
        // Half an hour before the alarm that the editor will set.
        TTestClock clock(QDateTime(QDate(2011, 10, 20), QTime(20, 0)));
        TNoteFixture notes;
        notes.Load({{"5.dat", rungNote.toUtf8()}});
        TDateNote& note = notes.As<TDateNote>(0);
        QTimer::singleShot(0, [&] {
            TAddDateNote& editor = note.Editor();
            QVERIFY(!editor.cbAlarm->isChecked());
            // With the alarm off, the editor's time field reads only the colon.
            QCOMPARE(editor.edtAlarmGodz->text(), QString(":"));
            editor.cbAlarm->setChecked(true);
            editor.edtAlarm->setText("20.10.2011");
            editor.edtAlarmGodz->setText("20:30");
            editor.btnSave->click();
        });
        notes.list.UpdateTask(&note, true);
        QVERIFY(!note.Fired);
        QCOMPARE(note.Window->lblAlarm->text(), QString("Alarm: 20.10.2011 godz.: 20:30"));
        // The stored alarm lines now hold the new date, the new time and switch -1.
        QVERIFY(TStoreFixture::Read("5.dat").contains("\r\n20.10.2011\r\n20:30\r\n-1\r\n"));
        // Both window buttons are usable again once the editor has closed.
        QVERIFY(note.Window->btnEdit->isEnabled() && note.Window->btnClose->isEnabled());
        // Thirty minutes on, the clock reaches 20:30, the alarm just set.
        clock.Advance(30 * 60 * 1000);
        TRingWitness witness(notes.layer, "5.dat");
        notes.list.tWatcherTimer();
        QTRY_COMPARE(witness.fileWhenSounded.size(), 1);
    }

    void damagedColourIsRefusedAndTheFileKept()
    {
        TNoteFixture notes;
        // G is not a hex digit, so the colour line cannot be read.
        const QByteArray stored = QString(alarmNote).replace("FFFF82", "FFFF8G").toUtf8();
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QVERIFY(notes.messages.shown[0].text.startsWith(QStringLiteral("Błąd podczas odczytu zadania: ")));
        // A refused file stays on disk byte for byte, and no window is created for it.
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }

    void newNoteIsCentred()
    {
        TNoteFixture notes;
        notes.Open();
        notes.list.AddTask(
            TDateNote::TypeTag,
            TDateNote::CreateNew("", "", "abc", "FFFF82", {false, "16.12.2026", "12:00"}, NotePlaces(notes.list)));
        // Centre of the primary screen less half of the 205 x 219 note, halves truncated: 205 / 2
        // = 102 and 219 / 2 = 109.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect expected(screen.left() + screen.width() / 2 - 102, screen.top() + screen.height() / 2 - 109, 205,
                             219);
        QCOMPARE(notes.As<TDateNote>(0).Window->geometry(), expected);
        // The new note's file holds the centred place, empty alarm lines with switch 0, the
        // deadline and the text.
        QCOMPARE(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)),
                 QStringLiteral("Notatka z terminem\r\n%1\r\n%2\r\n205\r\n219\r\nFFFF82\r\n\r\n\r\n0\r\n16.12.2026\r\n"
                                "12:00\r\nabc\r\n")
                     .arg(expected.left())
                     .arg(expected.top())
                     .toUtf8());
    }
};

QTEST_MAIN(TestDateNote)
#include "test_datenote.moc"

/*
 * Drives the date note editor and checks its defaults under a test clock, the date and time checks
 * it makes on saving, the colour check after them, and what EditNote writes back. New-note cases
 * open a TNoteFixture and pass the editor to AddNew. Editing cases call EditNote on local
 * variables and inspect them afterwards, because EditNote changes them only when the note is
 * saved. Dialog steps are queued with WhenShown before the editor runs. A refused save records one
 * message and keeps the editor open with its fields as typed.
 */
#include "../app/EditorDriverU.h"
#include "NoteFixtureU.h"
#include "notes/AddDateNoteU.h"
#include "notes/DateNoteU.h"
#include "system/testing/TestClockU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The message for every refused date or time; \r separates its two lines.
const QString formatMessage
    = QStringLiteral("Nieprawidłowy format daty lub godziny.\rPrzykładowe dane: 01.01.2011 godz. 21:30");

// Sends each character as a key press that carries only its text (Qt::Key_unknown), so the field
// handles it as typing rather than taking it through setText.
void TypeCharacters(QWidget* target, const QString& characters)
{
    for (const QChar ch : characters) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &press);
    }
}
}

class TestAddDateNote : public QObject
{
    Q_OBJECT

private slots:
    // A new note starts with today's date and the present minute as its deadline, today as the alarm's date
    // and the alarm off; saved untouched, it has no alarm.
    void newNoteDefaults()
    {
        // The clock's seconds (42) are dropped, so the deadline time shows 09:05.
        TTestClock clock(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 42)));
        TNoteFixture notes;
        notes.Open();
        TAddDateNote editor;
        WhenShown(editor, [&] {
            QCOMPARE(editor.edtTermin->text(), QString("07.03.2026"));
            QCOMPARE(editor.edtTerminGodz->text(), QString("09:05"));
            QCOMPARE(editor.edtAlarm->text(), QString("07.03.2026"));
            QVERIFY(editor.edtAlarmGodz->IsEmpty());
            QVERIFY(!editor.cbAlarm->isChecked());
            QVERIFY(editor.mText->toPlainText().isEmpty());
            QTest::keyClicks(editor.mText, "tekst");
            editor.btnSave->click();
        });
        notes.AddNew(editor, TDateNote::TypeTag);
        QCOMPARE(notes.list.Count(), 1);
        const QByteArray stored = TStoreFixture::Read(TStoreFixture::TaskFiles().value(0));
        // After the default colour, the stored form holds empty lines where no alarm was set, then
        // today's deadline and the typed text.
        QVERIFY2(stored.endsWith("\r\nFFFF82\r\n\r\n\r\n0\r\n07.03.2026\r\n09:05\r\ntekst\r\n"), stored);
        // A note saved without an alarm counts as already fired.
        QVERIFY(notes.As<TDateNote>(0).Fired);
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("deadlineDate");
        QTest::addColumn<QString>("deadlineTime");
        QTest::addColumn<bool>("alarmOn");
        QTest::addColumn<QString>("alarmDate");
        QTest::addColumn<QString>("alarmTime");
        QTest::addColumn<bool>("saved");
        QTest::newRow("all sound") << "21.10.2011"
                                   << "12:00" << true << "20.10.2011"
                                   << "21:00" << true;
        // 2012 is a leap year, so 29 February passes; the same day in 2011 in the next row does
        // not.
        QTest::newRow("leap day") << "29.02.2012"
                                  << "23:59" << false << ""
                                  << "" << true;
        QTest::newRow("no leap day") << "29.02.2011"
                                     << "12:00" << false << ""
                                     << "" << false;
        QTest::newRow("31 February") << "31.02.2011"
                                     << "12:00" << false << ""
                                     << "" << false;
        // The hour must lie in 0..23 and the minute in 0..59, so 24:00 and 12:60 are both refused.
        QTest::newRow("hour 24") << "21.10.2011"
                                 << "24:00" << false << ""
                                 << "" << false;
        QTest::newRow("minute 60") << "21.10.2011"
                                   << "12:60" << false << ""
                                   << "" << false;
        // A time without its minutes is refused.
        QTest::newRow("half a deadline time") << "21.10.2011"
                                              << "12" << false << ""
                                              << "" << false;
        QTest::newRow("empty deadline date") << ""
                                             << "12:00" << false << ""
                                             << "" << false;
        // With the alarm on, its date and time are checked like the deadline, and an empty time
        // fails.
        QTest::newRow("alarm on without its time") << "21.10.2011"
                                                   << "12:00" << true << "20.10.2011"
                                                   << "" << false;
        QTest::newRow("alarm on, impossible date") << "21.10.2011"
                                                   << "12:00" << true << "32.10.2011"
                                                   << "21:00" << false;
        // With the alarm off, even an impossible alarm date and a half time save, because those
        // fields are not read.
        QTest::newRow("alarm off: its fields are not read") << "21.10.2011"
                                                            << "12:00" << false << "32.10.2011"
                                                            << "99" << true;
    }
    void saveChecks()
    {
        QFETCH(QString, deadlineDate);
        QFETCH(QString, deadlineTime);
        QFETCH(bool, alarmOn);
        QFETCH(QString, alarmDate);
        QFETCH(QString, alarmTime);
        QFETCH(bool, saved);
        TNoteFixture notes;
        notes.Open();
        TAddDateNote editor;
        WhenShown(editor, [&] {
            editor.edtTermin->setText(deadlineDate);
            editor.edtTerminGodz->setText(deadlineTime);
            editor.cbAlarm->setChecked(alarmOn);
            editor.edtAlarm->setText(alarmDate);
            editor.edtAlarmGodz->setText(alarmTime);
            // Taken before the click, so the check after it shows that a refusal rewrites no
            // field.
            const QStringList typed {editor.edtTermin->text(), editor.edtTerminGodz->text(), editor.edtAlarm->text(),
                                     editor.edtAlarmGodz->text()};
            editor.btnSave->click();
            // Refused, the editor stays open with everything as typed.
            QCOMPARE(editor.isVisible(), !saved);
            QCOMPARE((QStringList {editor.edtTermin->text(), editor.edtTerminGodz->text(), editor.edtAlarm->text(),
                                   editor.edtAlarmGodz->text()}),
                     typed);
        });
        notes.AddNew(editor, TDateNote::TypeTag);
        QCOMPARE(notes.list.Count(), saved ? 1 : 0);
        if (saved) {
            QVERIFY(notes.messages.shown.isEmpty());
            const TDateNote& note = notes.As<TDateNote>(0);
            QCOMPARE(note.Info.AlarmOn, alarmOn);
            // The alarm's date and time become the task's DateText and TimeText only with the
            // alarm on; otherwise both stay empty.
            QCOMPARE(note.DateText, alarmOn ? alarmDate : QString());
            QCOMPARE(note.TimeText, alarmOn ? alarmTime : QString());
            QCOMPARE(note.Info.DeadlineDate, deadlineDate);
            QCOMPARE(note.Info.DeadlineTime, deadlineTime);
            return;
        }
        QCOMPARE(notes.messages.shown.size(), 1);
        QCOMPARE(notes.messages.shown[0].text, formatMessage);
        QCOMPARE(notes.messages.shown[0].caption, QString("Nieprawidłowy format"));
        // Date and time errors use the information icon and their own caption, unlike the colour
        // error below.
        QCOMPARE(notes.messages.shown[0].icon, TMsgIcon::Information);
    }

    // Any character goes into the colour field; the colour is checked when saving, after the dates.
    void colourIsCheckedOnSaving()
    {
        TNoteFixture notes;
        notes.Open();
        TAddDateNote editor;
        WhenShown(editor, [&] {
            // Cleared first, because a new note's colour field starts with the default colour.
            editor.edtKolor->clear();
            TypeCharacters(editor.edtKolor, "ggg#12");
            QCOMPARE(editor.edtKolor->text(), QString("ggg#12"));
            editor.btnSave->click();
            // The dates are still today's defaults, which pass, so the save gets past them and
            // stops at the colour.
            QVERIFY(editor.isVisible());
        });
        notes.AddNew(editor, TDateNote::TypeTag);
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QCOMPARE(notes.messages.shown[0].text, QString("Nieprawidłowy kolor."));
        QCOMPARE(notes.messages.shown[0].caption, QString("Błąd"));
    }

    // Closing without saving writes nothing back.
    void editClosedLeavesEverything()
    {
        // Never opened: EditNote needs only the data folder and the recorders.
        TNoteFixture notes;
        TAddDateNote editor;
        // The memo text uses \r\n line breaks, and MemoText gives it back unchanged.
        QString alarmDate = "20.10.2011", alarmTime = "21:00", text = "abc\r\ndef", colour = "FFFF82";
        // The fields are the alarm switch, then the deadline's date and time, as the checks below
        // read them.
        TDateNoteInfo info {true, "21.10.2011", "12:00"};
        WhenShown(editor, [&] {
            QCOMPARE(editor.MemoText(), QString("abc\r\ndef"));
            QVERIFY(editor.cbAlarm->isChecked());
            QCOMPARE(editor.edtAlarmGodz->text(), QString("21:00"));
            editor.cbAlarm->setChecked(false);
            editor.mText->setPlainText("inny");
            editor.btnClose->click();
        });
        // Runs the queued steps; the arguments are references, and closing without saving leaves
        // them as they were.
        editor.EditNote(alarmDate, alarmTime, text, colour, info);
        QVERIFY(!editor.Accepted);
        QCOMPARE(alarmDate, QString("20.10.2011"));
        QCOMPARE(text, QString("abc\r\ndef"));
        QVERIFY(info.AlarmOn);
    }

    // Saved with the alarm switched off, the alarm's date and time are dropped.
    void editSwitchingTheAlarmOff()
    {
        TNoteFixture notes;
        TAddDateNote editor;
        QString alarmDate = "20.10.2011", alarmTime = "21:00", text = "abc", colour = "FFFF82";
        TDateNoteInfo info {true, "21.10.2011", "12:00"};
        WhenShown(editor, [&] {
            editor.cbAlarm->setChecked(false);
            editor.btnSave->click();
        });
        // Saving with the alarm off clears both alarm strings in the caller's variables and keeps
        // the deadline.
        editor.EditNote(alarmDate, alarmTime, text, colour, info);
        QVERIFY(editor.Accepted);
        QVERIFY(!info.AlarmOn);
        QVERIFY(alarmDate.isEmpty() && alarmTime.isEmpty());
        QCOMPARE(info.DeadlineDate, QString("21.10.2011"));
    }

    void layout()
    {
        TStoreFixture data;
        TAddDateNote editor;
        // A fixed client size; the controls checked next must fit inside it.
        QCOMPARE(editor.Client()->size(), QSize(216, 300));
        QCOMPARE(editor.Label3->text(), QString("Notatka z terminem"));
        QCOMPARE(editor.Label4->text(), QStringLiteral("Wykonać do:"));
        for (QWidget* control : QList<QWidget*> {editor.btnSave, editor.btnClose, editor.btnColor, editor.edtAlarmGodz})
            QVERIFY2(editor.Client()->rect().contains(control->geometry()), control->metaObject()->className());
        // Tab goes from the text to the colour, then the deadline, and then the alarm switch with
        // its date and time.
        const QList<QWidget*> order {editor.mText,   editor.edtKolor, editor.edtTermin,   editor.edtTerminGodz,
                                     editor.cbAlarm, editor.edtAlarm, editor.edtAlarmGodz};
        for (qsizetype i = 1; i < order.size(); ++i)
            QCOMPARE(NextByTab(order[i - 1]), order[i]);
    }
};

QTEST_MAIN(TestAddDateNote)
#include "test_adddatenote.moc"

#include "../app/EditorDriverU.h"
#include "ReminderFixtureU.h"
#include "reminders/AddRemindU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Sends only a key press, with no release, straight to the widget, so no window focus is needed.
// It returns whether the widget accepted the event, which lets a test tell a handled key from an
// ignored one.
bool Type(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    return press.isAccepted();
}

// Reads the first file the store fixture lists and splits it on CRLF. A file that ends with CRLF
// gives a last empty string, which is why the expected lists end with "".
QStringList StoredLines()
{
    const QString file = TStoreFixture::TaskFiles().value(0);
    return QString::fromUtf8(TStoreFixture::Read(file)).split("\r\n");
}
}

class TestAddRemind : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a frozen now and the date and time the editor should propose, one hour later.
    // Seconds are dropped, so 12:34:50 gives 13:34.
    void newReminderProposesAnHourAheadAndIsStored_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // clang-format off
        QTest::newRow("midday") << QDateTime(QDate(2026, 12, 16), QTime(12, 34, 50)) << "16.12.2026"
                                << "13:34";
        // An hour past 23:30 on 31 December also moves the proposed date into the next year:
        // 01.01.2027 at 00:30.
        QTest::newRow("late evening") << QDateTime(QDate(2026, 12, 31), QTime(23, 30)) << "01.01.2027"
                                      << "00:30";
        // clang-format on
    }
    void newReminderProposesAnHourAheadAndIsStored()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, date);
        QFETCH(QString, time);
        TReminderFixture reminders;
        // The clock is set before Open and before the editor is built, so both see the row's now.
        reminders.clock.Set(now);
        reminders.Open();
        TAddRemind editor;
        WhenShown(editor, [&] {
            QCOMPARE(editor.dtTermin->DateText(), date);
            QCOMPARE(editor.edtTerminGodz->text(), time);
            QCOMPARE(editor.cbIcon->currentText(), QString("Ważna data"));
            QVERIFY(!editor.cbRepeat->isChecked() && !editor.cbRepeatM->isChecked());
            QTest::keyClicks(editor.mText, "Kup mleko");
            editor.cbIcon->setCurrentIndex(4); // "Zakupy"
            QVERIFY(Type(editor.mText, Qt::Key_Return, "\r", Qt::ShiftModifier));
        });
        // NewReminder is taken only after the dialog has closed; AddTask then writes it to a new
        // task file.
        reminders.list.AddTask(TRemindDlg::TypeTag, editor.NewReminder());
        QCOMPARE(reminders.list.Count(), 1);
        // The file order is: type line, date, time, days, hours, day of month, start date (equal
        // to the due date), icon tag, message, then the empty tail after the last CRLF.
        QCOMPARE(StoredLines(),
                 QStringList({"Przypomnienie", date, time, "0", "0", "0", date, "ZAKUPY", "Kup mleko", ""}));
        // The info column joins the icon name and a fragment of the message with " | ".
        QCOMPARE(reminders.list.index(0, TTaskList::InfoColumn).data().toString(),
                 QString("Zakupy | Fragment: Kup mleko"));
        // Saving the proposal as it stands never fires at once.
        reminders.Tick();
        // The reminder is due an hour after the frozen now, so the tick leaves its popup hidden.
        QVERIFY(!reminders.Popup(0).isVisible());
    }

    // The box column picks which repeat checkbox is ticked. Every row ends in exactly one outcome:
    // a named refusal or a save.
    void savingIsRefusedWithTheRightMessage_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("box"); // 0 none, 1 "Powtarzaj co:", 2 "Przypominaj"
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<QString>("message"); // empty: saved
        const QString time = "Nieprawidłowa godzina.\rPrzykładowe dane: 21:30";
        const QString missing = "Uzupełnij informacje o powtarzaniu przypomnienia.";
        const QString day = "Nieprawidłowy dzień miesiąca.";
        // clang-format off
        QTest::newRow("empty time") << "" << 0 << "0" << "0" << "0" << time;
        QTest::newRow("half a time") << "12:" << 0 << "0" << "0" << "0" << time;
        QTest::newRow("25:00") << "25:00" << 0 << "0" << "0" << "0" << time;
        QTest::newRow("23:59") << "23:59" << 0 << "0" << "0" << "0" << "";
        QTest::newRow("days empty") << "10:00" << 1 << "" << "5" << "0" << missing;
        QTest::newRow("hours empty") << "10:00" << 1 << "2" << "" << "0" << missing;
        // Zero days with "00" hours is a repeat with no interval. It counts as missing repeat
        // information, not as a format error.
        QTest::newRow("no time at all") << "10:00" << 1 << "0" << "00" << "0" << missing;
        // The hours field is not limited to 0–23: 24 hours with zero days saves.
        QTest::newRow("24 hours") << "10:00" << 1 << "0" << "24" << "0" << "";
        QTest::newRow("day empty") << "10:00" << 2 << "0" << "0" << "" << missing;
        // Day of month must be 1–31. An empty field gets the missing-information text, while 0 and
        // 32 get their own day message.
        QTest::newRow("day 0") << "10:00" << 2 << "0" << "0" << "0" << day;
        QTest::newRow("day 32") << "10:00" << 2 << "0" << "0" << "32" << day;
        QTest::newRow("day 31") << "10:00" << 2 << "0" << "0" << "31" << "";
        QTest::newRow("numbers of an unticked box") << "10:00" << 0 << "" << "x" << "99" << "";
        // clang-format on
    }
    void savingIsRefusedWithTheRightMessage()
    {
        QFETCH(QString, time);
        QFETCH(int, box);
        QFETCH(QString, days);
        QFETCH(QString, hours);
        QFETCH(QString, monthDay);
        QFETCH(QString, message);
        TReminderFixture reminders;
        reminders.Open();
        TAddRemind editor;
        WhenShown(editor, [&] {
            editor.edtTerminGodz->setText(time);
            editor.cbRepeat->setChecked(box == 1);
            editor.cbRepeatM->setChecked(box == 2);
            editor.edtDni->setText(days);
            editor.edtGodzin->setText(hours);
            editor.edtDzienM->setText(monthDay);
            // On a refusal the message box is recorded and the callback goes on with the editor
            // still open. The checks below confirm that nothing typed was reset.
            editor.btnSave->click();
            if (message.isEmpty())
                return;
            // Refused: the editor stays open with everything as typed.
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.edtDni->text(), days);
            QCOMPARE(editor.cbRepeat->isChecked(), box == 1);
        });
        // AddTask is still called after a refusal, and the list must stay empty. This shows that a
        // refused editor adds no reminder.
        reminders.list.AddTask(TRemindDlg::TypeTag, editor.NewReminder());
        if (!message.isEmpty()) {
            // Each refused save shows exactly one box, with the information icon.
            QCOMPARE(reminders.messages.shown.size(), 1);
            QCOMPARE(reminders.messages.shown[0].text, message);
            QCOMPARE(reminders.messages.shown[0].icon, TMsgIcon::Information);
            QCOMPARE(reminders.list.Count(), 0);
            return;
        }
        QVERIFY(reminders.messages.shown.isEmpty());
        QCOMPARE(reminders.list.Count(), 1);
        const TRemindDlg& reminder = reminders.Reminder(0);
        // Whatever was typed, a box left unticked is stored as "0" in the saved form.
        QCOMPARE(reminder.Form().RepeatDays, box == 1 ? days : QString("0"));
        QCOMPARE(reminder.Form().RepeatHours, box == 1 ? hours : QString("0"));
        QCOMPARE(reminder.Form().MonthDay, box == 2 ? monthDay : QString("0"));
    }

    // Three refusals in one session, in click order: a bad time, a cleared days field under
    // "Powtarzaj co:", and day 32. Each kind of error has its own caption.
    void refusalCaptions()
    {
        TReminderFixture reminders;
        TAddRemind editor;
        WhenShown(editor, [&] {
            editor.edtTerminGodz->setText("25:00");
            editor.btnSave->click();
            editor.edtTerminGodz->setText("10:00");
            editor.cbRepeat->setChecked(true);
            editor.edtDni->clear();
            editor.btnSave->click();
            editor.cbRepeat->setChecked(false);
            editor.cbRepeatM->setChecked(true);
            editor.edtDzienM->setText("32");
            editor.btnSave->click();
        });
        reminders.list.AddTask(TRemindDlg::TypeTag, editor.NewReminder());
        QStringList captions;
        for (const TShownMessage& shown : reminders.messages.shown)
            captions << shown.caption;
        QCOMPARE(captions, QStringList({"Nieprawidłowy format", "Brak danych", "Błąd"}));
    }

    // Polish plural forms. Exactly one gives "dzień" or "godzinę". Any other day count gives
    // "dni". Hours end in "godziny" when the last digit is 2–4 outside the teens, and in "godzin"
    // otherwise.
    void labelsFollowTheNumbers_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("daysLabel");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("hoursLabel");
        // clang-format off
        QTest::newRow("1 and 1") << "1" << "dzień" << "1" << "godzinę.";
        QTest::newRow("12 and 3") << "12" << "dni" << "3" << "godziny.";
        QTest::newRow("2 and 4") << "2" << "dni" << "4" << "godziny.";
        QTest::newRow("0 and 21") << "0" << "dni" << "21" << "godzin.";
        // "01" is read as the number 1, so the leading zero still gives the singular.
        QTest::newRow("01 and 22") << "01" << "dzień" << "22" << "godziny.";
        QTest::newRow("22 and 24") << "22" << "dni" << "24" << "godziny.";
        QTest::newRow("11 and 5") << "11" << "dni" << "5" << "godzin.";
        QTest::newRow("3 and 13") << "3" << "dni" << "13" << "godzin.";
        // 112 ends in 12, a teen, so it gives "godzin". 102 ends in 2 and gives "godziny".
        QTest::newRow("2 and 112") << "2" << "dni" << "112" << "godzin.";
        QTest::newRow("5 and 102") << "5" << "dni" << "102" << "godziny.";
        // clang-format on
    }
    void labelsFollowTheNumbers()
    {
        QFETCH(QString, days);
        QFETCH(QString, daysLabel);
        QFETCH(QString, hours);
        QFETCH(QString, hoursLabel);
        TStoreFixture data;
        TAddRemind editor;
        editor.edtDni->clear();
        // keyClicks types one character at a time, so the labels are recomputed on each change.
        // Only the final number matters for the check.
        QTest::keyClicks(editor.edtDni, days);
        editor.edtGodzin->clear();
        QTest::keyClicks(editor.edtGodzin, hours);
        QCOMPARE(editor.lblDni->text(), daysLabel);
        QCOMPARE(editor.lblGodziny->text(), hoursLabel);
        // Emptied, a field leaves its label as it was.
        editor.edtDni->clear();
        editor.edtGodzin->clear();
        QCOMPARE(editor.lblDni->text(), daysLabel);
        QCOMPARE(editor.lblGodziny->text(), hoursLabel);
    }

    void repeatBoxesExcludeEachOther()
    {
        TStoreFixture data;
        TAddRemind editor;
        editor.show();
        editor.cbRepeat->click();
        QVERIFY(editor.cbRepeat->isChecked());
        editor.cbRepeatM->click();
        QVERIFY(editor.cbRepeatM->isChecked());
        QVERIFY(!editor.cbRepeat->isChecked());
        editor.cbRepeat->click();
        QVERIFY(!editor.cbRepeatM->isChecked());
        // Unticking clears the other one too.
        editor.cbRepeatM->setChecked(true);
        editor.cbRepeat->click();
        QVERIFY(!editor.cbRepeat->isChecked() && !editor.cbRepeatM->isChecked());
    }

    void numberFieldsTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("day");
        // clang-format off
        QTest::newRow("letters and signs dropped") << "a1-2 " << "12" << "12";
        QTest::newRow("Polish letter dropped") << "ż7" << "7" << "7";
        // A digit from another script is refused, just like letters.
        QTest::newRow("other digits dropped") << "\u0663" "5" << "5" << "5";
        // Length limits cut "12345" to three characters for days and two for the day of month.
        QTest::newRow("the longest numbers") << "12345" << "123" << "12";
        // clang-format on
    }
    void numberFieldsTakeDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, days);
        QFETCH(QString, day);
        TStoreFixture data;
        TAddRemind editor;
        editor.edtDni->clear();
        editor.edtDzienM->clear();
        for (const QChar ch : typed) {
            // Each character goes in as a separate key event with Key_unknown and the character as
            // text, so the filter judges one character at a time.
            Type(editor.edtDni, Qt::Key_unknown, QString(ch));
            Type(editor.edtDzienM, Qt::Key_unknown, QString(ch));
        }
        QCOMPARE(editor.edtDni->text(), days);
        QCOMPARE(editor.edtDzienM->text(), day);
        // A paste with anything but digits does not get in.
        QGuiApplication::clipboard()->setText("4x");
        editor.edtGodzin->clear();
        editor.edtGodzin->paste();
        QCOMPARE(editor.edtGodzin->text(), QString());
    }

    void memoKeepsEightLines()
    {
        TStoreFixture data;
        TAddRemind editor;
        editor.mText->setPlainText("1\n2\n3\n4\n5\n6\n7\n8");
        editor.mText->moveCursor(QTextCursor::End);
        // With eight lines present, Return at the end is swallowed and the text is unchanged.
        Type(editor.mText, Qt::Key_Return, "\r");
        QCOMPARE(editor.mText->toPlainText(), QString("1\n2\n3\n4\n5\n6\n7\n8"));
        editor.mText->moveCursor(QTextCursor::Start);
        // Return at the start is refused too, so the block count stays eight.
        Type(editor.mText, Qt::Key_Return, "\r");
        QCOMPARE(editor.mText->document()->blockCount(), 8);

        editor.mText->clear();
        // Text inserted in code is cut to its first eight lines as well.
        editor.mText->insertPlainText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj");
        QCOMPARE(editor.mText->toPlainText(), QString("a\nb\nc\nd\ne\nf\ng\nh"));
        // Ctrl+A selects everything.
        QVERIFY(Type(editor.mText, Qt::Key_A, "\x01", Qt::ControlModifier));
        QCOMPARE(editor.mText->textCursor().selectedText().size(), editor.mText->toPlainText().size());
    }

    void editWritesBackOnlyWhenSaved()
    {
        TReminderFixture reminders;
        reminders.Load(
            {{"7.dat", TReminderFixture::Stored("20.12.2026", "07:15", "0\r\n0\r\n20", "SPOTKANIE\r\nZebranie\r\n")}});
        TRemindDlg& reminder = reminders.Reminder(0);
        TReminderForm started = reminder.Form();
        // The start date is set away from the due date so the test can see whether closing touches
        // it.
        started.StartDate = "01.11.2026";
        reminder.SetForm(started);
        QByteArray before = TStoreFixture::Read("7.dat");

        // Closed with the small button: nothing but the start date changes.
        WhenShown(reminder.Editor(), [&] {
            TAddRemind& editor = reminder.Editor();
            QCOMPARE(editor.dtTermin->DateText(), QString("20.12.2026"));
            QCOMPARE(editor.edtTerminGodz->text(), QString("07:15"));
            // The stored CRLF after the message shows in the memo as "\n".
            QCOMPARE(editor.mText->toPlainText(), QString("Zebranie\n"));
            QCOMPARE(editor.cbIcon->currentText(), QString("Spotkanie"));
            QVERIFY(!editor.cbRepeat->isChecked());
            QVERIFY(editor.cbRepeatM->isChecked());
            QCOMPARE(editor.edtDzienM->text(), QString("20"));
            editor.mText->setPlainText("inny");
            // The close button throws away the memo edit to "inny".
            editor.btnClose->click();
        });
        // Even after a close, UpdateTask rewrites the file. Only the start date changes, reset to
        // the due date; every other byte stays as before.
        reminders.list.UpdateTask(&reminder, true);
        QCOMPARE(reminder.Form().MessageText, QString("Zebranie\r\n"));
        QCOMPARE(reminder.Form().StartDate, QString("20.12.2026"));
        QCOMPARE(TStoreFixture::Read("7.dat"), before.replace("01.11.2026", "20.12.2026"));

        // Reopening shows the stored text, not the discarded "inny".
        WhenShown(reminder.Editor(), [&] {
            TAddRemind& editor = reminder.Editor();
            // Nothing of the earlier edit shows through.
            QCOMPARE(editor.mText->toPlainText(), QString("Zebranie\n"));
            editor.dtTermin->SetDateText("24.12.2026");
            editor.edtTerminGodz->setText("18:00");
            editor.cbIcon->setCurrentIndex(9);
            // Clicking cbRepeat also clears the ticked cbRepeatM, so the day of month is stored as
            // "0".
            editor.cbRepeat->click();
            editor.edtDni->setText("7");
            editor.edtGodzin->setText("0");
            editor.btnSave->click();
        });
        reminders.list.UpdateTask(&reminder, true);
        // Two empty strings end the file: one from the message's own CRLF and one after the file's
        // last CRLF.
        QCOMPARE(QString::fromUtf8(TStoreFixture::Read("7.dat")).split("\r\n"),
                 QStringList({"Przypomnienie", "24.12.2026", "18:00", "7", "0", "0", "24.12.2026", "RANDKA", "Zebranie",
                              "", ""}));
        // A repeating reminder's info starts with "Cykliczne". The message's trailing line break
        // shows as a space after the fragment.
        QCOMPARE(reminders.list.index(0, TTaskList::InfoColumn).data().toString(),
                 QString("Cykliczne | Randka | Fragment: Zebranie "));
    }

    void shownReminderMovedToALaterTimeIsNotDeletedWhenClosed()
    {
        TReminderFixture reminders;
        // The reminder is due at 09:00 today, and the frozen now is 09:00:00.020, so the first
        // tick shows it.
        reminders.Load({{"7.dat", TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0")}});
        reminders.Tick();
        TRemindDlg& reminder = reminders.Reminder(0);
        QVERIFY(reminder.Popup->isVisible());
        WhenShown(reminder.Editor(), [&] {
            // The reminder is moved to 17:30 while its popup is still showing.
            reminder.Editor().edtTerminGodz->setText("17:30");
            reminder.Editor().btnSave->click();
        });
        reminders.list.UpdateTask(&reminder, true);
        // Closing the popup leads to a collector pass, run by Collect. The moved reminder must
        // survive that pass, with Fired cleared and the new time on disk.
        reminder.Popup->btnClose->click();
        reminders.Collect();
        QCOMPARE(reminders.list.Count(), 1);
        QVERIFY(!reminder.Fired);
        QCOMPARE(QString::fromUtf8(TStoreFixture::Read("7.dat")).split("\r\n").mid(1, 2),
                 QStringList({"16.12.2026", "17:30"}));
    }
};

// Widgets are used, so the full application main is needed.
QTEST_MAIN(TestAddRemind)
#include "test_addremind.moc"

/*
 * Drives reminder pop-ups end to end through TReminderFixture, which loads reminder files into a
 * test store, owns a settable clock and records sounds, message boxes and the desktop layer of
 * each window. A test loads the stored files, sets the clock and calls Tick so that due reminders
 * pop up, then clicks the pop-up's buttons and checks the reminder's Fired and Finished flags, the
 * list's columns and the file written back. As the literal files show, a file holds a first line,
 * the date, the time, days, hours, day of the month, the start date, an icon name and then the
 * message lines, all ending in CR LF. Collect removes finished reminders together with their
 * files.
 */
#include "ReminderFixtureU.h"
#include "tasks/DateTimeTextU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/OnTopU.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
const QString fileName = QStringLiteral("7.dat");

// Splits on LF only, so each line keeps its trailing CR, which StoredDateTime trims.
QList<QByteArray> StoredLines()
{
    return TStoreFixture::Read(fileName).split('\n');
}

QString StoredDateTime()
{
    // Index 0 is the first line, so 1 and 2 are the date and the time; value() gives an empty
    // array when the file is shorter.
    const QList<QByteArray> lines = StoredLines();
    return QString::fromUtf8(lines.value(1).trimmed() + " " + lines.value(2).trimmed());
}
}

class TestRemindDlg : public QObject
{
    Q_OBJECT

private slots:
    // The message is the lines after the icon line, up to the last line break. Saving writes the
    // message and one CR LF after it: "raz\r\n\r\ntrzy\r\n" is written back with one more CR LF,
    // and "raz" without a break gains one. A file that stops at the icon line reads as an empty
    // message.
    void storedFormComesBackThroughTheStore_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("rewritten");
        const QByteArray head = "Przypomnienie\r\n16.12.2026\r\n09:30\r\n0\r\n0\r\n0\r\n02.12.2026\r\n";
        // clang-format off
        QTest::newRow("empty message") << head + "PACZKA\r\n\r\n"
                                       << "" << head + "PACZKA\r\n\r\n";
        QTest::newRow("several lines") << head + "PACZKA\r\nraz\r\n\r\ntrzy\r\n\r\n"
                                       << "raz\r\n\r\ntrzy\r\n" << head + "PACZKA\r\nraz\r\n\r\ntrzy\r\n\r\n";
        QTest::newRow("no line break after the message") << head + "PACZKA\r\nraz"
                                                         << "raz" << head + "PACZKA\r\nraz\r\n";
        QTest::newRow("ends at the icon line") << head + "PACZKA"
                                               << "" << head + "PACZKA\r\n\r\n";
        QTest::newRow("ends at the icon line with a line break") << head + "PACZKA\r\n"
                                                                 << "" << head + "PACZKA\r\n\r\n";
        // clang-format on
    }
    void storedFormComesBackThroughTheStore()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QByteArray, rewritten);
        TReminderFixture reminders;
        reminders.Load({{fileName, file}});
        QCOMPARE(reminders.list.Count(), 1);
        const TRemindDlg& reminder = reminders.Reminder(0);
        QCOMPARE(reminder.Form().MessageText, message);
        QCOMPARE(reminder.Form().Icon, 1);
        // Loading alone neither fires nor shows anything, even though 16.12 09:30 has a date.
        QVERIFY(!reminder.Fired);
        QVERIFY(!reminders.Popup(0).isVisible());
        reminders.list.SaveTask(&reminder);
        QCOMPARE(TStoreFixture::Read(fileName), rewritten);
        // A clean load and save reports nothing to the user.
        QVERIFY(reminders.messages.shown.isEmpty());
    }

    void damagedReminderIsReportedAndItsFileKept_data()
    {
        QTest::addColumn<QString>("numbers");
        // clang-format off
        QTest::newRow("days") << "1x\r\n0\r\n0";
        QTest::newRow("hours of four digits") << "0\r\n1000\r\n0";
        QTest::newRow("day of month") << "0\r\n0\r\n32";
        // clang-format on
    }
    // 8.dat is sound and loads, so a count of 1 shows that only the damaged reminder is dropped.
    // It is reported once, with the prefix checked below, and its file is left byte for byte, not
    // deleted or rewritten.
    void damagedReminderIsReportedAndItsFileKept()
    {
        QFETCH(QString, numbers);
        TReminderFixture reminders;
        const QByteArray stored = TReminderFixture::Stored("16.12.2026", "09:00", numbers);
        reminders.Load({{fileName, stored}, {"8.dat", TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0")}});
        QCOMPARE(reminders.list.Count(), 1);
        QCOMPARE(reminders.messages.shown.size(), 1);
        QVERIFY(reminders.messages.shown[0].text.startsWith("Błąd podczas odczytu zadania: "));
        QCOMPARE(TStoreFixture::Read(fileName), stored);
    }

    void duePopupShowsIconAndMessageAsTypedWithOneSound()
    {
        TReminderFixture reminders;
        reminders.Load({{fileName,
                         TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0",
                                                  "RANDKA\r\n<b>Kolacja</b> &amp; kino\r\n")}});
        // One second before 09:00 nothing may show or sound, so the next tick's second is the
        // first moment it is due.
        reminders.clock.Set(QDateTime(QDate(2026, 12, 16), QTime(8, 59, 59)));
        reminders.Tick();
        QVERIFY(!reminders.Popup(0).isVisible());
        QCOMPARE(reminders.sound.plays, 0);

        reminders.clock.Advance(1000);
        reminders.Tick();
        const TVisualDialog& popup = reminders.Popup(0);
        QVERIFY(popup.isVisible());
        QVERIFY(reminders.Reminder(0).Fired);
        // Plain text format makes the markup appear literally, as typed, instead of being
        // rendered.
        QCOMPARE(popup.lblText->textFormat(), Qt::PlainText);
        QCOMPARE(popup.lblText->text(), QString("<b>Kolacja</b> &amp; kino"));
        QVERIFY(!popup.imgIcon->pixmap().isNull());
        // It fires on time, so no late line is shown.
        QVERIFY(!popup.lblLate->isVisible());
        // QTRY_COMPARE allows the sound to start from the event loop rather than inside Tick.
        QTRY_COMPARE(reminders.sound.plays, 1);
        // While the pop-up is up, its OnTop guard timer runs and the layer record puts it on top.
        QVERIFY(popup.OnTop->tGuard.isActive());
        QCOMPARE(reminders.layer.current.value(&popup), TDesktopPlace::OnTop);

        // Shown once: later ticks leave it alone.
        reminders.clock.Advance(60000);
        reminders.Tick();
        QCOMPARE(reminders.sound.plays, 1);
    }

    // "00" days with no hours is an empty interval and so counts as one-time. At 09:00:05 on 16.12
    // after 14.12 09:00, five-hour steps give 16.12 06:00 and then 11:00, the first later one.
    // Daily steps pass 15.12 and 16.12 09:00 and reach 17.12. Day 7 has passed in December, giving
    // 07.01.2027.
    void closingMovesOnOrFinishes_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("next"); // empty: finished and removed
        QTest::addColumn<QString>("description");
        // clang-format off
        QTest::newRow("one-time") << "0\r\n0\r\n0"
                                  << ""
                                  << "";
        QTest::newRow("interval of no time is one-time") << "00\r\n0\r\n0"
                                                         << ""
                                                         << "";
        QTest::newRow("every 5 hours") << "0\r\n5\r\n0"
                                       << "16.12.2026 11:00"
                                       << "Cykliczne | Zakupy | Fragment: mleko ";
        QTest::newRow("daily, days missed") << "1\r\n0\r\n0"
                                            << "17.12.2026 09:00"
                                            << "Cykliczne | Zakupy | Fragment: mleko ";
        QTest::newRow("monthly") << "0\r\n0\r\n7"
                                 << "07.01.2027 09:00"
                                 << "Cykliczne | Zakupy | Fragment: mleko ";
        // clang-format on
    }
    void closingMovesOnOrFinishes()
    {
        QFETCH(QString, numbers);
        QFETCH(QString, next);
        QFETCH(QString, description);
        TReminderFixture reminders;
        reminders.Load({{fileName, TReminderFixture::Stored("14.12.2026", "09:00", numbers, "ZAKUPY\r\nmleko\r\n")}});
        // The reminder was due two days earlier, so the first tick shows it as overdue.
        reminders.clock.Set(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 5)));
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        QVERIFY(popup.isVisible());
        popup.btnClose->click();
        QVERIFY(!popup.isVisible());
        // Closing also stops the guard timer that keeps the pop-up on top.
        QVERIFY(!popup.OnTop->tGuard.isActive());
        if (next.isEmpty()) {
            QVERIFY(reminders.Reminder(0).Finished);
            reminders.Collect();
            QCOMPARE(reminders.list.Count(), 0);
            // A finished one-time reminder leaves no file behind, and no list.dat is written for
            // it.
            QVERIFY(!TStoreFixture::Exists(fileName));
            QVERIFY(!TStoreFixture::Exists("list.dat"));
            return;
        }
        const TRemindDlg& reminder = reminders.Reminder(0);
        // Both flags are cleared, so the moved reminder is armed again.
        QVERIFY(!reminder.Fired && !reminder.Finished);
        QCOMPARE(reminder.DateText + " " + reminder.TimeText, next);
        QCOMPARE(StoredDateTime(), next);
        const QModelIndex info = reminders.list.index(0, TTaskList::InfoColumn);
        QCOMPARE(info.data().toString(), description);
        // The date column shows only the first ten characters, the "dd.MM.yyyy" part.
        QCOMPARE(reminders.list.index(0, TTaskList::DateColumn).data().toString(), next.left(10));
        // And it comes again at its next time.
        reminders.clock.Set(QDateTime(TextToDate(reminder.DateText), TextToTime(reminder.TimeText)));
        reminders.Tick();
        QVERIFY(popup.isVisible());
    }

    void reminderCarriedOutEarlyKeepsItsTime_data()
    {
        QTest::addColumn<QString>("numbers");
        // clang-format off
        QTest::newRow("one-time") << "0\r\n0\r\n0";
        QTest::newRow("hourly") << "0\r\n1\r\n0";
        // clang-format on
    }
    void reminderCarriedOutEarlyKeepsItsTime()
    {
        QFETCH(QString, numbers);
        TReminderFixture reminders;
        // The 18th is still ahead of the fixture's clock, so Execute shows the pop-up before the
        // reminder is due.
        reminders.Load({{fileName, TReminderFixture::Stored("18.12.2026", "09:00", numbers)}});
        reminders.Reminder(0).Execute();
        QVERIFY(reminders.Popup(0).isVisible());
        reminders.Popup(0).btnClose->click();
        reminders.Collect();
        QCOMPARE(reminders.list.Count(), 1);
        // Closing an early pop-up moves nothing: even the hourly reminder keeps 18.12 09:00 in its
        // file, matching the "carried out by hand" row of the next-occurrence test.
        QCOMPARE(StoredDateTime(), QString("18.12.2026 09:00"));
        QVERIFY(!reminders.Reminder(0).Fired && !reminders.Reminder(0).Finished);
        // It still comes at its time.
        reminders.clock.Set(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        reminders.Tick();
        QVERIFY(reminders.Popup(0).isVisible());
    }

    void closeRequestOfTheWindowSystemIsRefused()
    {
        TReminderFixture reminders;
        reminders.Load({{fileName, TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0")}});
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        // close() returns false because the close event is refused; only the pop-up's own buttons
        // end it.
        QVERIFY(!popup.close());
        QVERIFY(popup.isVisible());
        QVERIFY(!reminders.Reminder(0).Finished);
        reminders.Collect();
        QVERIFY(TStoreFixture::Exists(fileName));
    }

    void closeHandlingThatFailsHidesReportsOnceAndChangesNothing()
    {
        TReminderFixture reminders;
        // A damaged start date stops the monthly search.
        const QByteArray stored = "Przypomnienie\r\n16.12.2026\r\n09:00\r\n0\r\n0\r\n5\r\n16.13.2026\r\nZAKUPY\r\n\r\n";
        reminders.Load({{fileName, stored}});
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        popup.btnClose->click();
        QVERIFY(!popup.isVisible());
        QCOMPARE(reminders.messages.shown.size(), 1);
        // Fired stays set, which keeps the later tick from showing the pop-up again and from
        // reporting a second time.
        QVERIFY(reminders.Reminder(0).Fired);
        QVERIFY(!reminders.Reminder(0).Finished);
        // The failing move to the next occurrence leaves the file untouched.
        QCOMPARE(TStoreFixture::Read(fileName), stored);
        reminders.clock.Advance(60000);
        reminders.Tick();
        QVERIFY(!popup.isVisible());
        QCOMPARE(reminders.messages.shown.size(), 1);
    }

    void overdueRemindersPopOnceEachSideBySideInTheOrderTheyWereDueWithOneSound()
    {
        TReminderFixture reminders;
        // Due order by date is 4.dat (01.12), 1.dat (10.12), 2.dat (15.12 23:00), 3.dat (16.12
        // 08:59), so popups 3, 0, 1, 2 must be laid out in that order.
        reminders.Load({{"1.dat", TReminderFixture::Stored("10.12.2026", "08:00", "0\r\n0\r\n0")},
                        {"2.dat", TReminderFixture::Stored("15.12.2026", "23:00", "1\r\n0\r\n0")},
                        {"3.dat", TReminderFixture::Stored("16.12.2026", "08:59", "0\r\n0\r\n3")},
                        {"4.dat", TReminderFixture::Stored("01.12.2026", "12:00", "0\r\n0\r\n0")}});
        reminders.Tick();
        // Row by row, left to right: the one due first (the last in the list) first.
        QList<QRect> places;
        for (int i : {3, 0, 1, 2}) {
            QVERIFY(reminders.Popup(i).isVisible());
            places.append(reminders.Popup(i).geometry());
        }
        // Each pop-up must start below the previous one, or in the same row strictly to its right.
        for (int i = 1; i < places.size(); ++i) {
            const QRect before = places[i - 1], place = places[i];
            QVERIFY2(place.top() > before.bottom() || (place.top() == before.top() && place.left() > before.right()),
                     qPrintable(QStringLiteral("pop-up %1 is not after the one before").arg(i)));
        }
        // Four pop-ups at once still give a single sound, and a later tick adds none.
        QTRY_COMPARE(reminders.sound.plays, 1);
        reminders.clock.Advance(60000);
        reminders.Tick();
        QCOMPARE(reminders.sound.plays, 1);
        // Closing one leaves the others up and their reminders as they were.
        reminders.Popup(1).btnClose->click();
        QVERIFY(reminders.Popup(0).isVisible() && reminders.Popup(2).isVisible());
        QVERIFY(reminders.Reminder(0).Fired && !reminders.Reminder(0).Finished);
        // Closing the daily reminder moves it from 15.12 23:00 to the next daily step after the
        // fixture's clock, 16.12 23:00.
        QCOMPARE(reminders.Reminder(1).DateText + " " + reminders.Reminder(1).TimeText, QString("16.12.2026 23:00"));
    }

    void lateReminderSaysWhenItWasDue()
    {
        TReminderFixture reminders;
        reminders.Load({{fileName, TReminderFixture::Stored("16.12.2026", "08:59", "0\r\n0\r\n0")}});
        reminders.clock.Set(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 0)));
        // Due at 08:59 and shown at 09:00:00, exactly one minute later, it does not yet count as
        // late.
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        QVERIFY(!popup.lblLate->isVisible());
        // Hidden first, so that Execute shows it again and builds the late line at 09:00:01.
        popup.hide();
        reminders.clock.Set(QDateTime(QDate(2026, 12, 16), QTime(9, 0, 1)));
        reminders.Reminder(0).Execute();
        QVERIFY(popup.lblLate->isVisible());
        QCOMPARE(popup.lblLate->text(), QString("(zaplanowane na 16.12.2026 08:59)"));
    }

    // The message, the line that says when it was due, the snooze list and the buttons lie apart, and the
    // whole message can be read: the pop-up grows with it, and scrolls only beyond a sensible height.
    void aLongMessageGrowsThePopupAndScrollsBeyondItsLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("late");
        QTest::addColumn<bool>("grows");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("short") << 20 << false << false << false;
        QTest::newRow("short, late") << 20 << true << false << false;
        QTest::newRow("500 characters") << 500 << false << true << false;
        QTest::newRow("500 characters, late") << 500 << true << true << false;
        QTest::newRow("3000 characters, late") << 3000 << true << true << true;
    }
    // The pop-up is 181 pixels tall for a short message, grows for 500 characters, and is capped
    // at 480; only the 3000-character message needs the scroll bar.
    void aLongMessageGrowsThePopupAndScrollsBeyondItsLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, late);
        QFETCH(bool, grows);
        QFETCH(bool, scrolls);
        QString message;
        // The sentence is repeated until the length is reached and then cut, so the message has
        // exactly length characters.
        while (message.size() < length)
            message += QStringLiteral("Zadzwonić do hydraulika w sprawie kranu. ");
        message.truncate(length);
        TReminderFixture reminders;
        reminders.Load(
            {{fileName, TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0", "ZAKUPY\r\n" + message)}});
        if (late)
            reminders.clock.Set(QDateTime(QDate(2026, 12, 16), QTime(9, 5)));
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        QVERIFY(popup.isVisible());
        QCOMPARE(popup.lblLate->isVisible(), late);
        QCOMPARE(popup.height() > 181, grows);
        QVERIFY(popup.height() <= 480);
        // QTRY is used because the scroll bar's visibility settles only after layout events.
        QTRY_COMPARE(popup.sbText->verticalScrollBar()->isVisible(), scrolls);
        // The whole message lies in the label, which is as tall as its lines.
        QCOMPARE(popup.lblText->text().simplified(), message.simplified());
        // A label at least as tall as its height for its width clips no line of the message.
        QVERIFY(popup.lblText->height() >= popup.lblText->heightForWidth(popup.lblText->width()));
        if (!scrolls)
            QVERIFY(popup.sbText->viewport()->height() >= popup.lblText->height());

        QList<QWidget*> parts {popup.sbText, popup.cbSnooze, popup.btnSnooze, popup.btnClose};
        if (late)
            parts.append(popup.lblLate);
        const QRect client = popup.Client()->rect();
        // Each part must lie inside the client area and overlap none of the parts placed before
        // it, which checks every pair once.
        for (int i = 0; i < parts.size(); ++i) {
            QVERIFY2(client.contains(parts[i]->geometry()), qPrintable(parts[i]->metaObject()->className()));
            for (int j = 0; j < i; ++j)
                QVERIFY2(!parts[i]->geometry().intersects(parts[j]->geometry()),
                         qPrintable(QStringLiteral("part %1 over part %2").arg(i).arg(j)));
        }
        // The background pixmap is rebuilt at the grown size, not stretched from the old one.
        QCOMPARE(popup.Background->pixmap().deviceIndependentSize().toSize(), popup.Background->size());
    }

    void snoozeBringsThePopupBackAfterTheChosenTime_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("minutes");
        // clang-format off
        QTest::newRow("default") << -1 << 10;
        QTest::newRow("5 minutes") << 0 << 5;
        QTest::newRow("1 hour") << 3 << 60;
        // clang-format on
    }
    void snoozeBringsThePopupBackAfterTheChosenTime()
    {
        QFETCH(int, choice);
        QFETCH(int, minutes);
        TReminderFixture reminders;
        const QByteArray stored = TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0");
        reminders.Load({{fileName, stored}});
        reminders.Tick();
        TVisualDialog& popup = reminders.Popup(0);
        if (choice >= 0)
            popup.cbSnooze->setCurrentIndex(choice);
        const auto info = [&] { return reminders.list.index(0, TTaskList::InfoColumn).data().toString(); };
        const QString description = info();
        popup.btnSnooze->click();
        QVERIFY(!popup.isVisible());
        QVERIFY(popup.tSnooze.isActive());
        // Its row says when it comes back; the time it was due stays in its columns, as in its file.
        const QString back = QTime(9, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
        QCOMPARE(info(), QStringLiteral("Odłożone do %1 | ").arg(back) + description);
        QCOMPARE(reminders.list.index(0, TTaskList::TimeColumn).data().toString(), QString("09:00"));
        // One millisecond short of the snooze, calling the snooze handler directly and ticking
        // must not bring it back, and Fired keeps the tick from showing it either.
        reminders.clock.Advance(minutes * 60000 - 1);
        popup.tSnoozeTimer();
        reminders.Tick();
        QVERIFY(!popup.isVisible());
        reminders.clock.Advance(1);
        popup.tSnoozeTimer();
        // Processing events lets the showing that the handler queues take effect before the
        // checks.
        QCoreApplication::processEvents();
        QVERIFY(popup.isVisible());
        QVERIFY(!popup.tSnooze.isActive());
        QCOMPARE(info(), description);
        // Coming back from a snooze plays the sound a second time, while the file and the Finished
        // flag stay unchanged.
        QTRY_COMPARE(reminders.sound.plays, 2);
        QCOMPARE(TStoreFixture::Read(fileName), stored);
        QVERIFY(!reminders.Reminder(0).Finished);
    }

    void deletedWithItsPopupOpenNeedsNoClosing()
    {
        TReminderFixture reminders;
        reminders.Load({{fileName, TReminderFixture::Stored("16.12.2026", "09:00", "0\r\n0\r\n0")}});
        reminders.Tick();
        QPointer<TVisualDialog> popup = &reminders.Popup(0);
        // Removing the task destroys its open pop-up, so the QPointer becomes null, the file is
        // deleted and nothing is reported.
        reminders.list.RemoveTask(0);
        QVERIFY(popup.isNull());
        QVERIFY(!TStoreFixture::Exists(fileName));
        QVERIFY(reminders.messages.shown.isEmpty());
    }
};

// A full QApplication is needed, since the pop-ups are widgets.
QTEST_MAIN(TestRemindDlg)
#include "test_reminddlg.moc"

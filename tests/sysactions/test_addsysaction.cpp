/*
 * Drives the system-action editor TAddSysAction through its widgets. Fill sets kind, path, date
 * and time the way a user would, and WhenModal runs checks and clicks once the editor's modal loop
 * is running, then closes anything left open. The cases cover the time proposed for a new action,
 * which kinds enable the path field, and each refusal that keeps the editor open. They also cover
 * editing a stored action through TTaskList::UpdateTask and the file dialog behind the browse
 * button. Saved results are checked both in the values the editor hands back and in the task file
 * the store writes.
 */
#include "SysActionFixtureU.h"
#include "sysactions/AddSysActionU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/ImgButtonU.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Calls the kind handler itself after changing the index, so the path field and browse button are
// enabled or disabled for the new kind. The path is set even for kinds that leave the field
// disabled.
void Fill(TAddSysAction& editor, int kind, const QString& path, const QString& date, const QString& time)
{
    editor.cbSysAction->setCurrentIndex(kind);
    editor.cbSysActionChange();
    editor.edtPath->setText(path);
    editor.edtTermin->setText(date);
    editor.edtTerminGodz->setText(time);
}
}

class TestAddSysAction : public QObject
{
    Q_OBJECT

private slots:
    // The proposal is the clock plus one hour, with seconds dropped: 12:34:50 gives 13:34. At
    // 23:30 on the last day of the year, both date and year roll over and the time becomes 00:30.
    void newActionProposesAnHourAhead_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("midday") << QDateTime(QDate(2026, 12, 16), QTime(12, 34, 50)) << "16.12.2026"
                                << "13:34";
        QTest::newRow("late evening moves to tomorrow") << QDateTime(QDate(2026, 12, 31), QTime(23, 30)) << "01.01.2027"
                                                        << "00:30";
    }
    void newActionProposesAnHourAhead()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, date);
        QFETCH(QString, time);
        TSysActionFixture f;
        f.Open();
        f.clock.Set(now);
        TAddSysAction editor;
        // The checks run inside the modal loop, where the editor shows its proposal. Save then
        // ends the loop that NewAction is waiting in.
        WhenModal([&] {
            QCOMPARE(editor.edtTermin->text(), date);
            QCOMPARE(editor.edtTerminGodz->text(), time);
            QCOMPARE(editor.cbSysAction->currentText(), QString::fromUtf8("Wyłącz komputer"));
            QVERIFY(!editor.edtPath->isEnabled());
            QVERIFY(!editor.btnBrowse->isEnabled());
            editor.btnSave->click();
        });
        f.list.AddTask(TSysAction::TypeTag, editor.NewAction());
        QCOMPARE(f.list.Count(), 1);
        // The file holds exactly the proposed date and time, with kind 0 and an empty path.
        QCOMPARE(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)), f.StoredAction(date, time, 0));
        QVERIFY(f.messages.shown.isEmpty());
        // Saved as proposed, it does not act at the next tick.
        f.list.tWatcherTimer();
        QVERIFY(!f.alert.Busy());
    }

    // Kind 3 enables the path field, yet the field stays read-only, so a path arrives only through
    // browsing. Switching to a kind without a path disables the field but keeps its text.
    void kindListAndPathField()
    {
        TSysActionFixture f;
        TAddSysAction editor;
        QCOMPARE(editor.cbSysAction->count(), 5);
        QCOMPARE(editor.cbSysAction->itemText(3), QString("Uruchom program"));
        Fill(editor, 3, "/usr/bin/edytor", "16.12.2026", "13:00");
        QVERIFY(editor.edtPath->isEnabled());
        QVERIFY(editor.btnBrowse->isEnabled());
        QVERIFY(editor.edtPath->isReadOnly());
        editor.cbSysAction->setCurrentIndex(2);
        editor.cbSysActionChange();
        QVERIFY(!editor.edtPath->isEnabled());
        QVERIFY(!editor.btnBrowse->isEnabled());
        QCOMPARE(editor.edtPath->text(), QString("/usr/bin/edytor"));
    }

    void refusedValuesKeepTheEditorOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("caption"); // empty: saved
        QTest::addColumn<QString>("text");
        // The format message breaks its line with a lone CR.
        const QString format = "Nieprawidłowy format daty lub godziny.\rPrzykładowe dane: 01.01.2011 godz. 21:30";
        QTest::newRow("close without a path") << 4 << ""
                                              << "16.12.2026"
                                              << "13:00"
                                              << "Brak ścieżki"
                                              << "Nie podano ścieżki do pliku.";
        // Kinds 3 and 4 both take a program path, so an empty path is refused for each.
        QTest::newRow("start without a path") << 3 << ""
                                              << "16.12.2026"
                                              << "13:00"
                                              << "Brak ścieżki"
                                              << "Nie podano ścieżki do pliku.";
        // Date and time must name a real moment: a day that February lacks, a half-filled time
        // mask and hour 24 all get the same format message.
        QTest::newRow("no day 31 in February") << 0 << ""
                                               << "31.02.2027"
                                               << "13:00"
                                               << "Nieprawidłowy format" << format;
        QTest::newRow("half-filled time") << 3 << "/bin/x"
                                          << "16.12.2026"
                                          << "1_:__"
                                          << "Nieprawidłowy format" << format;
        QTest::newRow("hour 24") << 1 << ""
                                 << "16.12.2026"
                                 << "24:00"
                                 << "Nieprawidłowy format" << format;
        // A path containing a control character such as a line feed is refused. A stored action
        // keeps one value per line, as StoredAction shows.
        QTest::newRow("line break in the path") << 3 << "/tmp/a\nb"
                                                << "16.12.2026"
                                                << "13:00"
                                                << "Nieprawidłowa ścieżka"
                                                << "Ścieżka do pliku zawiera znaki sterujące. Wybierz inny plik.";
        // Closing may not target the running binary itself, while the last row shows that starting
        // it is accepted.
        QTest::newRow("this program closing itself") << 4 << QCoreApplication::applicationFilePath() << "16.12.2026"
                                                     << "13:00"
                                                     << "Nieprawidłowa ścieżka"
                                                     << "Stickora nie może zamknąć samej siebie. Wybierz inny program.";
        // The fixture's clock stands 20 ms past 12:00. So 11:59 and the day before count as past
        // for these kinds, while 12:00 is still accepted as the current minute. Starting a program
        // a day late is accepted.
        const QString gone
            = "Ten termin już minął. Wyłączenie, restart i wylogowanie można zaplanować tylko na przyszłość.";
        QTest::newRow("shutdown a minute ago") << 0 << ""
                                               << "16.12.2026"
                                               << "11:59"
                                               << "Nieprawidłowy termin" << gone;
        QTest::newRow("log-off yesterday") << 2 << ""
                                           << "15.12.2026"
                                           << "13:00"
                                           << "Nieprawidłowy termin" << gone;
        QTest::newRow("shutdown this minute") << 0 << ""
                                              << "16.12.2026"
                                              << "12:00"
                                              << ""
                                              << "";
        QTest::newRow("starting a program may be late") << 3 << "/bin/x"
                                                        << "15.12.2026"
                                                        << "13:00"
                                                        << ""
                                                        << "";
        QTest::newRow("this program may be started") << 3 << QCoreApplication::applicationFilePath() << "16.12.2026"
                                                     << "13:00"
                                                     << ""
                                                     << "";
    }
    void refusedValuesKeepTheEditorOpen()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        TSysActionFixture f;
        TAddSysAction editor;
        bool openAfterSave = false;
        // The editor is filled and saved inside its own modal loop. Whether it is still visible
        // right after Save tells a refusal, which keeps it open, from a save. WhenModal then
        // closes a refused editor, which is how EditAction returns in those rows.
        WhenModal([&] {
            Fill(editor, kind, path, date, time);
            editor.btnSave->click();
            openAfterSave = editor.isVisible();
        });
        QString dateText = "16.12.2026", timeText = "14:00", pathText;
        int kindValue = 0;
        // EditAction writes kind, path, date and time back through its reference arguments only on
        // a save. The starting values therefore double as the check that a refusal leaves them
        // untouched.
        editor.EditAction(dateText, timeText, kindValue, pathText);
        if (caption.isEmpty()) {
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(!openAfterSave);
            QCOMPARE(kindValue, kind);
            QCOMPARE(pathText, path);
            QCOMPARE(dateText, date);
            QCOMPARE(timeText, time);
            return;
        }
        QVERIFY(openAfterSave);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].caption, caption);
        QCOMPARE(f.messages.shown[0].text, text);
        // Each refusal shows a single information box, not an error box.
        QCOMPARE(f.messages.shown[0].icon, TMsgIcon::Information);
        // Closed without saving: nothing comes back.
        QCOMPARE(dateText, QString("16.12.2026"));
        QCOMPARE(timeText, QString("14:00"));
        QCOMPARE(kindValue, 0);
        QVERIFY(pathText.isEmpty());
    }

    void editingShowsTheValuesAndTheirPathField()
    {
        TSysActionFixture f;
        // The stored kind 4 action and its path are loaded under the file name 7.dat, which the
        // edit below must rewrite.
        f.Load({{"7.dat", f.StoredAction("17.12.2026", "08:15", 4, "/usr/bin/edytor")}});
        TSysAction& action = f.Action(0);
        WhenModal([&] {
            TAddSysAction& editor = action.Editor();
            QCOMPARE(editor.cbSysAction->currentIndex(), 4);
            QCOMPARE(editor.edtPath->text(), QString("/usr/bin/edytor"));
            QVERIFY(editor.btnBrowse->isEnabled());
            QCOMPARE(editor.edtTermin->text(), QString("17.12.2026"));
            QCOMPARE(editor.edtTerminGodz->text(), QString("08:15"));
            editor.edtTerminGodz->setText("09:45");
            editor.btnSave->click();
        });
        // UpdateTask opens the action's editor modally. After Save the same file holds the new
        // time, and the info column names the kind followed by only the program's file name.
        f.list.UpdateTask(&action, true);
        QCOMPARE(TStoreFixture::Read("7.dat"), f.StoredAction("17.12.2026", "09:45", 4, "/usr/bin/edytor"));
        QCOMPARE(f.list.data(f.list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QString("Zamknij program: edytor"));

        // Closing without Save leaves the action's time unchanged, even though the field was
        // edited.
        WhenModal([&] {
            action.Editor().edtTerminGodz->setText("10:00");
            action.Editor().btnClose->click();
        });
        f.list.UpdateTask(&action, true);
        QCOMPARE(action.TimeText, QString("09:45"));
    }

    void browsingPutsTheChosenFileAndCancelKeepsThePath()
    {
        TSysActionFixture f;
        TAddSysAction editor;
        // The dialog offers all files, so a program without an extension can be chosen.
        QCOMPARE(editor.od1->windowTitle(), QString("Wybierz program"));
        QCOMPARE(editor.od1->nameFilters(), QStringList {"Wszystkie pliki (*)"});
        const QString chosen = f.data.home.path() + "/program bez rozszerzenia";
        // Creates the chosen file in the fixture's home folder so the name typed into the dialog
        // names an existing file.
        QFile(chosen).open(QIODevice::WriteOnly);
        Fill(editor, 3, "/usr/bin/stary", "16.12.2026", "13:00");
        // Rejecting the dialog leaves the earlier path in place.
        WhenModal([&] { editor.od1->reject(); });
        editor.btnBrowseClick();
        QCOMPARE(editor.edtPath->text(), QString("/usr/bin/stary"));
        WhenModal([&] {
            // As the user types it into the dialog's file name field.
            auto* name = editor.od1->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            name->setText(chosen);
            // Invoking accept through the meta-object system runs the dialog's own accept, which
            // takes the typed name. The chosen path then reaches edtPath.
            QMetaObject::invokeMethod(editor.od1, "accept");
        });
        editor.btnBrowseClick();
        QCOMPARE(editor.edtPath->text(), chosen);
    }
};

QTEST_MAIN(TestAddSysAction)
#include "test_addsysaction.moc"

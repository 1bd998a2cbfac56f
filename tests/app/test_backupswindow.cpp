/*
 * Tests TfrmBackups, the window that lists the copies made by MakeBackup and restores one over the
 * current tasks. Each test fixes the clock with TTestClock, stores tasks through the note fixture
 * and makes its copies before opening the window, which reads them when it is built. Questions and
 * reports go to the fixture's message recorder, whose answer field decides how each question is
 * answered.
 */
#include "../notes/NoteFixtureU.h"
#include "app/BackupsWindowU.h"
#include "system/testing/TestClockU.h"
#include "tasks/BackupsU.h"
#include "windowkit/ImgButtonU.h"

#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {
QString Cell(const TfrmBackups& window, int row, int column)
{
    return window.lvBackups->model()->index(row, column).data().toString();
}

void SelectRow(TfrmBackups& window, int row)
{
    // ClearAndSelect with Rows replaces any earlier selection with the whole row; the selection is
    // what turns btnRestore on or off.
    window.lvBackups->selectionModel()->select(window.lvBackups->model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Task files in the stored format with CRLF line ends, written into the store as they are.
const QByteArray textNote = "Notatka tekstowa\r\n120\r\n80\r\n210\r\n160\r\nFFFF80\r\nKupić mleko\r\n";
const QByteArray reminder
    = "Przypomnienie\r\n20.12.2026\r\n10:00\r\n0\r\n0\r\n0\r\n20.12.2026\r\nZAKUPY\r\nPrezenty\r\n";
}

class TestBackupsWindow : public QObject
{
    Q_OBJECT

private slots:
    // The copies are listed newest first with their time and number of tasks; a damaged one says what is
    // wrong and cannot be restored.
    void listsTheCopiesAndOffersOnlyWholeOnes()
    {
        TTestClock clock(QDateTime(QDate(2026, 12, 15), QTime(8, 5)));
        TNoteFixture notes;
        TStoreFixture::WriteTasks({{"5.dat", textNote}, {"6.dat", reminder}});
        MakeBackup();
        // One day later, so the two copies have different times and different dated folders.
        clock.Advance(24 * 3600 * 1000);
        MakeBackup();
        // Removing one file from the older copy damages it while the newer copy stays whole.
        QVERIFY(QFile::remove(BackupsDir() + "2026-12-15/6.dat"));

        TfrmBackups window(notes.list);
        QCOMPARE(window.lvBackups->model()->rowCount(), 2);
        // Newest first: row 0 is the copy made after the day's advance, holding both tasks.
        QCOMPARE(Cell(window, 0, TfrmBackups::MadeColumn), QStringLiteral("16.12.2026 08:05"));
        QCOMPARE(Cell(window, 0, TfrmBackups::TasksColumn), QStringLiteral("2"));
        QCOMPARE(Cell(window, 1, TfrmBackups::MadeColumn), QStringLiteral("15.12.2026 08:05"));
        QCOMPARE(Cell(window, 1, TfrmBackups::StateColumn), QStringLiteral("uszkodzona: brak pliku 6.dat"));
        // Nothing is selected yet, so restore is off, and selecting the damaged row keeps it off.
        QVERIFY(!window.btnRestore->isEnabled());
        SelectRow(window, 1);
        QVERIFY(!window.btnRestore->isEnabled());
        SelectRow(window, 0);
        QVERIFY(window.btnRestore->isEnabled());
    }

    // "Przywróć" asks once; a "no" changes nothing, a "yes" brings the copy's tasks back with their windows
    // and says where the state before went.
    void restoreAsksFirstThenReplacesTheTasks()
    {
        TTestClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        TNoteFixture notes;
        notes.Load({{"5.dat", textNote}});
        MakeBackup();
        // An hour later, so the copy of the state before restoring is made at 10:00, apart from
        // the 09:00 copy.
        clock.Advance(60 * 60 * 1000);
        const QRect place = notes.Window(0).geometry();
        notes.Window(0).close();
        // Closing sends the note to the bin; QTRY waits, as the removal may come after the close
        // event.
        QTRY_COMPARE(notes.list.Count(), 0);

        TfrmBackups window(notes.list);
        SelectRow(window, 0);
        window.btnRestore->click();
        // The recorder's answer is not yet true, so the first click only asks and the task list
        // stays empty.
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QCOMPARE(notes.messages.shown[0].icon, TMsgIcon::Question);
        QCOMPARE(notes.messages.shown[0].text,
                 QStringLiteral("Zastąpić obecne zadania zadaniami z kopii z 16.12.2026 09:00 (zadań: 1)? Obecne "
                                "zadania zostaną najpierw zapisane jako jeszcze jedna kopia, więc będzie można do "
                                "nich wrócić."));

        notes.messages.answer = true;
        SelectRow(window, 0);
        window.btnRestore->click();
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(TStoreFixture::Read("5.dat"), textNote);
        QVERIFY(notes.Window(0).isVisible());
        // The restored note reopens at the geometry it had before it was closed, as saved in the
        // copy.
        QCOMPARE(notes.Window(0).geometry(), place);
        // Restoring added a copy of the empty state before it, so there are two rows and the
        // newest one holds no tasks.
        QCOMPARE(window.lvBackups->model()->rowCount(), 2);
        QCOMPARE(Cell(window, 0, TfrmBackups::TasksColumn), QStringLiteral("0"));
        // Two questions and one report: the second question is shown[1] and the report after
        // restoring is shown[2].
        QCOMPARE(notes.messages.shown.size(), 3);
        QCOMPARE(notes.messages.shown[2].text,
                 QStringLiteral("Przywrócono zadania z kopii z 16.12.2026 09:00. Zadania sprzed przywrócenia są w "
                                "kopii z 16.12.2026 10:00."));
    }
};

QTEST_MAIN(TestBackupsWindow)
#include "test_backupswindow.moc"

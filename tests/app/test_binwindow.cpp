/*
 * Tests TfrmBin, the window over the bin folder where removed tasks are kept as files. A task goes
 * to the bin when its Discarded flag is set before RemoveTask, or when its note window is closed.
 * The window lists the bin files, restores the selected ones into the task list under new file
 * names, deletes one after a question or empties the whole bin after another. The note fixture
 * supplies the task list, the store and a message recorder whose answer field answers each
 * question, and TTestClock fixes the deletion time shown.
 */
#include "../notes/NoteFixtureU.h"
#include "app/BinWindowU.h"
#include "app/TaskMgrU.h"
#include "system/testing/TestClockU.h"
#include "tasks/BinU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/SearchFieldU.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {
// Where the program's visible windows stand.
QList<QRect> VisibleWindows()
{
    QList<QRect> places;
    // Collects the geometry of every shown top-level window, so a restore can be checked to bring
    // back the same windows at the same places.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            places.append(window->geometry());
    }
    return places;
}

QStringList BinFiles()
{
    // Files only, sorted by name; a bin folder that does not exist yet gives an empty list.
    return QDir(BinDir()).entryList(QDir::Files, QDir::Name);
}

QString Cell(const TfrmBin& bin, int row, int column)
{
    return bin.lvBin->model()->index(row, column).data().toString();
}

void SelectRows(TfrmBin& bin, const QList<int>& rows)
{
    QItemSelection selection;
    // Each row is selected across every column up to ColumnCount - 1; ClearAndSelect drops
    // whatever was selected before.
    for (int row : rows)
        selection.select(bin.lvBin->model()->index(row, 0), bin.lvBin->model()->index(row, TfrmBin::ColumnCount - 1));
    bin.lvBin->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

const QByteArray textNote = "Notatka tekstowa\r\n120\r\n80\r\n210\r\n160\r\nFFFF80\r\nKupić mleko\r\ni chleb\r\n";
// A word stands where the second line holds a number, so the file cannot be read as a note.
const QByteArray damaged = "Notatka tekstowa\r\nlewo\r\n80\r\n210\r\n160\r\nFFFF80\r\ntekst\r\n";
}

class TestBinWindow : public QObject
{
    Q_OBJECT

private slots:
    // One row per kind of task, each in its stored bytes, so every kind's write-back is compared
    // exactly.
    void eachKindComesBackByteForByteWhereItWas_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("text note") << textNote;
        QTest::newRow("date note") << QByteArray(
            "Notatka z terminem\r\n300\r\n90\r\n200\r\n220\r\nC0FFC0\r\n\r\n\r\n0\r\n"
            "24.12.2026\r\n18:00\r\nWigilia\r\n");
        QTest::newRow("checklist note") << QStringLiteral(
                                               "Notatka z listą zadań\r\n40\r\n60\r\n252\r\n200\r\nFFC0C0\r\n"
                                               "Zakupy\r\n-1\r\nmleko\r\n0\r\nchleb\r\n0\r\n\r\n0\r\n\r\n0\r\n"
                                               "\r\n0\r\n\r\n")
                                               .toUtf8();
        QTest::newRow("reminder") << QByteArray("Przypomnienie\r\n20.12.2026\r\n10:00\r\n7\r\n0\r\n0\r\n20.12.2026\r\n"
                                                "ZAKUPY\r\nKup prezenty\r\n");
        QTest::newRow("system action") << QByteArray(
            "Akcja systemowa\r\n20.12.2026\r\n22:00\r\n3\r\n/usr/bin/gedit\r\n");
    }

    void eachKindComesBackByteForByteWhereItWas()
    {
        QFETCH(QByteArray, stored);
        TTestClock clock;
        TNoteFixture notes;
        notes.Load({{"41.dat", stored}});
        QCOMPARE(notes.list.Count(), 1);
        // Type and description are read from the task list before removal; the bin must show the
        // same texts.
        const QString tag = notes.list.index(0, TTaskList::TypeColumn).data().toString();
        const QString description = notes.list.index(0, TTaskList::InfoColumn).data().toString();
        const QList<QRect> windows = VisibleWindows();

        // Discarded marks the task for the bin, and RemoveTask then moves it there and closes its
        // windows.
        notes.list.Task(0)->Discarded = true;
        notes.list.RemoveTask(0);
        QCOMPARE(notes.list.Count(), 0);
        QVERIFY(VisibleWindows().isEmpty());

        TfrmBin bin(notes.list);
        QCOMPARE(bin.lvBin->model()->rowCount(), 1);
        QCOMPARE(Cell(bin, 0, TfrmBin::TypeColumn), tag);
        QCOMPARE(Cell(bin, 0, TfrmBin::InfoColumn), description);
        // The default TTestClock time is the deletion time shown in the row.
        QCOMPARE(Cell(bin, 0, TfrmBin::DeletedColumn), QStringLiteral("16.12.2026 12:00"));
        SelectRows(bin, {0});
        QVERIFY(bin.btnRestore->isEnabled());
        bin.btnRestore->click();

        QCOMPARE(bin.lvBin->model()->rowCount(), 0);
        QVERIFY(BinFiles().isEmpty());
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(notes.list.index(0, TTaskList::InfoColumn).data().toString(), description);
        // Restoring opens the same windows at the same places they had before removal.
        QCOMPARE(VisibleWindows(), windows);
        const QStringList files = TStoreFixture::TaskFiles();
        QCOMPARE(files.size(), 1);
        // The restored task gets a new file name, but its content must match the original byte for
        // byte.
        QVERIFY(files[0] != QStringLiteral("41.dat"));
        QCOMPARE(TStoreFixture::Read(files[0]), stored);
        // A restore that works shows no message at all.
        QVERIFY(notes.messages.shown.isEmpty());
    }

    void closedNoteGoesToTheBin()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", textNote}});
        // Closing the note's window alone sends it to the bin, with no Discarded set by the test.
        notes.Window(0).close();
        QTRY_COMPARE(notes.list.Count(), 0);
        QCOMPARE(BinFiles().size(), 1);
        QFile binned(BinDir() + BinFiles().first());
        QVERIFY(binned.open(QIODevice::ReadOnly));
        QCOMPARE(binned.readAll(), textNote);
    }

    void damagedFileCanOnlyBeDeleted()
    {
        TNoteFixture notes;
        // Open starts with no tasks, and the damaged bin file is written by hand.
        notes.Open();
        QDir().mkpath(BinDir());
        QFile file(BinDir() + "000001-20261201T100000Z.dat");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        file.close();

        TfrmBin bin(notes.list);
        QCOMPARE(Cell(bin, 0, TfrmBin::TypeColumn), QStringLiteral("Uszkodzony plik"));
        // The description names the file, followed by the reason it could not be read.
        QVERIFY(Cell(bin, 0, TfrmBin::InfoColumn).startsWith("000001-20261201T100000Z.dat: "));
        SelectRows(bin, {0});
        // An unreadable file cannot be restored, only removed.
        QVERIFY(!bin.btnRestore->isEnabled());
        QVERIFY(bin.btnRemove->isEnabled());

        notes.messages.answer = false;
        // The recorder answers no, so the file stays; the row is selected again before the second
        // click.
        bin.btnRemove->click();
        QCOMPARE(BinFiles().size(), 1);
        notes.messages.answer = true;
        SelectRows(bin, {0});
        bin.btnRemove->click();
        QVERIFY(BinFiles().isEmpty());
        QCOMPARE(bin.lvBin->model()->rowCount(), 0);
        // Only the two questions are shown; the removal itself reports nothing.
        QCOMPARE(notes.messages.shown.size(), 2);
        QCOMPARE(notes.messages.shown[0].icon, TMsgIcon::Question);
    }

    void emptyingAsksOnceThenDeletesForGood()
    {
        TTestClock clock;
        TNoteFixture notes;
        notes.Load({{"5.dat", textNote}, {"6.dat", textNote}});
        for (int row = 0; row < 2; ++row) {
            // Always row 0, as each removal moves the next task up.
            notes.list.Task(0)->Discarded = true;
            notes.list.RemoveTask(0);
        }
        TfrmBin bin(notes.list);
        QCOMPARE(bin.lvBin->model()->rowCount(), 2);
        QVERIFY(bin.btnEmpty->isEnabled());

        // The first question is answered no, so both files stay in the bin.
        bin.btnEmpty->click();
        QCOMPARE(BinFiles().size(), 2);
        notes.messages.answer = true;
        bin.btnEmpty->click();
        QVERIFY(BinFiles().isEmpty());
        QCOMPARE(bin.lvBin->model()->rowCount(), 0);
        // With the bin empty the button turns off.
        QVERIFY(!bin.btnEmpty->isEnabled());
        QCOMPARE(notes.messages.shown.size(), 2);
        QCOMPARE(notes.messages.shown[1].text,
                 QStringLiteral("Opróżnić kosz? Zadań z kosza nie będzie można przywrócić."));
    }

    // The search finds a deleted task by words of its kind, its description or its whole file, and
    // "Przywróć" brings back the row that is shown.
    void theSearchShowsTheFilesWithEveryWordAndRestoresTheShownOne()
    {
        TTestClock clock;
        TNoteFixture notes;
        const QByteArray checklist = QStringLiteral("Notatka z listą zadań\r\n40\r\n60\r\n252\r\n200\r\nFFC0C0\r\n"
                                                    "Zakupy\r\n-1\r\nmleko\r\n0\r\nŻółty ser\r\n0\r\n\r\n0\r\n\r\n0\r\n"
                                                    "\r\n0\r\n\r\n")
                                         .toUtf8();
        notes.Load({{"5.dat", textNote}, {"6.dat", checklist}});
        for (int row = 0; row < 2; ++row) {
            notes.list.Task(0)->Discarded = true;
            notes.list.RemoveTask(0);
        }
        TfrmBin bin(notes.list);
        QCOMPARE(bin.lvBin->model()->rowCount(), 2);
        // Typed as a user would; the search ignores case and Polish marks and needs every word,
        // here one from the file text and one from the kind.
        QTest::keyClicks(bin.edtSearch, QStringLiteral("zolty LISTA"));
        QCOMPARE(bin.lvBin->model()->rowCount(), 1);
        QCOMPARE(Cell(bin, 0, TfrmBin::InfoColumn), QStringLiteral("Zakupy"));
        bin.edtSearch->setText(QStringLiteral("mleko"));
        // Both files hold this word, so both rows show again.
        QCOMPARE(bin.lvBin->model()->rowCount(), 2);
        bin.edtSearch->setText(QStringLiteral("chleb"));
        // This word is only in the text note's second line, which is not its description.
        QCOMPARE(bin.lvBin->model()->rowCount(), 1);

        // Row 0 of the filtered list is the text note, and that is the task that comes back, not
        // row 0 of the full bin.
        SelectRows(bin, {0});
        bin.btnRestore->click();
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)), textNote);
        // The checklist stays in the bin.
        QCOMPARE(BinFiles().size(), 1);
    }

    void taskDeletedWhileOpenShowsUp()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", textNote}});
        TfrmBin bin(notes.list);
        bin.show();
        QCOMPARE(bin.lvBin->model()->rowCount(), 0);
        notes.list.Task(0)->Discarded = true;
        notes.list.RemoveTask(0);
        // The open window adds the row as soon as the task is binned, without being rebuilt.
        QCOMPARE(bin.lvBin->model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestBinWindow)
#include "test_binwindow.moc"

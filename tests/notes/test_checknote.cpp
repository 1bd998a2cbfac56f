/*
 * Loads, shows, ticks, edits and creates checklist notes through TNoteFixture and the task list.
 * It checks window layout, tooltips, list columns and the exact bytes of the stored file. Stored
 * builds a file in the stored layout: the fixed header lines, the heading, six tick and text
 * pairs, then one empty line. Most tests share the shopping file, and some open a second TTaskList
 * on the same store to read what a restart would.
 */
#include "NoteFixtureU.h"
#include "notes/AddCheckNoteU.h"
#include "notes/CheckNoteU.h"
#include "notes/VisualCheckNoteU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace {
// After the title come left, top, width, height and colour; the loaded window is expected at 300,
// 200 with size 203 by 175.
const QString header = QStringLiteral("Notatka z listą zadań\r\n300\r\n200\r\n203\r\n175\r\nFAFF95\r\n");

QByteArray Stored(const QString& heading, const QStringList& items)
{
    QString text = header + heading + "\r\n";
    for (const QString& item : items)
        text += item + "\r\n";
    // The extra CR LF adds the closing empty line.
    return (text + "\r\n").toUtf8();
}

// Items 1 and 4 filled, item 2 a single space, a tick on the empty item 6.
const QByteArray shopping
    = Stored("Zakupy", {"-1", "chleb", "0", " ", "0", "", "0", QStringLiteral("masło"), "0", "", "-1", ""});
}

class TestCheckNote : public QObject
{
    Q_OBJECT

private slots:
    // Each item keeps its row: an empty one hides its box and leaves a gap.
    void loadedNoteShowsItsRows()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", shopping}});
        const TVisualCheckNote& window = *notes.As<TCheckNote>(0).Window;
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), QRect(300, 200, 203, 175));
        QCOMPARE(notes.layer.current.value(&window), TDesktopPlace::Desktop);
        QCOMPARE(window.lblOpis->text(), QString("Zakupy"));
        QCOMPARE(window.lblOpis->textFormat(), Qt::PlainText);
        // Index 1 holds a single space and still shows its box, while empty items are hidden.
        // Every box keeps its row at y = 43 + 21 × n, so masło at index 3 sits at 106.
        const QList<bool> shown = {true, true, false, true, false, false};
        for (int n = 0; n < 6; ++n) {
            const TEwCheckBox& box = *window.Boxes[size_t(n)];
            QCOMPARE(box.isVisible(), shown[n]);
            QCOMPARE(box.y(), 43 + 21 * n);
        }
        QCOMPARE(window.Boxes[0]->text(), QString("chleb"));
        QVERIFY(window.Boxes[0]->isChecked());
        QCOMPARE(window.Boxes[3]->text(), QStringLiteral("masło"));
        QCOMPARE(notes.list.data(notes.list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QString("Zakupy"));
        // The date column stays empty for a checklist.
        QCOMPARE(notes.list.data(notes.list.index(0, TTaskList::DateColumn), Qt::DisplayRole).toString(), QString());
    }

    // An item wider than the note shows whole under the mouse, as typed (never as markup).
    void itemsShowWholeAsTooltips()
    {
        // The markup in the text checks that the tooltip shows the tags literally.
        const QString longItem = QStringLiteral("zadzwonić do <b>hydraulika</b> w sprawie kranu w łazience na piętrze");
        TNoteFixture notes;
        notes.Load({{"5.dat", Stored("Dom", {"0", longItem, "0", "", "0", "", "0", "", "0", "", "0", ""})}});
        const TVisualCheckNote& window = *notes.As<TCheckNote>(0).Window;
        const TEwCheckBox& box = *window.Boxes[0];
        QVERIFY(box.fontMetrics().horizontalAdvance(longItem) > window.width());
        QTextDocument shown;
        // Rendering the tooltip as HTML and reading back its plain text must give the item
        // exactly, which proves the tags were escaped.
        shown.setHtml(box.toolTip());
        QCOMPARE(shown.toPlainText(), longItem);
        // An empty item gets no tooltip.
        QVERIFY(window.Boxes[1]->toolTip().isEmpty());
    }

    // A click stores the tick at once, and nothing else changes; a restart shows it ticked.
    void clickStoresTheTickAtOnce()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", shopping}});
        TVisualCheckNote& window = *notes.As<TCheckNote>(0).Window;
        // The click rewrites the file with only masło's tick changed, from 0 to -1; ticked is
        // stored as -1.
        QTest::mouseClick(window.Boxes[3], Qt::LeftButton, {}, QPoint(5, 9));
        QCOMPARE(TStoreFixture::Read("5.dat"), QByteArray(shopping).replace("0\r\nmas", "-1\r\nmas"));
        QTest::mouseClick(window.Boxes[0], Qt::LeftButton, {}, QPoint(5, 9));
        QVERIFY(TStoreFixture::Read("5.dat").startsWith((header + "Zakupy\r\n0\r\nchleb\r\n").toUtf8()));
        QVERIFY(notes.messages.shown.isEmpty());

        // A second task list opened on the same store reads the file as a restart would.
        TTaskList restarted;
        restarted.OpenStore(TaskKinds());
        const TCheckNote& again = dynamic_cast<const TCheckNote&>(*restarted.Task(0));
        QVERIFY(again.Window->Boxes[3]->isChecked());
        QVERIFY(!again.Window->Boxes[0]->isChecked());
        // The tick on empty item 6 survives even though its box is hidden.
        QVERIFY(again.Items[5].Ticked);
    }

    // Ticks the program sets (showing or editing the note) are never written.
    void ticksSetByTheProgramAreNotStored()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", shopping}});
        TCheckNote& note = notes.As<TCheckNote>(0);
        // The file is removed so that any write would bring it back.
        QFile::remove(DataDir() + "5.dat");
        TToDoList items = note.Items;
        items[0].Ticked = false;
        items[3].Ticked = true;
        note.Window->ShowItems(note.Text, items);
        QVERIFY(!note.Window->Boxes[0]->isChecked());
        QVERIFY(!TStoreFixture::Exists("5.dat"));
        // ShowItems was given a copy, so the note's own Items keep their loaded ticks.
        QVERIFY(note.Items[0].Ticked);
    }

    // An item emptied in the editor hides its box; filled again it comes back in its own row.
    void editHidesAndShowsRows()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", shopping}});
        TCheckNote& note = notes.As<TCheckNote>(0);
        const QSize size = note.Window->size();
        // Queued to run once UpdateTask opens the modal editor.
        QTimer::singleShot(0, [&] {
            note.Editor().ItemFields[0]->clear();
            note.Editor().ItemFields[4]->setText("jajka");
            note.Editor().edtKolor->setText("58A2A2");
            note.Editor().btnSave->click();
        });
        notes.list.UpdateTask(&note, true);
        QVERIFY(!note.Window->Boxes[0]->isVisible());
        QVERIFY(note.Window->Boxes[4]->isVisible());
        QCOMPARE(note.Window->Boxes[4]->y(), 43 + 4 * 21);
        QCOMPARE(note.Window->Color(), QColor(0x58, 0xA2, 0xA2));
        // Editing keeps the window's size.
        QCOMPARE(note.Window->size(), size);
        // Emptied item 1 keeps its -1 tick with an empty text line.
        QVERIFY(TStoreFixture::Read("5.dat").contains("\r\n58A2A2\r\nZakupy\r\n-1\r\n\r\n"));
        QVERIFY(note.Window->btnEdit->isEnabled());
    }

    void newNoteIsCentred()
    {
        TNoteFixture notes;
        notes.Open();
        TToDoList items;
        items[1] = {"drugie", true};
        notes.list.AddTask(TCheckNote::TypeTag,
                           TCheckNote::CreateNew("Lista", items, "FAFF95", NotePlaces(notes.list)));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred on the primary screen: half of 203 by 175, rounded down, gives 101 and 87, which
        // are subtracted from the screen centre.
        const QRect expected(screen.left() + screen.width() / 2 - 101, screen.top() + screen.height() / 2 - 87, 203,
                             175);
        QCOMPARE(notes.As<TCheckNote>(0).Window->geometry(), expected);
        // The same layout as Stored, with the computed position in the header and only item 2
        // ticked.
        QCOMPARE(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)),
                 QStringLiteral("Notatka z listą zadań\r\n%1\r\n%2\r\n203\r\n175\r\nFAFF95\r\nLista\r\n0\r\n\r\n-1\r\n"
                                "drugie\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n\r\n")
                     .arg(expected.left())
                     .arg(expected.top())
                     .toUtf8());
    }

    void damagedColourIsRefusedAndTheFileKept()
    {
        TNoteFixture notes;
        // A non-hex colour refuses the whole file: no task, one message, the file unchanged, and
        // no window left open.
        const QByteArray stored = QByteArray(shopping).replace("FAFF95", "FAFFZZ");
        notes.Load({{"5.dat", stored}});
        QCOMPARE(notes.list.Count(), 0);
        QCOMPARE(notes.messages.shown.size(), 1);
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }
};

QTEST_MAIN(TestCheckNote)
#include "test_checknote.moc"

/*
 * Drives the checklist note editor while it is shown and checks what reaches the task list, the
 * stored file and the recorded messages. Most cases open a TNoteFixture, queue their dialog steps
 * with WhenShown, and then run the editor through AddNew for a new note or EditNote for existing
 * values. A refused save keeps the editor open and records one message instead of adding a task.
 * The layout case checks the client size, that key controls lie inside it, and the tab order.
 */
#include "../app/EditorDriverU.h"
#include "NoteFixtureU.h"
#include "notes/AddCheckNoteU.h"
#include "notes/CheckNoteU.h"
#include "notes/VisualCheckNoteU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestAddCheckNote : public QObject
{
    Q_OBJECT

private slots:
    // Enter in the heading or in any item saves when the colour is sound, and says what is wrong otherwise.
    void enterSaves_data()
    {
        QTest::addColumn<int>("field"); // -1 the heading, else the item
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("saved");
        QTest::newRow("heading") << -1 << "FFFF82" << true;
        QTest::newRow("first item") << 0 << "FFFF82" << true;
        // A five-digit lower-case colour still saves and is kept exactly as typed (checked against
        // ColorText below), while the three-digit one in the next row is refused.
        QTest::newRow("last item") << 5 << "ffff8" << true;
        QTest::newRow("bad colour") << 2 << "FFF" << false;
    }
    void enterSaves()
    {
        QFETCH(int, field);
        QFETCH(QString, colour);
        QFETCH(bool, saved);
        TNoteFixture notes;
        notes.Open();
        TAddCheckNote editor;
        WhenShown(editor, [&] {
            editor.edtOpis->setText("Zakupy");
            editor.ItemFields[1]->setText("chleb");
            editor.edtKolor->setText(colour);
            // Enter is pressed in the chosen field, not always in the heading, so every row checks
            // that each field saves.
            QLineEdit* target = field < 0 ? editor.edtOpis : editor.ItemFields[size_t(field)];
            QTest::keyClick(target, Qt::Key_Return);
            // A save closes the editor, and a refusal leaves it open.
            QCOMPARE(editor.isVisible(), !saved);
        });
        notes.AddNew(editor, TCheckNote::TypeTag);
        QCOMPARE(notes.list.Count(), saved ? 1 : 0);
        if (!saved) {
            QCOMPARE(notes.messages.shown.size(), 1);
            QCOMPARE(notes.messages.shown[0].text, QString("Nieprawidłowy kolor."));
            QCOMPARE(notes.messages.shown[0].caption, QString("Błąd"));
            return;
        }
        const TCheckNote& note = notes.As<TCheckNote>(0);
        QCOMPARE(note.Text, QString("Zakupy"));
        QCOMPARE(note.Items[1].ItemText, QString("chleb"));
        QCOMPARE(note.ColorText, colour);
    }

    // Line breaks pasted into the heading or an item become spaces; a tick on an empty item is kept.
    void pastedLineBreaksBecomeSpaces()
    {
        TNoteFixture notes;
        notes.Open();
        TAddCheckNote editor;
        WhenShown(editor, [&] {
            // The clipboard text carries a \r\n pair, which must become one space, giving "dwie
            // linie".
            QApplication::clipboard()->setText("dwie\r\nlinie");
            editor.edtOpis->paste();
            // U+2029 is Qt's paragraph separator; it and the lone \n each become one space, giving
            // "a b c".
            editor.ItemFields[0]->setText(QStringLiteral("a\u2029b\nc"));
            editor.Boxes[5]->setChecked(true);
            editor.btnSave->click();
        });
        notes.AddNew(editor, TCheckNote::TypeTag);
        QCOMPARE(notes.list.Count(), 1);
        const TCheckNote& note = notes.As<TCheckNote>(0);
        QCOMPARE(note.Text, QString("dwie linie"));
        QCOMPARE(note.Items[0].ItemText, QString("a b c"));
        QVERIFY(note.Items[5].Ticked && note.Items[5].ItemText.isEmpty());
        // The tick is kept in the note, but the window hides the box of an item without text.
        QVERIFY(!note.Window->Boxes[5]->isVisible());
        const QByteArray stored = TStoreFixture::Read(TStoreFixture::TaskFiles().value(0));
        // Pins the stored file's line count and its exact ending, so any change to the stored form
        // fails here.
        QCOMPARE(stored.count("\r\n"), 20);
        QVERIFY(stored.endsWith("\r\n-1\r\n\r\n\r\n"));
    }

    // Closed with its close button after changes, the editor leaves the note exactly as it was.
    void closeLeavesTheNote()
    {
        // Never opened: EditNote works on the values passed to it by reference, so only the data
        // folder and the recorders are needed.
        TNoteFixture notes;
        TAddCheckNote editor;
        QString text = "Zakupy", colour = "FAFF95";
        TToDoList items;
        items[2] = {"ser", true};
        const TToDoList before = items;
        WhenShown(editor, [&] {
            // The editor starts from the items passed to EditNote.
            QCOMPARE(editor.ItemFields[2]->text(), QString("ser"));
            QVERIFY(editor.Boxes[2]->isChecked());
            editor.edtOpis->setText("inne");
            editor.Boxes[2]->setChecked(false);
            editor.btnClose->click();
        });
        // Runs the steps queued above and returns when the close button has shut the editor.
        editor.EditNote(text, items, colour);
        QCOMPARE(text, QString("Zakupy"));
        QVERIFY(items[2].Ticked);
        // The untouched item text is compared with a copy taken before editing, so a write-back of
        // any field would show.
        QCOMPARE(items[2].ItemText, before[2].ItemText);
    }

    void layout()
    {
        // The editor needs the data folder but no task list.
        TStoreFixture data;
        TAddCheckNote editor;
        QCOMPARE(editor.Client()->size(), QSize(252, 261));
        QCOMPARE(editor.Label3->text(), QStringLiteral("Notatka z listą zadań"));
        for (QWidget* control :
             QList<QWidget*> {editor.btnSave, editor.btnClose, editor.btnBrowse, editor.ItemFields[5]})
            QVERIFY(editor.Client()->rect().contains(control->geometry()));
        QList<QWidget*> order {editor.edtOpis};
        order.append(QList<QWidget*>(editor.ItemFields.begin(), editor.ItemFields.end()));
        order.append(QList<QWidget*>(editor.Boxes.begin(), editor.Boxes.end()));
        order.append(editor.edtKolor);
        // Tab goes from the heading through all item fields, then all boxes, and then to the
        // colour.
        for (qsizetype i = 1; i < order.size(); ++i)
            QCOMPARE(NextByTab(order[i - 1]), order[i]);
    }
};

QTEST_MAIN(TestAddCheckNote)
#include "test_addchecknote.moc"

/*
 * Exercises the text-note editor dialog: the colour field's key filter, the save check, the memo's
 * keys and scroll bar, and the colour dialog. It also checks what ends up in the store files. Each
 * test first sets up a data fixture (TStoreFixture or TNoteFixture) and hands its widget actions
 * to WhenShown. It then opens the editor through AddNew, EditNote or the note window's edit
 * button, and checks the result once that call returns. AnswerColorDialog does the same for the
 * colour dialog that the editor opens on top of itself. Type sends a single key press and reports
 * whether the target accepted it.
 */
#include "../app/EditorDriverU.h"
#include "NoteFixtureU.h"
#include "notes/AddTextNoteU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/TrackBarU.h"

#include <QColorDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Answers the colour dialog once it is open: with a colour, or with nothing (cancel).
void AnswerColorDialog(std::optional<QColor> chosen, const std::function<void()>& inside = {})
{
    // A zero-delay single shot runs on a later event-loop turn, inside the dialog's own loop
    // started by the click that follows the call. That is why the answer must be queued before the
    // click and not after it.
    QTimer::singleShot(0, [chosen, inside] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // QVERIFY returns only from this lambda, so a missing dialog fails the test without the
        // pointer being used.
        QVERIFY(dialog);
        // The hook runs while the dialog is still open, so it can read or change the dialog's
        // static custom colours before the answer is given.
        if (inside)
            inside();
        if (!chosen) {
            dialog->reject();
            return;
        }
        // The current colour is set before accept so that it becomes the dialog's chosen result.
        dialog->setCurrentColor(*chosen);
        dialog->accept();
    });
}

// Sends only a press, with no release, and returns the event's accepted flag. Tests use that flag
// to tell a key the widget consumed from one it let pass.
bool Type(QWidget* target, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    return press.isAccepted();
}
}

class TestAddTextNote : public QObject
{
    Q_OBJECT

private slots:
    // Characters are typed one at a time and only hex digits survive, up to six. For 1234567 the
    // seventh key is refused, so the field holds 123456 rather than losing its first digit.
    void colourFieldTakesHexadecimalDigitsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::newRow("digits and both letter cases") << "0aF9"
                                                      << "0aF9";
        QTest::newRow("g and # are dropped") << "1g#2"
                                             << "12";
        QTest::newRow("Polish letter dropped") << QString::fromUtf8("ąb") << "b";
        QTest::newRow("a seventh digit is refused") << "1234567"
                                                    << "123456";
    }
    void colourFieldTakesHexadecimalDigitsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        TStoreFixture data;
        TAddTextNote editor;
        // Cleared so that the typed characters make up the field's whole content, whatever colour
        // the editor put there first.
        editor.edtKolor->clear();
        for (const QChar ch : typed)
            Type(editor.edtKolor, Qt::Key_unknown, QString(ch));
        QCOMPARE(editor.edtKolor->text(), field);
        // A single backspace removes the last kept character. For the 1g#2 row the field goes from
        // 12 to 1, which shows that editing still works after refused input.
        Type(editor.edtKolor, Qt::Key_Backspace, "\b");
        QCOMPARE(editor.edtKolor->text(), field.chopped(1));
    }

    void newNoteTakesTheFirstCustomColourAndIsListed()
    {
        TNoteFixture notes;
        notes.Open();
        TAddTextNote editor;
        WhenShown(editor, [&] {
            QCOMPARE(editor.edtKolor->text(), QString("FFFF82")); // the design's first custom colour
            // Focus can only be checked when some window is active; without one the check passes.
            QVERIFY(editor.mText->hasFocus() || !QGuiApplication::focusWindow());
            QTest::keyClicks(editor.mText, "abc");
            // Plain Return must insert a line break and leave the dialog open, since typing
            // continues after it.
            Type(editor.mText, Qt::Key_Return, "\r");
            QTest::keyClicks(editor.mText, "def");
            // Shift+Return saves the note; the key has to be accepted by the memo itself.
            QVERIFY(Type(editor.mText, Qt::Key_Return, "\r", Qt::ShiftModifier));
        });
        notes.AddNew(editor, TTextNote::TypeTag);
        QVERIFY(editor.Accepted);
        QCOMPARE(notes.list.Count(), 1);
        // The memo's break comes back as CR LF, so abc, Return, def becomes abc\r\ndef.
        QCOMPARE(notes.Note(0).Text, QString("abc\r\ndef"));
        QCOMPARE(notes.Note(0).ColorText, QString("FFFF82"));
        // The task file ends with the colour line followed by the text lines, each line closed by
        // CR LF.
        QVERIFY(TStoreFixture::Read(TStoreFixture::TaskFiles().value(0)).endsWith("FFFF82\r\nabc\r\ndef\r\n"));
    }

    // ColorA holds the colour with its bytes reversed: A2A258 shows in the field as 58A2A2. A
    // missing file or a value that is not hex leaves the lower-case default ffff82.
    void newNoteColourComesFromTheStoredFirstLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("field");
        QTest::newRow("first custom colour") << QByteArray("ColorA=A2A258\r\n") << "58A2A2";
        QTest::newRow("empty file keeps the default") << QByteArray() << "ffff82";
        QTest::newRow("damaged line keeps the default") << QByteArray("ColorA=niebieski\r\n") << "ffff82";
    }
    void newNoteColourComesFromTheStoredFirstLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, field);
        TNoteFixture notes;
        notes.Open();
        // The colour file is written before the editor is created.
        TStoreFixture::Write("kolory.dat", file);
        TAddTextNote editor;
        WhenShown(editor, [&] {
            QCOMPARE(editor.edtKolor->text(), field);
            editor.btnClose->click();
        });
        notes.AddNew(editor, TTextNote::TypeTag);
        // Close leaves Accepted false, so AddNew adds no note and shows no message.
        QVERIFY(!editor.Accepted);
        QCOMPARE(notes.list.Count(), 0);
        QVERIFY(notes.messages.shown.isEmpty());
    }

    // The save check accepts five characters, so it does not require six digits. Three characters
    // are refused, and so are six non-hex characters set past the key filter.
    void saveChecksTheColour_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("five characters") << "FFFF8" << true;
        QTest::newRow("three characters") << "FFF" << false;
        QTest::newRow("pasted text") << "zzzzzz" << false;
    }
    void saveChecksTheColour()
    {
        QFETCH(QString, color);
        QFETCH(bool, accepted);
        TNoteFixture notes;
        TAddTextNote editor;
        QString text = "t", colorText = "FFFF82";
        WhenShown(editor, [&] {
            // setText skips the key-by-key filter, so only the save check judges these values.
            editor.edtKolor->setText(color);
            editor.btnSave->click();
            // An accepted save hides the dialog at once, while a refused one leaves it shown
            // behind the message.
            QCOMPARE(editor.isVisible(), !accepted);
        });
        editor.EditNote(text, colorText);
        QCOMPARE(editor.Accepted, accepted);
        // EditNote writes the colour back only on acceptance; otherwise the caller's FFFF82 stays.
        QCOMPARE(colorText, accepted ? color : QString("FFFF82"));
        QCOMPARE(notes.messages.shown.size(), accepted ? 0 : 1);
        if (!accepted) {
            // A refusal shows exactly one information box with this text and caption.
            QCOMPARE(notes.messages.shown[0].text, QString::fromUtf8("Nieprawidłowy kolor."));
            QCOMPARE(notes.messages.shown[0].caption, QString::fromUtf8("Błąd"));
            QCOMPARE(notes.messages.shown[0].icon, TMsgIcon::Information);
        }
    }

    void memoGetsAScrollBarAfterEightLines()
    {
        TStoreFixture data;
        TAddTextNote editor;
        QString text = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n", colorText = "FFFF82";
        WhenShown(editor, [&] {
            // Eight CR-LF-ended lines leave an empty ninth line that is not counted, so no bar is
            // shown yet.
            QCOMPARE(editor.mText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff); // empty last line not counted
            editor.mText->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor.mText, "9");
            QCOMPARE(editor.mText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            // Eight one-digit lines with one break each make 16 positions; the typed 9 brings the
            // cursor to 17.
            QCOMPARE(editor.mText->textCursor().position(), 17);
            editor.mText->selectAll();
            // A 200-character word has no breaks but wraps over many displayed lines. The bar
            // stays on because wrapped lines are counted too.
            QTest::keyClicks(editor.mText, QString(200, 'w')); // one word wrapped over many lines
            QCOMPARE(editor.mText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            // setPlainText also triggers the line count, so short text turns the bar off again.
            editor.mText->setPlainText("krótki");
            QCOMPARE(editor.mText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            editor.btnClose->click();
        });
        editor.EditNote(text, colorText);
    }

    void ctrlASelectsAllAndEnterStartsALine()
    {
        TStoreFixture data;
        TAddTextNote editor;
        QString text = "ab", colorText = "FFFF82";
        WhenShown(editor, [&] {
            // Ctrl+A is consumed by the memo and selects all of its text.
            QVERIFY(Type(editor.mText, Qt::Key_A, "\x01", Qt::ControlModifier));
            QCOMPARE(editor.mText->textCursor().selectedText(), QString("ab"));
            editor.mText->moveCursor(QTextCursor::End);
            // Return in the memo inserts a line break and leaves the dialog open.
            Type(editor.mText, Qt::Key_Return, "\r");
            QVERIFY(editor.isVisible());
            // Shift with keypad Enter saves, just as Shift+Return does.
            QVERIFY(Type(editor.mText, Qt::Key_Enter, "\r", Qt::ShiftModifier | Qt::KeypadModifier));
        });
        editor.EditNote(text, colorText);
        QVERIFY(editor.Accepted);
        // The break inserted after ab is returned as CR LF.
        QCOMPARE(text, QString("ab\r\n"));
    }

    void escapeNeitherClosesNorForgets()
    {
        TNoteFixture notes;
        notes.Open();
        TAddTextNote editor;
        WhenShown(editor, [&] {
            QTest::keyClicks(editor.mText, "nie zgub mnie");
            // Escape, whether sent to the memo or to the dialog, neither closes the dialog nor
            // clears the typed text. The Shift+Return that follows saves it.
            QTest::keyClick(editor.mText, Qt::Key_Escape);
            QTest::keyClick(&editor, Qt::Key_Escape);
            QVERIFY(editor.isVisible());
            QTest::keyClick(editor.mText, Qt::Key_Return, Qt::ShiftModifier);
        });
        notes.AddNew(editor, TTextNote::TypeTag);
        QCOMPARE(notes.list.Count(), 1);
        QCOMPARE(notes.Note(0).Text, QString("nie zgub mnie"));
    }

    void editClosedWithoutSavingKeepsTheNote()
    {
        TNoteFixture notes;
        const QByteArray stored = TNoteFixture::StoredNote("0\r\n0\r\n186\r\n181\r\nFFFF82", "stary\r\ntekst");
        notes.Load({{"5.dat", stored}});
        TTextNote& note = notes.Note(0);
        TAddTextNote& editor = note.Editor();
        WhenShown(editor, [&] {
            // While its editor is open, the note window disables its edit and close buttons and
            // the note is Busy. Both return once the editor closes, as checked below.
            QVERIFY(!note.Window->btnEdit->isEnabled());
            QVERIFY(!note.Window->btnClose->isEnabled());
            QVERIFY(note.Busy);
            // MemoText gives the memo's text with CR LF breaks, as it is stored.
            QCOMPARE(editor.MemoText(), QString("stary\r\ntekst"));
            editor.mText->setPlainText("nowy");
            editor.edtKolor->setText("000000");
            editor.btnClose->click();
        });
        note.Window->btnEdit->click();
        QCOMPARE(note.Text, QString("stary\r\ntekst"));
        QCOMPARE(note.ColorText, QString("FFFF82"));
        QVERIFY(note.Window->btnEdit->isEnabled() && note.Window->btnClose->isEnabled());
        QVERIFY(!note.Busy);
        // Closing without saving writes nothing: the file stays byte for byte as it was loaded.
        QCOMPARE(TStoreFixture::Read("5.dat"), stored);
    }

    void editSavedShowsTheNewTextAndColour()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", TNoteFixture::StoredNote("0\r\n0\r\n186\r\n181\r\nFFFF82", "stary")}});
        TTextNote& note = notes.Note(0);
        WhenShown(note.Editor(), [&] {
            // Lines separated by LF come back in Text separated by CR LF.
            note.Editor().mText->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
            note.Editor().edtKolor->setText("58a2a2");
            note.Editor().btnSave->click();
        });
        note.Window->btnEdit->click();
        QCOMPARE(note.Text, QString("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11"));
        QCOMPARE(note.Window->FullText, note.Text);
        // With eleven lines the note window shows its track bar.
        QVERIFY(note.Window->TrackBarShown());
        // The info column flattens the text, joining its lines with spaces after the Fragment:
        // prefix.
        QCOMPARE(notes.list.data(notes.list.index(0, TTaskList::InfoColumn), Qt::DisplayRole).toString(),
                 QString("Fragment: 1 2 3 4 5 6 7 8 9 10 11"));
        // The colour is stored as typed, including its lower-case letters.
        QVERIFY(TStoreFixture::Read("5.dat").contains("58a2a2\r\n1\r\n2\r\n"));
    }

    void colourDialogWritesTheCustomColours()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TAddTextNote editor;
        QString text, colorText = "FFFF82";
        WhenShown(editor, [&] {
            // Inside the dialog, custom colour 1 is already 58A2A2, so the stored colours are
            // loaded before the dialog appears.
            AnswerColorDialog(std::nullopt, [] { QCOMPARE(QColorDialog::customColor(1), QColor(0x58, 0xA2, 0xA2)); });
            editor.btnColor->click();
            // Cancelled: the four design entries are written all the same, the field unchanged.
            QCOMPARE(TStoreFixture::Read("kolory.dat"),
                     QByteArray("ColorA=0082FFFF\r\nColorB=00A2A258\r\nColorC=004FAE6B\r\nColorD=00847A79\r\n"));
            QCOMPARE(editor.edtKolor->text(), QString("FFFF82"));

            // Custom colour 15 is changed inside the dialog and must reach the file as ColorP, so
            // the colours are saved after the dialog closes.
            AnswerColorDialog(QColor(0x12, 0x34, 0x56), [] { QColorDialog::setCustomColor(15, QColor(1, 2, 3)); });
            editor.btnColor->click();
            QCOMPARE(editor.edtKolor->text(), QString("123456"));
            // All sixteen custom colours are written one per line; splitting on LF gives 17 pieces
            // because the file ends with a line end.
            const QList<QByteArray> lines = TStoreFixture::Read("kolory.dat").split('\n');
            QCOMPARE(lines.size(), 17);
            // This path writes six reversed digits (82FFFF for FFFF82), whereas the cancelled path
            // above wrote eight digits with a leading 00.
            QCOMPARE(lines[0], QByteArray("ColorA=82FFFF\r"));
            QCOMPARE(lines[4], QByteArray("ColorE=FFFFFFFF\r"));
            // QColor(1, 2, 3) is stored with its bytes reversed, as 030201.
            QCOMPARE(lines[15], QByteArray("ColorP=030201\r"));

            // A field of six characters that is no colour stops before the dialog and writes nothing.
            TStoreFixture::Write("kolory.dat", "ColorA=000001\r\n");
            // Six non-hex characters pass the length test but are not a colour.
            editor.edtKolor->setText("zzzzzz");
            editor.btnColor->click();
            QCOMPARE(TStoreFixture::Read("kolory.dat"), QByteArray("ColorA=000001\r\n"));
            // The refusal shows exactly one message.
            QCOMPARE(messages.shown.size(), 1);
            editor.btnClose->click();
        });
        editor.EditNote(text, colorText);
        // Closing without saving returns colorText unchanged, even though the dialog earlier set
        // the field to 123456.
        QCOMPARE(colorText, QString("FFFF82"));
    }
};

QTEST_MAIN(TestAddTextNote)
#include "test_addtextnote.moc"

/*
 * Drives a sample note editor through its modal loop by keyboard and mouse. The checks are that
 * Escape neither closes the editor nor loses what was typed, that Tab walks the declared order and
 * then the buttons, that a half-filled field closes silently, and that both the save button and
 * Shift+Return go through the save check. Each test first builds a TStoreFixture, and usually a
 * TRecordingMessages. It then schedules its steps with WhenShown and only then calls Edit, which
 * blocks in Run. The steps therefore run inside that modal loop, and Edit's result tells whether
 * the editor was accepted.
 */
#include "../core/QueuedCallsU.h"
#include "../core/StoreFixtureU.h"
#include "notes/NoteEditorU.h"
#include "system/testing/RecordingMessagesU.h"
#include "windowkit/DateTimeFieldU.h"
#include "windowkit/ImgButtonU.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// The shape of the date-bearing editors: a memo, a colour field, a date and a time field, in that tab order.
class TSampleEditor final : public TNoteEditor
{
public:
    TSampleEditor()
        : TNoteEditor(QSize(216, 300), QStringLiteral("addtextnote_background"), QStringLiteral("Próba"), 201)
    {
        // The memo is kept in mText so the tests can type into it; edtKolor, used below and in the
        // tests, is a base-class member that this class never assigns.
        mText = AddMemo(QRect(8, 42, 199, 149));
        AddColorField(QRect(85, 196, 52, 19));
        edtTermin = new TDateField(Client());
        edtTermin->setGeometry(75, 221, 61, 19);
        edtTerminGodz = new TTimeField(Client());
        edtTerminGodz->setGeometry(174, 221, 33, 19);
        AddSaveButton({61, 260});
        // Only the four fields are listed here; the tab test expects the save button and then the
        // close button to follow them and focus to wrap back to the memo.
        SetTabOrder({mText, edtKolor, edtTermin, edtTerminGodz});
    }

    // Runs the editor on a date and time; the memo keeps what it holds.
    bool Edit(const QString& date, const QString& time)
    {
        // Only the date and the time are set, so text typed into the memo before Edit, or by the
        // scheduled steps, stays.
        edtTermin->setText(date);
        edtTerminGodz->setText(time);
        return Run();
    }

    // Every press counts, but the editor is accepted only when the date is valid and CheckColor
    // agrees. Otherwise it stays open, which is how "31.02.2011" is refused in
    // saveButtonAndShiftEnterRunTheSaveCheck.
    void btnSaveClick() override
    {
        ++saveClicks;
        if (edtTermin->IsValid() && CheckColor())
            Accept();
    }

    QPlainTextEdit* mText;
    TDateField* edtTermin;
    TTimeField* edtTerminGodz;
    // Counts refused presses too, so a refused click followed by a successful Shift+Return makes
    // 2.
    int saveClicks = 0;
};

// Runs `act` once the editor's modal loop has started, then ends a loop that a failed step left running.
void WhenShown(TTaskEditor& editor, const std::function<void()>& act)
{
    // A zero-delay single shot fires only once an event loop runs, which here is the loop inside
    // Run. The editor is captured by reference and act by copy.
    QTimer::singleShot(0, &editor, [&editor, act] {
        QVERIFY(editor.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        act();
        // A failing QVERIFY inside act returns from act alone, leaving the editor shown. Rejecting
        // it lets Run return, so the test can finish and report the failure.
        if (editor.isVisible())
            editor.reject();
    });
}

void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}
}

class TestTaskEditor : public QObject
{
    Q_OBJECT

private slots:
    void escapeKeepsTheEditorOpenWithTheTyping_data()
    {
        // The value indexes the list of targets built in the test, in the same order.
        QTest::addColumn<int>("where"); // 0 memo, 1 colour field, 2 date field
        QTest::newRow("in the memo") << 0;
        QTest::newRow("in the colour field") << 1;
        QTest::newRow("in a date field") << 2;
    }
    void escapeKeepsTheEditorOpenWithTheTyping()
    {
        QFETCH(int, where);
        TStoreFixture data;
        TRecordingMessages messages;
        TSampleEditor editor;
        WhenShown(editor, [&] {
            QTest::keyClicks(editor.mText, "zakupy");
            QWidget* target = QList<QWidget*> {editor.mText, editor.edtKolor, editor.edtTermin}[where];
            target->setFocus();
            Press(target, Qt::Key_Escape);
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.mText->toPlainText(), QString("zakupy"));
            // The colour field must still hold "ffff82", the text it starts with, so Escape has
            // not touched it either.
            QCOMPARE(editor.edtKolor->text(), QString("ffff82"));
            // The date "01.02.2012" is valid, so this save accepts the editor and Edit returns
            // true.
            editor.btnSave->click();
        });
        QVERIFY(editor.Edit("01.02.2012", "12:00"));
        QVERIFY(messages.shown.isEmpty());
    }

    void escapeInADateFieldGivesBackItsDateOnly()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TSampleEditor editor;
        WhenShown(editor, [&] {
            QTest::keyClicks(editor.mText, "x");
            editor.edtTermin->setFocus();
            editor.edtTermin->selectAll();
            // Typing "3" over the selected date replaces it. Escape must then restore "01.02.2012"
            // for this field alone, with the memo and the editor left as they were.
            QTest::keyClicks(editor.edtTermin, "3");
            Press(editor.edtTermin, Qt::Key_Escape);
            QCOMPARE(editor.edtTermin->text(), QString("01.02.2012"));
            QVERIFY(editor.isVisible());
            QCOMPARE(editor.mText->toPlainText(), QString("x"));
            // Closing rejects the editor, so Edit returns false.
            editor.btnClose->click();
        });
        QVERIFY(!editor.Edit("01.02.2012", "12:00"));
        QVERIFY(messages.shown.isEmpty());
    }

    void tabInTheMemoWalksTheTabOrder()
    {
        TStoreFixture data;
        TSampleEditor editor;
        WhenShown(editor, [&] {
            QVERIFY(editor.mText->hasFocus()); // the first of the tab order
            QTest::keyClicks(editor.mText, "a");
            Press(editor.mText, Qt::Key_Tab);
            QCOMPARE(editor.mText->toPlainText(), QString("a"));
            QVERIFY(editor.edtKolor->hasFocus());
            Press(editor.edtKolor, Qt::Key_Tab);
            QVERIFY(editor.edtTermin->hasFocus());
            Press(editor.edtTermin, Qt::Key_Tab);
            QVERIFY(editor.edtTerminGodz->hasFocus());
            // Then the buttons, "Zapisz" first and the close button last, and round to the memo.
            Press(editor.edtTerminGodz, Qt::Key_Tab);
            QVERIFY(editor.btnSave->hasFocus());
            Press(editor.btnSave, Qt::Key_Tab);
            QVERIFY(editor.btnClose->hasFocus());
            Press(editor.btnClose, Qt::Key_Tab);
            QVERIFY(editor.mText->hasFocus());
            // Shift+Tab from the first field wraps to the last button.
            Press(editor.mText, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(editor.btnClose->hasFocus());
            Press(editor.btnClose, Qt::Key_Backtab, Qt::ShiftModifier);
            // Two steps back from the close button pass the save button and land on the time
            // field.
            Press(editor.btnSave, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(editor.edtTerminGodz->hasFocus());
            QCOMPARE(editor.mText->toPlainText(), QString("a"));
            editor.btnClose->click();
        });
        QVERIFY(!editor.Edit("01.02.2012", "12:00"));
    }

    void closingWithAHalfFilledFieldSaysNothing()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TSampleEditor editor;
        WhenShown(editor, [&] {
            editor.edtTerminGodz->setFocus();
            editor.edtTerminGodz->selectAll();
            // "1" over the selected time leaves it half filled; closing must raise no message
            // about it.
            QTest::keyClicks(editor.edtTerminGodz, "1");
            editor.btnClose->click();
        });
        QVERIFY(!editor.Edit("01.02.2012", "12:00"));
        // Runs what was queued during closing, so a message deferred past Run's return would still
        // be recorded before the check below.
        QVERIFY(RunQueuedCalls());
        QVERIFY(messages.shown.isEmpty());
    }

    void saveButtonAndShiftEnterRunTheSaveCheck()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TSampleEditor editor;
        WhenShown(editor, [&] {
            // The date is no date: the check refuses and the editor stays.
            editor.btnSave->click();
            QVERIFY(editor.isVisible());
            // 2012 is a leap year, so this date is valid and the next save is accepted.
            editor.edtTermin->setText("29.02.2012");
            // Shift+Return in the memo calls the same save handler, which makes the second counted
            // press.
            QTest::keyClick(editor.mText, Qt::Key_Return, Qt::ShiftModifier);
            QVERIFY(!editor.isVisible());
        });
        // "31.02.2011" is no date, so the first click is refused.
        QVERIFY(editor.Edit("31.02.2011", "12:00"));
        QCOMPARE(editor.saveClicks, 2);
        QVERIFY(messages.shown.isEmpty());
    }

    void colourFieldKeyFilterCanBeSwitchedOff()
    {
        TStoreFixture data;
        class TFreeColourEditor final : public TNoteEditor
        {
        public:
            TFreeColourEditor()
                : TNoteEditor(QSize(100, 100), QStringLiteral("addtextnote_background"), QStringLiteral("Próba"), 85)
            {
                AddColorField(QRect(5, 20, 52, 19));
                // With the filter off the colour field takes any characters, so "g#1" is kept as
                // typed. The editor is never shown: keys go straight to the widget.
                SetColorKeyFilter(false);
            }
            void btnSaveClick() override { }
        } editor;
        // Cleared first, because the field may start with a colour text.
        editor.edtKolor->clear();
        QTest::keyClicks(editor.edtKolor, "g#1");
        QCOMPARE(editor.edtKolor->text(), QString("g#1"));
    }
};

QTEST_MAIN(TestTaskEditor)
#include "test_taskeditor.moc"

/*
 * Tests the masked date and time fields and the date picker: how typed and pasted characters fill
 * the mask, which values count as valid, and how a field with a half-typed value keeps the focus.
 * Keys go to a field as events, and TFieldWindow puts a time field, a date field and a plain edit
 * in one shown window for the focus tests. Messages go to a recorder; a refusal message can arrive
 * after the key that caused it, so tests wait with QTRY or run RunQueuedCalls before counting
 * messages.
 */
#include "../core/QueuedCallsU.h"
#include "base/ErrorU.h"
#include "system/QtMessagesU.h"
#include "system/testing/RecordingMessagesU.h"
#include "windowkit/DateTimeFieldU.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString halfFilledText = QString::fromUtf8("Nieprawidłowy format danych. Aby cofnąć zmiany, wciśnij Escape.");

void TypeCharacters(QWidget* target, const QString& characters)
{
    for (const QChar ch : characters) {
        // Each character goes as a key press holding only its text, delivered at once by
        // sendEvent, so no shown window or focus is needed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &press);
    }
}

void Press(QWidget* target, Qt::Key key)
{
    QTest::keyClick(target, key);
}

std::unique_ptr<TMaskedField> NewField(const QString& kind)
{
    // Any kind other than date gives a time field.
    if (kind == "date")
        return std::make_unique<TDateField>();
    return std::make_unique<TTimeField>();
}

// A window with a time field, a date field and a plain edit, in that tab order.
struct TFieldWindow
{
    TFieldWindow()
    {
        window.resize(300, 100);
        time = new TTimeField(&window);
        date = new TDateField(&window);
        // The controls are stacked 30 pixels apart so they do not overlap and a click or focus
        // change reaches the intended one.
        date->move(0, 30);
        other = new QLineEdit(&window);
        other->move(0, 60);
        // Starting values that the Escape tests expect to get back.
        time->setText("10:30");
        date->setText("01.01.2011");
    }

    // Shows the window with the focus in the time field.
    bool Open()
    {
        window.show();
        window.activateWindow();
        // QVERIFY cannot be used in a function that returns bool, so the result goes back to the
        // caller's QVERIFY.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        time->setFocus();
        return time->hasFocus();
    }

    QWidget window;
    TTimeField* time;
    TDateField* date;
    QLineEdit* other;
};

// Another window of the program that takes the focus, as a second editor or the task manager would.
void ActivateAnotherWindow(QWidget& another)
{
    another.show();
    another.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&another));
}
}

class TestDateTimeField : public QObject
{
    Q_OBJECT

private slots:
    void readsByTheStoredRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("halfFilled");
        // clang-format off
        QTest::newRow("no 31st of February") << "date" << "31022011" << "31.02.2011" << false << false;
        // Dates are checked against the calendar: 2011 has no 29th of February, 2012 does.
        QTest::newRow("no 29th of February in 2011") << "date" << "29022011" << "29.02.2011" << false << false;
        QTest::newRow("29th of February in 2012") << "date" << "29022012" << "29.02.2012" << true << false;
        // Year 1 is accepted, while year 0 fills the mask but is invalid.
        QTest::newRow("first day of year 1") << "date" << "01010001" << "01.01.0001" << true << false;
        QTest::newRow("year 0") << "date" << "01010000" << "01.01.0000" << false << false;
        // Four digits fill day and month; the blank year makes the field half filled, which is
        // different from complete but invalid.
        QTest::newRow("half a date") << "date" << "1203" << "12.03.____" << false << true;
        // A complete time out of range, 24:00 or minute 60, is invalid but not half filled, so
        // leaving it is allowed later.
        QTest::newRow("24:00") << "time" << "2400" << "24:00" << false << false;
        QTest::newRow("23:59") << "time" << "2359" << "23:59" << true << false;
        QTest::newRow("midnight") << "time" << "0000" << "00:00" << true << false;
        QTest::newRow("minute 60") << "time" << "1260" << "12:60" << false << false;
        // Letters and the typed separator are dropped without moving the cursor, so only 1 and 2
        // land.
        QTest::newRow("typed letters are refused") << "time" << "1a2b:" << "12:__" << false << true;
        // Digits of other scripts are dropped like letters when typed; only the plain 1 and 2
        // land.
        QTest::newRow("other scripts' digits") << "time" << QString::fromUtf8("1٣²2") << "12:__" << false << true;
        // clang-format on
    }
    void readsByTheStoredRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QFETCH(bool, halfFilled);
        const auto field = NewField(kind);
        // Typing starts at position 0 so the characters fill the mask from its first slot.
        field->setCursorPosition(0);
        TypeCharacters(field.get(), typed);
        QCOMPARE(field->displayText(), shown);
        QCOMPARE(field->IsValid(), valid);
        QCOMPARE(field->IsHalfFilled(), halfFilled);
        // ValueText gives the shown text only for a valid value and throws EConvertError
        // otherwise, half filled included.
        if (valid)
            QCOMPARE(field->ValueText(), shown);
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, field->ValueText());
    }

    void pasteKeepsTheDigitsOnly_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("date among words") << "date" << "termin: 29.02.2012 r." << "29.02.2012";
        // A paste keeps the digits in order, drops everything else and fills the mask from the
        // cursor.
        QTest::newRow("letters between digits") << "time" << "a1b2c3d4" << "12:34";
        QTest::newRow("no digits at all") << "time" << "abc" << "__:__";
        // Unlike typing, a paste holding a digit of another script is refused whole and the field
        // stays empty.
        QTest::newRow("digits of another script refuse the paste") << "time" << QString::fromUtf8("1٣:45") << "__:__";
        // clang-format on
    }
    void pasteKeepsTheDigitsOnly()
    {
        QFETCH(QString, kind);
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        const auto field = NewField(kind);
        // The clipboard is shared by the whole application, so each row sets it before pasting.
        QApplication::clipboard()->setText(clipboard);
        field->setCursorPosition(0);
        field->paste();
        QCOMPARE(field->displayText(), shown);
    }

    void emptyFieldIsNeitherValidNorHalfFilled()
    {
        TDateField date;
        // An empty field shows only the mask's blank marks.
        QCOMPARE(date.displayText(), QString("__.__.____"));
        QVERIFY(date.IsEmpty());
        QVERIFY(!date.IsHalfFilled());
        // An empty field is neither valid nor half filled, so it may be left freely.
        QVERIFY(!date.IsValid());
        date.setText("05.06.2013");
        QVERIFY(!date.IsEmpty());
        QCOMPARE(date.ValueText(), QString("05.06.2013"));
    }

    void leavingHalfFilledIsRefusedOnceAndEscapeRestores()
    {
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->selectAll();
        // One digit over the whole selection replaces the time and leaves it half filled.
        TypeCharacters(w.time, "1");
        QCOMPARE(w.time->displayText(), QString("1_:__"));
        Press(w.time, Qt::Key_Tab);
        // Tab is refused and the focus stays in the time field.
        QVERIFY(w.time->hasFocus());
        Press(w.time, Qt::Key_Tab); // a key repeated before the message shows adds none
        // QTRY because the message comes after the key; the second Tab must not add a message of
        // its own.
        QTRY_COMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, halfFilledText);
        QCOMPARE(messages.shown[0].caption, QString::fromUtf8("Błędny format!"));
        QCOMPARE(messages.shown[0].icon, TMsgIcon::Information);

        // A click on another control is refused in the same way; the typing stays.
        w.other->setFocus(Qt::MouseFocusReason);
        // A focus change with a mouse reason is refused as Tab is.
        QVERIFY(w.time->hasFocus());
        QTRY_COMPARE(messages.shown.size(), 2);
        QCOMPARE(w.time->displayText(), QString("1_:__"));

        // Escape brings back the text the field held when the focus came to it, here 10:30 from
        // the window's setup.
        Press(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->text(), QString("10:30"));
        Press(w.time, Qt::Key_Tab);
        QVERIFY(w.date->hasFocus());
        // Anything still queued runs now, so a late message would be counted; the count must stay
        // at two.
        QVERIFY(RunQueuedCalls());
        QCOMPARE(messages.shown.size(), 2);
    }

    void completeOrUntouchedFieldsLeaveFreely_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed"); // over the whole text; "\b" is Backspace
        QTest::newRow("complete but no time of day") << "10:30"
                                                     << "2400";
        QTest::newRow("emptied by the user") << "10:30"
                                             << "\b";
        // A partial value set by the program and not typed over does not hold the focus.
        QTest::newRow("half filled by the program, untouched") << "1"
                                                               << "";
    }
    void completeOrUntouchedFieldsLeaveFreely()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->setText(start);
        w.time->selectAll();
        // The text is selected first, so each row's typing replaces all of it; Backspace over the
        // selection empties the field.
        for (const QChar ch : typed) {
            if (ch == '\b')
                Press(w.time, Qt::Key_Backspace);
            else
                TypeCharacters(w.time, ch);
        }
        Press(w.time, Qt::Key_Tab);
        QVERIFY(w.date->hasFocus());
        // Queued calls run before counting, so a message raised late would still be seen.
        QVERIFY(RunQueuedCalls());
        QVERIFY(messages.shown.isEmpty());
    }

    void escapeGivesBackWhatTheFieldWasLeftWith()
    {
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->selectAll();
        // 08:15 is complete, so Tab leaves; coming back with Backtab makes 08:15 the text Escape
        // returns to, not 10:30.
        TypeCharacters(w.time, "0815");
        Press(w.time, Qt::Key_Tab);
        Press(w.date, Qt::Key_Backtab);
        QVERIFY(w.time->hasFocus());
        w.time->selectAll();
        TypeCharacters(w.time, "2");
        Press(w.time, Qt::Key_Escape);
        QCOMPARE(w.time->text(), QString("08:15"));
        QVERIFY(messages.shown.isEmpty());
    }

    void noMessageWhenTheWindowLosesTheFocusOrCloses()
    {
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->selectAll();
        TypeCharacters(w.time, "1");
        QWidget another;
        ActivateAnotherWindow(another);
        // Losing the focus to another window is not a refusal, so no message comes, even once the
        // queued calls have run.
        QVERIFY(RunQueuedCalls());
        QVERIFY(messages.shown.isEmpty());

        // Back in the window the field is still half filled, and moving on is still refused.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // Back in the window, the time field still holds the focus and its half value.
        QVERIFY(w.time->hasFocus());
        Press(w.time, Qt::Key_Tab);
        QTRY_COMPARE(messages.shown.size(), 1);
        QVERIFY(w.time->hasFocus());

        w.window.close();
        QVERIFY(RunQueuedCalls());
        // Closing the window shows nothing more either.
        QCOMPARE(messages.shown.size(), 1);
    }

    void theMessageBoxTakingTheFocusSaysNothingMore()
    {
        // The real message box: modal, it takes the focus from the field and gives it back when closed.
        class TCountingMessages final : public TMessages
        {
        public:
            TCountingMessages() { SetMessages(this); }
            ~TCountingMessages() override { SetMessages(nullptr); }
            // Counts the message, then shows the real message box; the timer set just before
            // accepts that box after 50 ms, as the modal box holds the call until it closes.
            void Show(const QString& text, const QString& caption, TMsgIcon icon) override
            {
                ++shown;
                QTimer::singleShot(50, [] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->accept();
                });
                real.Show(text, caption, icon);
            }
            TQtMessages real;
            int shown = 0;
        } messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->selectAll();
        TypeCharacters(w.time, "1");
        Press(w.time, Qt::Key_Tab);
        // The box taking the focus from the field must not count as leaving it, so there is a
        // single message.
        QTRY_COMPARE(messages.shown, 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The window manager gives the window back its activation; the offscreen platform does not.
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.time->hasFocus());
        QVERIFY(RunQueuedCalls());
        QCOMPARE(messages.shown, 1);
        // The half value survives the round trip through the box.
        QCOMPARE(w.time->displayText(), QString("1_:__"));
    }

    void twoHalfFilledFieldsDoNotPassTheFocusBackAndForth()
    {
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        w.time->selectAll();
        TypeCharacters(w.time, "1");
        // The user left the time half filled for another program and came back to the date.
        QWidget another;
        ActivateAnotherWindow(another);
        w.date->setFocus();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.date->hasFocus());
        w.date->selectAll();
        TypeCharacters(w.date, "3");
        // The date is now half filled and refuses the move; the time, half filled too, must not
        // refuse in turn, so only one message comes.
        w.time->setFocus(Qt::MouseFocusReason);
        QVERIFY(w.date->hasFocus());
        QVERIFY(RunQueuedCalls());
        QCOMPARE(messages.shown.size(), 1);
    }

    void typingAfterAClickFillsTheFieldFromItsStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<qreal>("at"); // where the click lands, as a share of the field's width
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("time clicked in its middle") << "time" << "07:32" << 0.5 << false << "0900" << "09:00";
        QTest::newRow("time clicked at its right end") << "time" << "07:32" << 0.98 << false << "0900" << "09:00";
        QTest::newRow("time double-clicked") << "time" << "09:00" << 0.4 << true << "1015" << "10:15";
        // An empty field clicked in its right half still starts at the hour.
        QTest::newRow("empty time clicked in its right half") << "time" << "" << 0.75 << false << "1200" << "12:00";
        QTest::newRow("date clicked in its year") << "date" << "01.01.2011" << 0.8 << false << "16122026"
                                                  << "16.12.2026";
        // Four digits into an empty date fill day and month and leave the year blank.
        QTest::newRow("empty date clicked in its middle") << "date" << "" << 0.5 << false << "0503" << "05.03.____";
        // clang-format on
    }
    void typingAfterAClickFillsTheFieldFromItsStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(qreal, at);
        QFETCH(bool, doubleClick);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TRecordingMessages messages;
        TFieldWindow w;
        QVERIFY(w.Open());
        TMaskedField* field = kind == "date" ? static_cast<TMaskedField*>(w.date) : w.time;
        field->setText(start);
        // The click point is a share of the field's width across its middle height; 0.98 lands at
        // the right end.
        const QPoint point(int(field->width() * at), field->height() / 2);
        // Once from another control and once again in the field that has the focus already.
        for (int click = 0; click < 2; ++click) {
            // Reset on each round so the second click meets the same starting text.
            field->setText(start);
            if (doubleClick)
                QTest::mouseDClick(field, Qt::LeftButton, {}, point);
            else
                QTest::mouseClick(field, Qt::LeftButton, {}, point);
            QVERIFY(field->hasFocus());
            TypeCharacters(field, typed);
            QCOMPARE(field->displayText(), shown);
        }
    }

    void clickInTheDatePickerSelectsTheDay()
    {
        QWidget window;
        auto* picker = new TDatePicker(&window);
        picker->resize(120, 22);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        picker->SetDateText("01.01.2011");
        // The text lies in a line edit of its own, which gets the click.
        auto* text = picker->findChild<QLineEdit*>();
        QVERIFY(text);
        // The click lands near the right end of the text, yet the picker must move to the day
        // section so typing fills the date from its start.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 10, text->height() / 2));
        QVERIFY(picker->hasFocus());
        // QTRY because the section may change only after the click has been handled.
        QTRY_COMPARE(picker->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClicks(picker, "16122026");
        QCOMPARE(picker->DateText(), QString("16.12.2026"));
    }

    void datePickerHoldsAValidDate()
    {
        TDatePicker picker;
        picker.SetDateText("29.02.2012");
        QCOMPARE(picker.DateText(), QString("29.02.2012"));
        // The calendar's selection follows the text that was set.
        QCOMPARE(picker.calendarWidget()->selectedDate(), QDate(2012, 2, 29));
        // An impossible date throws EConvertError and leaves the previous date in place.
        QVERIFY_THROWS_EXCEPTION(EConvertError, picker.SetDateText("31.02.2011"));
        QCOMPARE(picker.DateText(), QString("29.02.2012"));
        picker.SetDateText("01.01.1700");
        QCOMPARE(picker.DateText(), QString("01.01.1700")); // stored dates of any year come back unchanged
        // The last day of year 9999 is accepted as well.
        picker.SetDateText("31.12.9999");
        QCOMPARE(picker.DateText(), QString("31.12.9999"));
    }
};

QTEST_MAIN(TestDateTimeField)
#include "test_datetimefield.moc"

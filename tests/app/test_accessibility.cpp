// What assistive technology finds in the windows: every picture button named, in Polish, with the role of a
// button; note windows named by their kind and text; the track bar, the checklist boxes, the colour field and
// the icon choice with their roles; an alert from each window that comes up on its own; and the keys.

#include "../notes/NoteFixtureU.h"
#include "app/AboutU.h"
#include "app/BackupsWindowU.h"
#include "app/BinWindowU.h"
#include "app/TaskMgrU.h"
#include "app/UpdateFormU.h"
#include "notes/AddCheckNoteU.h"
#include "notes/AddDateNoteU.h"
#include "notes/AddTextNoteU.h"
#include "notes/CheckNoteU.h"
#include "notes/DateNoteU.h"
#include "notes/VisualCheckNoteU.h"
#include "notes/VisualDateNoteU.h"
#include "reminders/AddRemindU.h"
#include "reminders/VisualDialogU.h"
#include "sysactions/AddSysActionU.h"
#include "sysactions/AlertU.h"
#include "system/testing/RecordingSoundU.h"
#include "system/testing/TestClockU.h"
#include "windowkit/EwCheckBoxU.h"
#include "windowkit/ImgButtonU.h"
#include "windowkit/TrackBarU.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

using TWindowMaker = std::function<QWidget*(TNoteFixture&)>;
// Registers the maker type so it can travel through a QTest data column.
Q_DECLARE_METATYPE(TWindowMaker)

namespace {
// The text note's two lines become one line in its accessible name, "Kupić mleko i chleb".
const QByteArray textNote = TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", "Kupić mleko\r\ni chleb");
// Its first date and time, 20.10.2011 21:00, is the moment the alert test sets the clock to, so a
// single watcher tick makes the note ring.
const QByteArray dateNote = QStringLiteral("Notatka z terminem\r\n300\r\n200\r\n205\r\n219\r\nFFFF82\r\n"
                                           "20.10.2011\r\n21:00\r\n-1\r\n21.10.2011\r\n12:00\r\nOddać książki\r\n")
                                .toUtf8();
// Each item is a tick value followed by its text: 0 before "chleb" means unticked and -1 before
// "masło" means ticked; four empty unticked items follow.
const QByteArray checkNote = QStringLiteral("Notatka z listą zadań\r\n300\r\n200\r\n203\r\n175\r\nFAFF95\r\nZakupy\r\n"
                                            "0\r\nchleb\r\n-1\r\nmasło\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n0\r\n\r\n")
                                 .toUtf8();

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The Name text is what a screen reader announces for the object.
QString Name(QObject* object)
{
    return Accessible(object)->text(QAccessible::Name);
}

// The one note window a fixture has loaded.
QWidget* ShownNote()
{
    // A fixture hands out no pointer to the note window it loaded, so it is found among the
    // visible top-level windows; the result is null when none is shown, and the callers' QVERIFY
    // catches that.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<TVisualNote*>(top) && top->isVisible())
            return top;
    }
    return nullptr;
}
}

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Note rows return null because the fixture's list owns their windows; the test then looks the
    // window up among the shown ones.
    void everyPictureButtonIsANamedButton_data()
    {
        QTest::addColumn<TWindowMaker>("make");
        // The file is captured by value, so each row keeps its own bytes after this data function
        // returns.
        const auto note = [](const QByteArray& file) {
            return TWindowMaker([file](TNoteFixture& notes) -> QWidget* {
                notes.Load({{"5.dat", file}});
                return nullptr; // the list owns the note's window
            });
        };
        QTest::newRow("text note") << note(textNote);
        QTest::newRow("date note") << note(dateNote);
        QTest::newRow("checklist note") << note(checkNote);
        QTest::newRow("task manager") << TWindowMaker(
            [](TNoteFixture& notes) -> QWidget* { return new TTaskMgr(notes.list); });
        QTest::newRow("text note editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddTextNote; });
        QTest::newRow("date note editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddDateNote; });
        QTest::newRow("checklist editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddCheckNote; });
        QTest::newRow("reminder editor") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddRemind; });
        QTest::newRow("system action editor")
            << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TAddSysAction; });
        QTest::newRow("reminder pop-up") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TVisualDialog; });
        QTest::newRow("countdown") << TWindowMaker(
            [](TNoteFixture& notes) -> QWidget* { return new TfrmAlert(notes.list); });
        QTest::newRow("bin") << TWindowMaker([](TNoteFixture& notes) -> QWidget* { return new TfrmBin(notes.list); });
        QTest::newRow("copies") << TWindowMaker(
            [](TNoteFixture& notes) -> QWidget* { return new TfrmBackups(notes.list); });
        QTest::newRow("about") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TfrmAbout; });
        QTest::newRow("new version") << TWindowMaker([](TNoteFixture&) -> QWidget* { return new TfrmUpdate; });
    }
    void everyPictureButtonIsANamedButton()
    {
        QFETCH(TWindowMaker, make);
        TNoteFixture notes;
        // The unique_ptr deletes only a window the maker created; a null from a note row leaves
        // ownership with the list.
        const std::unique_ptr<QWidget> made(make(notes));
        QWidget* window = made ? made.get() : ShownNote();
        QVERIFY(window);
        window->show();
        const QList<TImgButton*> buttons = window->findChildren<TImgButton*>();
        // Without this check, a window with no picture buttons would pass the loop without
        // checking anything.
        QVERIFY(!buttons.isEmpty());
        for (TImgButton* button : buttons) {
            QAccessibleInterface* face = Accessible(button);
            QVERIFY(face);
            QCOMPARE(face->role(), QAccessible::Button);
            // On failure, the message names the button that has no accessible name.
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(button->objectName()));
            // Each button must also be reachable by Tab, not only named.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
    }

    void buttonsSayWhatTheirPicturesShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("abort") << "Przerwij"
                               << "Anuluje zaplanowaną akcję";
        QTest::newRow("postpone") << "Odłóż o 10 min"
                                  << "Przerywa odliczanie i planuje tę samą akcję za 10 minut";
    }
    void buttonsSayWhatTheirPicturesShow()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        // A bare task list is enough: the controls are built directly and the window is never
        // shown.
        TTaskList tasks;
        TfrmAlert alert(tasks);
        alert.CreateControls();
        // The abort button is btnTxtNote in this window, as the expected name "Przerwij" shows.
        TImgButton* button = name == "Przerwij" ? alert.btnTxtNote : alert.btnPostpone;
        QCOMPARE(Name(button), name);
        QCOMPARE(Accessible(button)->text(QAccessible::Description), description);
    }

    void noteWindowsAreNamedByKindAndText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << textNote << "Notatka tekstowa: Kupić mleko i chleb";
        QTest::newRow("date") << dateNote << "Notatka z terminem: Oddać książki";
        QTest::newRow("checklist") << checkNote << QString::fromUtf8("Notatka z listą zadań: Zakupy");
        // Ten copies of an 11-character word make 110 characters; the name keeps the first 40 of
        // them, three words and "abcdefg", and ends with an ellipsis.
        QTest::newRow("long text: its beginning")
            << TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", QString("abcdefghij ").repeated(10))
            << QString("Notatka tekstowa: abcdefghij abcdefghij abcdefghij abcdefg…");
    }
    void noteWindowsAreNamedByKindAndText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        TNoteFixture notes;
        notes.Load({{"5.dat", file}});
        QWidget* window = ShownNote();
        QVERIFY(window);
        QCOMPARE(Name(window), name);
    }

    void noteButtonsAndTrackBar()
    {
        TNoteFixture notes;
        // Thirty lines give the track bar a range of at least 25, which the value set below needs.
        notes.Load(
            {{"5.dat",
              TNoteFixture::StoredNote("10\r\n10\r\n186\r\n181\r\nFFFF82", QString("wiersz\r\n").repeated(30))}});
        TVisualTextNote& window = notes.Window(0);
        QCOMPARE(Name(window.btnClose), QStringLiteral("Zamknij notatkę"));
        QCOMPARE(Name(window.btnEdit), QStringLiteral("Edytuj notatkę"));
        QCOMPARE(Name(window.btnStick), QStringLiteral("Pokaż nad oknami"));
        // The stick button's name follows its state and names the action a click would take next.
        window.btnStick->click();
        QCOMPARE(Name(window.btnStick), QStringLiteral("Odłóż na pulpit"));

        QAccessibleInterface* bar = Accessible(window.ScrollBar);
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Przewijanie tekstu notatki"));
        // Through the value interface, assistive technology reads and sets the position; setting
        // it must move both the bar and the note's text to 25.
        QAccessibleValueInterface* value = bar->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), window.ScrollBar->Max());
        value->setCurrentValue(25);
        QCOMPARE(window.ScrollBar->Position(), 25);
        QCOMPARE(window.ScrollPosition(), 25);
        QCOMPARE(value->currentValue().toInt(), 25);
    }

    void checklistItemsAreCheckBoxesWithTheirTicks()
    {
        TNoteFixture notes;
        notes.Load({{"5.dat", checkNote}});
        TVisualCheckNote& window = *notes.As<TCheckNote>(0).Window;
        QAccessibleInterface* bread = Accessible(window.Boxes[0]);
        QAccessibleInterface* butter = Accessible(window.Boxes[1]);
        QCOMPARE(bread->role(), QAccessible::CheckBox);
        QCOMPARE(bread->text(QAccessible::Name), QStringLiteral("chleb"));
        QVERIFY(!bread->state().checked);
        QCOMPARE(butter->text(QAccessible::Name), QStringLiteral("masło"));
        QVERIFY(butter->state().checked);
        // Space ticks a box with the focus, and the tick is stored.
        window.Boxes[0]->setFocus();
        QTest::keyClick(window.Boxes[0], Qt::Key_Space);
        QVERIFY(bread->state().checked);
        // The tick is written to the file at once: -1 now precedes "chleb" where 0 stood.
        QVERIFY(TStoreFixture::Read("5.dat").contains("-1\r\nchleb"));
    }

    void colourFieldAndIconChoiceAreNamed()
    {
        TAddTextNote textEditor;
        // The colour field is announced as editable text with its own name and a non-empty
        // description.
        QAccessibleInterface* colour = Accessible(textEditor.edtKolor);
        QCOMPARE(colour->role(), QAccessible::EditableText);
        QCOMPARE(colour->text(QAccessible::Name), QStringLiteral("Kolor notatki"));
        QVERIFY(!colour->text(QAccessible::Description).isEmpty());
        // The icon choice is named by its label, as the relation assistive technology follows.
        TAddRemind reminderEditor;
        QAccessibleInterface* icon = Accessible(reminderEditor.cbIcon);
        QCOMPARE(icon->role(), QAccessible::ComboBox);
        // The combo has no name of its own; assistive technology reaches it through exactly one
        // Label relation, to the "Ikonka:" label.
        const auto labels = icon->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->text(QAccessible::Name), QStringLiteral("Ikonka:"));
    }

    void windowsThatComeUpByThemselvesAreAlertsWhileUp()
    {
        TRecordingSound sound;
        TNoteFixture notes;
        TfrmAlert alert(notes.list);
        QCOMPARE(Accessible(&alert)->role(), QAccessible::Window);
        // StartCountdown(0) brings the window up, and its role becomes AlertMessage; the abort
        // handler takes it down again, and the role goes back to Window.
        alert.StartCountdown(0);
        QCOMPARE(Accessible(&alert)->role(), QAccessible::AlertMessage);
        alert.btnTxtNoteClick();
        QCOMPARE(Accessible(&alert)->role(), QAccessible::Window);

        // The clock is set to the date note's own moment before loading, so the note is due at the
        // first watcher tick.
        TTestClock clock(QDateTime(QDate(2011, 10, 20), QTime(21, 0)));
        notes.Load({{"5.dat", dateNote}});
        TDateNote& note = notes.As<TDateNote>(0);
        QCOMPARE(Accessible(note.Window.get())->role(), QAccessible::Window);
        // The watcher's tick is called directly rather than waiting for its timer.
        notes.list.tWatcherTimer();
        QVERIFY(note.Window->Ringing());
        QCOMPARE(Accessible(note.Window.get())->role(), QAccessible::AlertMessage);
        // The alarm timer is stopped and its handler is run once by hand; that must end the
        // ringing, so the role goes back to Window.
        note.AlarmTimer.stop();
        note.OnAlarmTimer();
        QCOMPARE(Accessible(note.Window.get())->role(), QAccessible::Window);
    }

    void escapeClosesWindowsThatHoldNothingTyped()
    {
        TRecordingSound sound;
        TNoteFixture notes;
        TfrmAlert alert(notes.list);
        alert.StartCountdown(0);
        // Escape must hide the countdown and also leave it no longer Busy().
        QTest::keyClick(&alert, Qt::Key_Escape);
        QVERIFY(!alert.isVisible());
        QVERIFY(!alert.Busy());

        // The about window holds nothing typed either, so Escape closes it as well.
        TfrmAbout about;
        about.show();
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    void taskManagerOpensTheTrayMenuFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The menu key arrives as a keyboard context-menu event rather than a key press; Shift+F10
        // is sent as an ordinary key click.
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void taskManagerOpensTheTrayMenuFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TNoteFixture notes;
        TTaskMgr mgr(notes.list);
        mgr.ShowTaskManager();
        QVERIFY(QTest::qWaitForWindowExposed(&mgr));
        // Exactly one MenuRequested must come, and it carries the point where the menu is to open.
        QSignalSpy asked(&mgr, &TTaskMgr::MenuRequested);
        mgr.lvList->setFocus();
        if (key == Qt::Key_Menu) {
            // What the window system sends for the menu key.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                   mgr.lvList->viewport()->mapToGlobal(QPoint(5, 5)));
            // An item view gets context-menu events on its viewport, so the event goes there.
            QApplication::sendEvent(mgr.lvList->viewport(), &menu);
        } else {
            QTest::keyClick(mgr.lvList, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(asked.size(), 1);
        // The requested point is global and must lie inside the manager's frame, so a keyboard
        // request opens the menu over the window.
        QVERIFY(mgr.frameGeometry().contains(asked[0][0].toPoint()));
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"

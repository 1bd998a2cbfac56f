// The global shortcuts: read from the settings (or the defaults), registered with a stand-in for the system's,
// what a press asks for, a combination held by another program, and the window that changes them.

#include "../core/StoreFixtureU.h"
#include "app/ProgramShortcutsU.h"
#include "app/ShortcutsDialogU.h"
#include "system/testing/RecordingGlobalShortcutsU.h"
#include "system/testing/RecordingMessagesU.h"
#include "windowkit/ImgButtonU.h"

#include <QApplication>
#include <QKeySequenceEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The defaults: with no settings file the new-note shortcut is ctrlAltN and the task manager's is
// ctrlAltM, and the taken-combination test relies on ctrlAltN being the new-note one.
const QKeySequence ctrlAltN(Qt::CTRL | Qt::ALT | Qt::Key_N);
const QKeySequence ctrlAltM(Qt::CTRL | Qt::ALT | Qt::Key_M);

// Runs act once the dialog's modal loop runs, then closes it if act left it open.
void WhenShown(const std::function<void()>& act)
{
    // A zero-delay single shot fires only once an event loop runs, which here is the modal loop
    // Edit starts, so act finds the dialog shown; closing any modal still open afterwards lets
    // Edit return when a refusal leaves the dialog up.
    QTimer::singleShot(0, [act] {
        act();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}
}

class TestProgramShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void storedCombinationsAreRegistered_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QKeySequence>("newTextNote");
        QTest::addColumn<QKeySequence>("taskManager");
        QTest::newRow("no settings: the defaults") << QByteArray() << ctrlAltN << ctrlAltM;
        // The task manager's name is written in lower case here and still read as Meta+T, so the
        // names in the file are matched without regard to case.
        QTest::newRow("chosen ones") << QByteArray("SkrotNowaNotatka=Ctrl+Shift+F5\r\nskrotmenedzer=Meta+T\r\n")
                                     << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5)
                                     << QKeySequence(Qt::META | Qt::Key_T);
        // An empty value switches the new-note shortcut off (an empty sequence), while text that
        // names no keys falls back to the default ctrlAltM instead of clearing it.
        QTest::newRow("switched off, and text that names no keys")
            << QByteArray("SkrotNowaNotatka=\r\nSkrotMenedzer=Ctrl+Nic+Nic\r\n") << QKeySequence() << ctrlAltM;
    }
    void storedCombinationsAreRegistered()
    {
        QFETCH(QByteArray, file);
        QFETCH(QKeySequence, newTextNote);
        QFETCH(QKeySequence, taskManager);
        TStoreFixture data;
        TRecordingMessages messages;
        TRecordingGlobalShortcuts system;
        // A null array writes no settings file at all, which is what the defaults row needs; the
        // other rows write their text as the whole file.
        if (!file.isNull())
            TStoreFixture::Write("ustawienia.dat", file);
        TProgramShortcuts shortcuts;
        QSignalSpy notes(&shortcuts, &TProgramShortcuts::NewTextNoteRequested);
        QSignalSpy manager(&shortcuts, &TProgramShortcuts::TaskManagerRequested);
        shortcuts.Start();
        QCOMPARE(shortcuts.Keys(), (TShortcutKeys {newTextNote, taskManager}));
        // Only non-empty combinations are registered: the switched-off row gives 0 + 1 = 1
        // registration, the others 2.
        QCOMPARE(system.registered.size(), int(!newTextNote.isEmpty()) + int(!taskManager.isEmpty()));

        // Pressing an empty sequence must find nothing, so a switched-off shortcut neither answers
        // nor emits.
        QCOMPARE(system.Press(newTextNote), !newTextNote.isEmpty());
        QCOMPARE(system.Press(taskManager), true);
        QCOMPARE(notes.size(), int(!newTextNote.isEmpty()));
        QCOMPARE(manager.size(), 1);
        // No row shows a message, so neither a switched-off value nor one that names no keys is
        // reported to the user.
        QVERIFY(messages.shown.isEmpty());
    }

    void takenCombinationIsToldOnceAndTheOtherWorks()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TRecordingGlobalShortcuts system;
        // ctrlAltN is marked as held by another program, so registering the new-note shortcut
        // fails while the task manager's succeeds.
        system.taken << ctrlAltN;
        TProgramShortcuts shortcuts;
        QSignalSpy manager(&shortcuts, &TProgramShortcuts::TaskManagerRequested);
        shortcuts.Start();
        // One message in all, naming only the combination that failed and not the one that was
        // registered.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown[0].text.contains(ctrlAltN.toString(QKeySequence::NativeText)));
        QVERIFY(!messages.shown[0].text.contains(ctrlAltM.toString(QKeySequence::NativeText)));
        QVERIFY(!system.Press(ctrlAltN));
        QVERIFY(system.Press(ctrlAltM));
        QCOMPARE(manager.size(), 1);
    }

    void changedCombinationsAreUsedAndStored()
    {
        TStoreFixture data;
        TRecordingMessages messages;
        TRecordingGlobalShortcuts system;
        // An unrelated setting is written first to show that Change keeps the file's other lines
        // and appends the shortcut values after them, the switched-off one as an empty value.
        TStoreFixture::Write("ustawienia.dat", "RozmiarTekstu=duzy\r\n");
        TProgramShortcuts shortcuts;
        QSignalSpy notes(&shortcuts, &TProgramShortcuts::NewTextNoteRequested);
        shortcuts.Start();
        const QKeySequence ctrlAltK(Qt::CTRL | Qt::ALT | Qt::Key_K);
        // Change drops both old registrations and registers only the new non-empty combination.
        shortcuts.Change({ctrlAltK, QKeySequence()});
        QVERIFY(!system.Press(ctrlAltN));
        QVERIFY(!system.Press(ctrlAltM));
        QVERIFY(system.Press(ctrlAltK));
        QCOMPARE(notes.size(), 1);
        QCOMPARE(TStoreFixture::Read("ustawienia.dat"),
                 QByteArray("RozmiarTekstu=duzy\r\nSkrotNowaNotatka=Ctrl+Alt+K\r\nSkrotMenedzer=\r\n"));
        // Stored reads the settings back and returns what Change wrote.
        QCOMPARE(TProgramShortcuts::Stored(), (TShortcutKeys {ctrlAltK, QKeySequence()}));
    }

    void dialogRefusesWhatWouldTakeKeysFromOtherPrograms_data()
    {
        QTest::addColumn<QKeySequence>("newTextNote");
        QTest::addColumn<QKeySequence>("taskManager");
        QTest::addColumn<QString>("refusal"); // empty: saved
        // Refusals are checked with startsWith, so only the opening words of each message are
        // fixed here.
        QTest::newRow("a key without a modifier") << QKeySequence(Qt::Key_N) << ctrlAltM << "Skrót musi zawierać";
        QTest::newRow("Shift alone is no modifier")
            << QKeySequence(Qt::SHIFT | Qt::Key_N) << ctrlAltM << "Skrót musi zawierać";
        QTest::newRow("the same twice") << ctrlAltM << ctrlAltM << "Oba skróty są takie same.";
        QTest::newRow("one switched off") << QKeySequence() << ctrlAltM << "";
        // ctrlAltN as the task manager's key is accepted: the two combinations differ and each has
        // a modifier other than Shift.
        QTest::newRow("two of their own") << QKeySequence(Qt::META | Qt::Key_N) << ctrlAltN << "";
    }
    void dialogRefusesWhatWouldTakeKeysFromOtherPrograms()
    {
        QFETCH(QKeySequence, newTextNote);
        QFETCH(QKeySequence, taskManager);
        QFETCH(QString, refusal);
        TRecordingMessages messages;
        TShortcutsDialog dialog;
        // keys starts at the defaults so that a refused edit can be checked to leave it untouched.
        TShortcutKeys keys = TProgramShortcuts::Defaults();
        bool openAfterSave = false;
        WhenShown([&] {
            dialog.edtNewTextNote->setKeySequence(newTextNote);
            dialog.edtTaskManager->setKeySequence(taskManager);
            // After a refusal the dialog stays open, which is recorded before WhenShown closes it;
            // a saved edit closes it itself.
            dialog.btnSave->click();
            openAfterSave = dialog.isVisible();
        });
        // Edit returns true only when saved, and only then writes the edited combinations into
        // keys.
        const bool saved = dialog.Edit(keys);
        QCOMPARE(saved, refusal.isEmpty());
        QCOMPARE(openAfterSave, !refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(keys, (TShortcutKeys {newTextNote, taskManager}));
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(keys, TProgramShortcuts::Defaults());
            QCOMPARE(messages.shown.size(), 1);
            QVERIFY(messages.shown[0].text.startsWith(refusal));
        }
    }
};

QTEST_MAIN(TestProgramShortcuts)
#include "test_programshortcuts.moc"

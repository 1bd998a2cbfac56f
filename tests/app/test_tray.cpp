// The tray icon and its menu: click and double-click, the items and what they ask for, autostart.

#include "LocalHttpServerU.h"
#include "app/AboutU.h"
#include "app/TrayU.h"
#include "app/UpdateFormU.h"
#include "system/DesktopEntryU.h"
#include "system/ProgramPartsU.h"
#include "system/XdgAutostartU.h"
#include "system/testing/RecordingMessagesU.h"
#include "system/testing/RecordingShellU.h"
#include "system/testing/TestNotificationAreaU.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWidgetAction>

namespace {
const QString checkError = QStringLiteral("Błąd podczas sprawdzania autostartu. Komunikat błędu: \r");
const QString writeError = QStringLiteral("Błąd podczas dodawania programu do autostartu. Komunikat błędu: \r");

// What the tray asked of the task manager.
struct TRequests
{
    explicit TRequests(TTray& tray)
        : showTaskManager(&tray, &TTray::ShowTaskManagerRequested), newTextNote(&tray, &TTray::NewTextNoteRequested)
    {
    }
    QSignalSpy showTaskManager;
    QSignalSpy newTextNote;
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicks_data();
    void clicks();
    void menuItems();
    void textSizeItems();
    void itemsAskTheTaskManager_data();
    void itemsAskTheTaskManager();
    void linksAndAbout();
    void updateItemWaitsForTheCheck();
    void noNotificationArea();
    void notificationAreaComesLater();

    void autostartAtStart_data();
    void autostartAtStart();
    void autostartItemWritesAtOnce();
    void autostartFailures();

private:
    QString ExecLine() const
    {
        return QStringLiteral("Exec=") + DesktopEntryExec(QCoreApplication::applicationFilePath());
    }

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<TRecordingMessages> messages_;
    std::unique_ptr<TTestNotificationArea> area_;
    std::unique_ptr<TTray> tray_;
};

void TestTray::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->path() + QStringLiteral("/config")));
    // The old recorder must go first: it uninstalls whatever is installed.
    messages_.reset();
    messages_ = std::make_unique<TRecordingMessages>();
    area_.reset();
    area_ = std::make_unique<TTestNotificationArea>(true);
    tray_ = std::make_unique<TTray>();
    tray_->ShowIcon();
    // The desktop's double-click interval; the click itself waits no longer than 100 ms.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(400);
}

void TestTray::cleanup()
{
    tray_.reset();
    area_.reset();
    delete AboutWindow();
}

void TestTray::clicks_data()
{
    QTest::addColumn<int>("pauseBeforeSecondClick"); // -1: no second click
    QTest::addColumn<bool>("doubleClick"); // whether Qt reports the second click as a double-click
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("withdrawn");
    QTest::addColumn<int>("newNotes");

    QTest::newRow("click") << -1 << false << 1 << 0 << 0;
    QTest::newRow("quick double-click") << 0 << true << 0 << 0 << 1;
    // Within the desktop's interval but after the click has shown the task manager: the window goes again.
    QTest::newRow("slower double-click") << 200 << true << 1 << 1 << 1;
    QTest::newRow("two clicks") << 500 << false << 2 << 0 << 0;
}

void TestTray::clicks()
{
    QFETCH(int, pauseBeforeSecondClick);
    QFETCH(bool, doubleClick);
    QFETCH(int, shown);
    QFETCH(int, withdrawn);
    QFETCH(int, newNotes);
    TRequests requests(*tray_);
    QSignalSpy withdrawals(tray_.get(), &TTray::ClickWithdrawn);

    QElapsedTimer clock;
    clock.start();
    emit tray_->Tray->activated(QSystemTrayIcon::Trigger);
    if (pauseBeforeSecondClick >= 0) {
        QTest::qWait(pauseBeforeSecondClick);
        // The press of the second click is reported as a click, then as a double-click.
        emit tray_->Tray->activated(QSystemTrayIcon::Trigger);
        if (doubleClick)
            emit tray_->Tray->activated(QSystemTrayIcon::DoubleClick);
    }
    QVERIFY(requests.showTaskManager.isEmpty() || pauseBeforeSecondClick >= 100);
    QTRY_VERIFY(requests.showTaskManager.size() + requests.newTextNote.size() > 0);
    // The click waits for a double-click that may follow (coarse timers may fire a little early).
    QVERIFY(clock.elapsed() >= 90);
    // Longer than any click waits for its double-click: what has not come by then does not come.
    QTest::qWait(300);

    QCOMPARE(requests.showTaskManager.size(), shown);
    QCOMPARE(withdrawals.size(), withdrawn);
    QCOMPARE(requests.newTextNote.size(), newNotes);
}

void TestTray::menuItems()
{
    struct TItem
    {
        const char* name; // nullptr: a separator
        QString caption;
        bool bold = false;
        bool italic = false;
        bool icon = true;
    };
    const TItem expected[] = {
        {"TBXLabelItem1", QStringLiteral("Stickora 2.0"), false, false, false},
        {},
        {"pbTaskMgr", QStringLiteral("Otwórz menedżer zadań"), true},
        {"pbBackups", QStringLiteral("Kopie zapasowe…")},
        {"pbExportCalendar", QStringLiteral("Eksportuj do kalendarza…"), false, false, false},
        {"pbImportCalendar", QStringLiteral("Importuj z kalendarza…"), false, false, false},
        {},
        {"pbAddTxtNote", QStringLiteral("Dodaj notatkę tekstową"), true, true},
        {"pbAddDateNote", QStringLiteral("Dodaj notatkę z terminem")},
        {"pbAddCheckListNote", QStringLiteral("Dodaj notatkę z listą zadań")},
        {},
        {"pbAddRemind", QStringLiteral("Dodaj przypomnienie")},
        {"pbAddSysAction", QStringLiteral("Dodaj akcję systemową")},
        {},
        {"pbAutostart", QStringLiteral("Uruchamiaj przy starcie systemu"), false, false, false},
        {"pbTextSize", QStringLiteral("Rozmiar tekstu"), false, false, false},
        {"pbShortcuts", QStringLiteral("Skróty klawiszowe..."), false, false, false},
        {},
        {"pbAutor", QStringLiteral("Autor")},
        {"pbURL", QStringLiteral("Strona domowa projektu")},
        {"pbUpdate", QStringLiteral("Sprawdź aktualizację")},
        {},
        {"pbClose", QStringLiteral("Zamknij")},
    };

    const QList<QAction*> items = tray_->TrayPopup.actions();
    QCOMPARE(items.size(), std::size(expected));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QAction* item = items[i];
        const TItem& want = expected[i];
        const QByteArray where = "item " + QByteArray::number(i);
        QVERIFY2(item->isSeparator() == !want.name, where);
        if (!want.name)
            continue;
        QCOMPARE(item->objectName(), QLatin1String(want.name));
        if (auto* label = qobject_cast<const QWidgetAction*>(item)) {
            QCOMPARE(qobject_cast<QLabel*>(label->defaultWidget())->text(), want.caption);
            continue;
        }
        QCOMPARE(item->text(), want.caption);
        QVERIFY2(item->font().bold() == want.bold && item->font().italic() == want.italic, where);
        QVERIFY2(item->icon().isNull() == !want.icon, where);
        QCOMPARE(item->isCheckable(), item == tray_->pbAutostart);
    }
    QVERIFY(tray_->pbAutostart->isChecked());
    QCOMPARE(tray_->Tray->contextMenu(), &tray_->TrayPopup);

    // The caption at the top is passed over: the first key press reaches the first command. The menu takes
    // its look when it first opens.
    QVERIFY(tray_->TrayPopup.styleSheet().isEmpty());
    tray_->TrayPopup.popup(QPoint(0, 0));
    QVERIFY(!tray_->TrayPopup.styleSheet().isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(&tray_->TrayPopup));
    QTest::keyClick(&tray_->TrayPopup, Qt::Key_Down);
    QCOMPARE(tray_->TrayPopup.activeAction(), tray_->pbTaskMgr);
    tray_->TrayPopup.hide();
    QCOMPARE(tray_->Tray->toolTip(), QStringLiteral("Stickora 2.0"));
    QVERIFY(!tray_->Tray->icon().isNull());
}

void TestTray::textSizeItems()
{
    const QList<QAction*> sizes = tray_->pbTextSize->actions();
    QStringList captions;
    for (const QAction* item : sizes)
        captions << item->text();
    QCOMPARE(captions, QStringList({"Mały", "Normalny", "Duży", "Bardzo duży"}));
    QVERIFY(sizes[1]->isChecked());

    // An item asks for its size; the check mark follows the size in use, however it was set.
    QSignalSpy chosen(tray_.get(), &TTray::TextSizeChosen);
    sizes[3]->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0][0].value<TTextSize>(), TTextSize::ExtraLarge);
    TextSizes().Set(TTextSize::Small);
    QVERIFY(sizes[0]->isChecked() && !sizes[1]->isChecked() && !sizes[3]->isChecked());
    TextSizes().Set(TTextSize::Normal);
    QVERIFY(sizes[1]->isChecked() && !sizes[0]->isChecked());
}

void TestTray::itemsAskTheTaskManager_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("task manager") << "pbTaskMgr" << QByteArray(SIGNAL(ShowTaskManagerRequested()));
    QTest::newRow("copies") << "pbBackups" << QByteArray(SIGNAL(BackupsRequested()));
    QTest::newRow("text note") << "pbAddTxtNote" << QByteArray(SIGNAL(NewTextNoteRequested()));
    QTest::newRow("date note") << "pbAddDateNote" << QByteArray(SIGNAL(NewDateNoteRequested()));
    QTest::newRow("checklist") << "pbAddCheckListNote" << QByteArray(SIGNAL(NewCheckListNoteRequested()));
    QTest::newRow("reminder") << "pbAddRemind" << QByteArray(SIGNAL(NewReminderRequested()));
    QTest::newRow("system action") << "pbAddSysAction" << QByteArray(SIGNAL(NewSysActionRequested()));
    QTest::newRow("close") << "pbClose" << QByteArray(SIGNAL(CloseRequested()));
}

void TestTray::itemsAskTheTaskManager()
{
    QFETCH(QString, item);
    QFETCH(QByteArray, request);
    const QList<QByteArray> requests = {SIGNAL(ShowTaskManagerRequested()),  SIGNAL(BackupsRequested()),
                                        SIGNAL(NewTextNoteRequested()),      SIGNAL(NewDateNoteRequested()),
                                        SIGNAL(NewCheckListNoteRequested()), SIGNAL(NewReminderRequested()),
                                        SIGNAL(NewSysActionRequested()),     SIGNAL(CloseRequested())};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& signal : requests)
        spies.push_back(std::make_unique<QSignalSpy>(tray_.get(), signal.constData()));

    tray_->TrayPopup.findChild<QAction*>(item)->trigger();

    for (qsizetype i = 0; i < requests.size(); ++i)
        QCOMPARE(spies[size_t(i)]->size(), requests[i] == request ? 1 : 0);
}

void TestTray::linksAndAbout()
{
    qputenv("STICKORA_HOME_PAGE", "https://example.org/stickora/");
    TRecordingShell shell;
    tray_->pbURL->trigger();
    QCOMPARE(shell.opened, QList<QUrl> {QUrl(QStringLiteral("https://example.org/stickora/"))});
    QVERIFY(messages_->shown.isEmpty());
    shell.fails = true;
    tray_->pbURL->trigger();
    QCOMPARE(messages_->shown.size(), 1);
    QVERIFY2(messages_->shown.first().text.endsWith(QStringLiteral("\rhttps://example.org/stickora/")),
             qPrintable(messages_->shown.first().text));

    tray_->pbAutor->trigger();
    tray_->pbAutor->trigger();
    int aboutWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<TfrmAbout*>(window) && window->isVisible();
    QCOMPARE(aboutWindows, 1);
}

void TestTray::updateItemWaitsForTheCheck()
{
    SetProgramPartsFolder(QStringLiteral(STICKORA_PARTS_BUILD_DIR));
    TLocalHttpServer server;
    server.SetAnswer("/projekty/wersje/stickora.txt", {200, "2.0", {}, false});
    qputenv("STICKORA_UPDATE_URL", server.Url().toEncoded());
    // The program's one update window, which shows the check while it runs.
    const std::unique_ptr<TfrmUpdate> window(frmUpdate = new TfrmUpdate);

    tray_->pbUpdate->trigger();
    QVERIFY(!tray_->pbUpdate->isEnabled());
    QVERIFY(frmUpdate->isVisible());
    QTRY_VERIFY(tray_->pbUpdate->isEnabled());
    QVERIFY(!frmUpdate->isVisible());
    frmUpdate = nullptr;
    QCOMPARE(messages_->shown.size(), 1);
    QCOMPARE(messages_->shown.first().text, QStringLiteral("Posiadasz najnowszą wersję!"));
}

void TestTray::noNotificationArea()
{
    area_->SetPresent(false);
    tray_ = std::make_unique<TTray>();
    TRequests requests(*tray_);
    QSignalSpy areaChanges(tray_.get(), &TTray::NotificationAreaChanged);

    tray_->ShowIcon(200);
    // A notification area may still come up meanwhile; no icon is made for none.
    QVERIFY(messages_->shown.isEmpty());
    QVERIFY(!tray_->Tray);

    QTRY_COMPARE(messages_->shown.size(), 1);
    QCOMPARE(messages_->shown.first().caption, QStringLiteral("Stickora"));
    // Said without waiting for an answer: the notes and the task manager stay usable meanwhile.
    QVERIFY(!messages_->shown.first().waited);
    QCOMPARE(requests.showTaskManager.size(), 1);
    // The task manager learns it is the only way in, once.
    QCOMPARE(areaChanges.size(), 1);
    QCOMPARE(areaChanges.first().first().toBool(), false);
    // A while after the message: it is not said again, nor the change told twice.
    QTest::qWait(300);
    QCOMPARE(messages_->shown.size(), 1);
    QCOMPARE(areaChanges.size(), 1);

    // An area that comes later gets the icon, and the task manager learns it is no longer needed.
    area_->SetPresent(true);
    QVERIFY(tray_->Tray);
    QVERIFY(tray_->Tray->isVisible());
    QCOMPARE(tray_->Tray->contextMenu(), &tray_->TrayPopup);
    QCOMPARE(areaChanges.size(), 2);
    QCOMPARE(areaChanges.last().first().toBool(), true);
    QCOMPARE(messages_->shown.size(), 1);
}

// A panel that starts a moment after the program, within the grace: the icon goes into it, and nothing is said.
void TestTray::notificationAreaComesLater()
{
    area_->SetPresent(false);
    tray_ = std::make_unique<TTray>();
    TRequests requests(*tray_);
    QSignalSpy areaChanges(tray_.get(), &TTray::NotificationAreaChanged);
    tray_->ShowIcon(300);

    area_->SetPresent(true);
    QVERIFY(tray_->Tray);
    QVERIFY(tray_->Tray->isVisible());
    // Past the 300 ms grace, when a missing area would have been reported.
    QTest::qWait(400);
    QVERIFY(messages_->shown.isEmpty());
    QCOMPARE(requests.showTaskManager.size(), 0);
    QCOMPARE(areaChanges.size(), 0);

    // Going away later is told, once.
    area_->SetPresent(false);
    area_->SetPresent(false);
    QCOMPARE(areaChanges.size(), 1);
    QCOMPARE(areaChanges.first().first().toBool(), false);
}

void TestTray::autostartAtStart_data()
{
    QTest::addColumn<bool>("firstRun");
    QTest::addColumn<QByteArray>("entryBefore");
    QTest::addColumn<bool>("checked");

    QTest::newRow("first run") << true << QByteArray() << true;
    // A present entry gets the current program path.
    QTest::newRow("later run, entry there") << false << QByteArray("[Desktop Entry]\nExec=/stary/stickora\n") << true;
    QTest::newRow("later run, entry removed by hand") << false << QByteArray() << false;
}

void TestTray::autostartAtStart()
{
    QFETCH(bool, firstRun);
    QFETCH(QByteArray, entryBefore);
    QFETCH(bool, checked);
    const QString entry = TXdgAutostart::EntryPath();
    if (!entryBefore.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(entry).path()));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entryBefore);
    }

    tray_->SyncAutostartAtStart(firstRun);

    QCOMPARE(tray_->pbAutostart->isChecked(), checked);
    QCOMPARE(QFile::exists(entry), checked);
    if (checked)
        QVERIFY(QString::fromUtf8(ReadFile(entry)).split(QLatin1Char('\n')).contains(ExecLine()));
    QVERIFY(messages_->shown.isEmpty());
}

void TestTray::autostartItemWritesAtOnce()
{
    const QString entry = TXdgAutostart::EntryPath();
    tray_->SyncAutostartAtStart(true);
    QVERIFY(QFile::exists(entry));

    // The item toggles its mark before it acts.
    tray_->pbAutostart->trigger();
    QVERIFY(!tray_->pbAutostart->isChecked());
    QVERIFY(!QFile::exists(entry));

    tray_->pbAutostart->trigger();
    QVERIFY(tray_->pbAutostart->isChecked());
    QVERIFY(QString::fromUtf8(ReadFile(entry)).split(QLatin1Char('\n')).contains(ExecLine()));
    QVERIFY(messages_->shown.isEmpty());
}

void TestTray::autostartFailures()
{
    // A folder in the entry's place can be neither read, replaced nor removed.
    QVERIFY(QDir().mkpath(TXdgAutostart::EntryPath()));

    tray_->SyncAutostartAtStart(false);
    QCOMPARE(messages_->shown.size(), 2);
    QVERIFY(messages_->shown[0].text.startsWith(checkError));
    QVERIFY(messages_->shown[0].text.size() > checkError.size());
    QVERIFY(messages_->shown[1].text.startsWith(writeError));
    for (const TShownMessage& shown : messages_->shown) {
        QCOMPARE(shown.caption, QStringLiteral("Błąd"));
        QCOMPARE(shown.icon, TMsgIcon::Error);
    }
    // The mark kept its state through the failed check.
    QVERIFY(tray_->pbAutostart->isChecked());

    messages_->shown.clear();
    tray_->pbAutostart->trigger();
    QCOMPARE(messages_->shown.size(), 1);
    QVERIFY(messages_->shown[0].text.startsWith(writeError));
    QVERIFY(!tray_->pbAutostart->isChecked());
}

QTEST_MAIN(TestTray)
#include "test_tray.moc"

#include "app/ProgramU.h"

#include "app/ApplicationU.h"
#include "app/PlatformServicesU.h"
#include "app/ProgramShortcutsU.h"
#include "app/ShortcutsDialogU.h"
#include "app/TaskKindsU.h"
#include "app/TaskMgrU.h"
#include "app/TextSizeSettingU.h"
#include "app/TrayU.h"
#include "app/UpdateFormU.h"
#include "app/UpdateU.h"
#include "base/ErrorU.h"
#include "sysactions/AlertU.h"
#include "system/MessagesU.h"
#include "system/RunningCopyU.h"
#include "system/SingleInstanceU.h"
#include "system/TimeChangesU.h"
#include "system/WindowSystemChoiceU.h"
#include "tasks/AppDirU.h"
#include "tasks/BackupsU.h"
#include "tasks/TaskListU.h"
#include "tasks/TimeJumpsU.h"
#include "tasks/UpgradeU.h"
#include "windowkit/ReachableU.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

namespace {
// What can wait until the notes are on screen: writing the start's copy, letting what falls due at the first
// tick make its windows ready (what comes sooner makes them at its minute).
constexpr int AfterNotesShownDelayMs = 3000;

const QString welcomeText = QStringLiteral("Witam w programie Stickora!\r\rPrzy następnych uruchomieniach program "
                                           "będzie włączał się\rw zasobniku systemowym.\r\rMiłej zabawy z programem!");

// Brings the open editor or message box, if any, to the front, where the user has to answer it first.
bool RaiseOpenModal()
{
    QWidget* open = QApplication::activeModalWidget();
    if (!open)
        return false;
    open->raise();
    open->activateWindow();
    return true;
}
}

TProgram::TProgram()
{
    taskList_ = std::make_unique<TTaskList>();
    taskMgr_ = std::make_unique<TTaskMgr>(*taskList_);
    tray_ = std::make_unique<TTray>();
    shortcuts_ = std::make_unique<TProgramShortcuts>();
    ConnectTray();
    connect(&dailyBackups_, &QTimer::timeout, this, &TProgram::MakeDailyBackup);
    alert_ = std::make_unique<TfrmAlert>(*taskList_);
    update_ = std::make_unique<TfrmUpdate>();
    frmUpdate = update_.get();
}

TProgram::~TProgram()
{
    frmUpdate = nullptr;
    update_.reset();
    alert_.reset();
    taskList_.reset();
}

bool TProgram::Start()
{
    // The stored dates and times have fixed texts of their own; the default locale only gives the
    // windows Polish names of months and days, whatever the system's regional settings say.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    const QString appDir = ResolveAppDir();
    const QString dataDir = appDir + QStringLiteral("Dane/");
    // The lock lies in the data folder, so a first run makes the folder before it can claim it.
    const bool firstRun = !QDir(dataDir).exists();
    if (firstRun)
        QDir().mkpath(dataDir);
    instance_ = CreateSingleInstance();
    if (!instance_->Claim(dataDir)) {
        TRunningCopy::Knock(appDir);
        return false;
    }
    AppDir = appDir;
    runningCopy_ = std::make_unique<TRunningCopy>();
    connect(runningCopy_.get(), &TRunningCopy::ShowRequested, taskMgr_.get(), &TTaskMgr::ShowTaskManager);
    runningCopy_->Listen(appDir);
    tray_->ShowIcon();

    if (firstRun) {
        tray_->SyncAutostartAtStart(true);
        taskMgr_->ShowTaskManager();
        ShowMessage(welcomeText, QStringLiteral("Stickora"), TMsgIcon::Information);
    } else {
        UpgradeData();
        tray_->SyncAutostartAtStart(false);
        // Before the notes load: each shows its text at the chosen size from the start.
        LoadTextSize();
    }

    taskList_->OpenStore(TaskKinds());
    // Every write checks that the data folder is still the one this copy holds.
    taskList_->SetDataFolderLock(instance_.get());
    MakeStartBackup();
    dailyBackups_.start(24 * 3600 * 1000);
    taskList_->StartWatcher();
    shortcuts_->Start();
    WatchTimeJumps(*taskList_, TimeChanges());
    // The background update check frees itself when it is done.
    QTimer::singleShot(UpdateStartDelayMs, this, [] { new TUpdate; });
    QTimer::singleShot(AfterNotesShownDelayMs, taskList_.get(), &TTaskList::PrepareDueSoon);
    return true;
}

void TProgram::MakeDailyBackup()
{
    BackUp([] { ::MakeDailyBackup(); });
}

void TProgram::MakeStartBackup()
{
    // Read at once, before anything can change the data, and written once the notes are on screen: writing
    // a copy, every file of it flushed to the disk, takes longer than showing all the notes.
    BackUp([this] {
        std::optional<TBackupSnapshot> snapshot = DailySnapshot();
        if (snapshot)
            QTimer::singleShot(AfterNotesShownDelayMs, this, [this, snapshot = std::move(*snapshot)] {
                BackUp([&snapshot] { WriteBackup(snapshot); });
            });
    });
}

void TProgram::BackUp(const std::function<void()>& work)
{
    // A data folder that this copy no longer holds is not this copy's to copy.
    if (!instance_->Holds(AppDir + QStringLiteral("Dane/")))
        return;
    try {
        work();
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Błąd podczas tworzenia kopii zapasowej danych: ") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Warning);
    }
}

template<class Method> auto TProgram::FromTray(Method method)
{
    return [this, method] {
        if (!RaiseOpenModal())
            RunHandler([this, method] { (taskMgr_.get()->*method)(); });
    };
}

void TProgram::ConnectTray()
{
    KeepTrayIconReachable(tray_.get());
    TTaskMgr* window = taskMgr_.get();
    connect(tray_.get(), &TTray::ShowTaskManagerRequested, window, [window] {
        RunHandler([window] { window->TrayShowTaskManager(); });
        RaiseOpenModal();
    });
    connect(tray_.get(), &TTray::ClickWithdrawn, window, &TTaskMgr::TrayClickWithdrawn);
    connect(tray_.get(), &TTray::BackupsRequested, window, FromTray(&TTaskMgr::btnBackupsClick));
    connect(tray_.get(), &TTray::ExportToCalendarRequested, window, FromTray(&TTaskMgr::ExportToCalendarClick));
    connect(tray_.get(), &TTray::ImportFromCalendarRequested, window, FromTray(&TTaskMgr::ImportFromCalendarClick));
    connect(tray_.get(), &TTray::NewTextNoteRequested, window, FromTray(&TTaskMgr::btnTxtNoteClick));
    connect(tray_.get(), &TTray::NewDateNoteRequested, window, FromTray(&TTaskMgr::btnAlarmNoteClick));
    connect(tray_.get(), &TTray::NewCheckListNoteRequested, window, FromTray(&TTaskMgr::btnCheckListNoteClick));
    connect(tray_.get(), &TTray::NewReminderRequested, window, FromTray(&TTaskMgr::btnRemindClick));
    connect(tray_.get(), &TTray::NewSysActionRequested, window, FromTray(&TTaskMgr::btnSysActClick));
    connect(tray_.get(), &TTray::CloseRequested, window,
            [window] { RunHandler([window] { window->CloseProgram(); }); });
    connect(tray_.get(), &TTray::NotificationAreaChanged, window, &TTaskMgr::NotificationAreaChanged);
    connect(tray_.get(), &TTray::ShortcutsRequested, this, [this] {
        if (!RaiseOpenModal())
            RunHandler([this] { EditShortcuts(); });
    });
    connect(shortcuts_.get(), &TProgramShortcuts::NewTextNoteRequested, window, FromTray(&TTaskMgr::btnTxtNoteClick));
    connect(shortcuts_.get(), &TProgramShortcuts::TaskManagerRequested, window, [window] {
        RunHandler([window] { window->ShowTaskManager(); });
        RaiseOpenModal();
    });
    connect(window, &TTaskMgr::MenuRequested, tray_.get(),
            [tray = tray_.get()](QPoint at) { tray->TrayPopup.popup(at); });
    connect(tray_.get(), &TTray::TextSizeChosen, window,
            [](TTextSize size) { RunHandler([size] { ChooseTextSize(size); }); });
}

void TProgram::EditShortcuts()
{
    TShortcutsDialog dialog;
    TShortcutKeys keys = shortcuts_->Keys();
    if (!dialog.Edit(keys))
        return;
    try {
        shortcuts_->Change(keys);
    } catch (const std::exception& error) {
        ShowMessage(QStringLiteral("Nie udało się zapisać ustawień programu. Komunikat błędu: \r") + ErrorText(error),
                    QStringLiteral("Błąd"), TMsgIcon::Warning);
    }
}

int RunProgram(int& argc, char* argv[])
{
    const bool platformChosen = ChooseQtPlatform();
    TApplication app(argc, argv);
    // Programs that the program starts make their own choice.
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    const std::unique_ptr<TPlatformServices> services = InstallPlatformServices();
    TProgram program;
    try {
        if (!program.Start())
            return 0;
    } catch (const std::exception& error) {
        // As after any other error that nobody caught: shown, and the program goes on.
        ShowUncaughtError(ErrorText(error));
    }
    return app.exec();
}

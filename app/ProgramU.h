#pragma once
// The program as a whole: the parts it is made of and the order its start takes. RunProgram is the one place
// that picks the platform's implementation of each system service; the windows reach them through the
// accessors of system/.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TfrmAlert;
class TfrmUpdate;
class TProgramShortcuts;
class TRunningCopy;
class TSingleInstance;
class TTaskList;
class TTaskMgr;
class TTray;

class TProgram final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TProgram)

public:
    // Makes the task list (still without its store), the windows (hidden) and the tray (without its icon),
    // and connects the tray to the task manager. Nothing is read or shown yet.
    TProgram();
    // Stops the watcher and destroys every task with its windows; nothing is written.
    ~TProgram() override;

    // The program's start. Returns false, having read, created and shown nothing, when another copy already
    // runs on the same data folder; that copy is asked to show its task manager, and this one ends.
    bool Start();

    TTaskMgr& TaskManager() const { return *taskMgr_; }
    TTaskList& Tasks() const { return *taskList_; }

private:
    void ConnectTray();
    // The shortcuts' window from the tray; what it saves is used and stored at once.
    void EditShortcuts();
    // A handler for a request of the tray, which brings an open editor or message box to the front instead.
    template<class Method> auto FromTray(Method method);
    // Copies the data once a day (tasks/BackupsU); a copy that fails is reported, and the next day tries again.
    void MakeDailyBackup();
    // The day's copy at the start: the data is read now and written a few seconds later.
    void MakeStartBackup();
    // Runs work that makes a copy, while this copy holds the data folder, and reports its failure.
    void BackUp(const std::function<void()>& work);

    // Destroyed from the last to the first: the tasks close their windows as they go and may still reach
    // the task manager, the lock is given up only after everything else is gone.
    std::unique_ptr<TSingleInstance> instance_;
    std::unique_ptr<TRunningCopy> runningCopy_;
    std::unique_ptr<TTaskMgr> taskMgr_;
    std::unique_ptr<TTray> tray_;
    std::unique_ptr<TTaskList> taskList_;
    // Before any task can fall due: a message box of the start runs the event loop, and the watcher with it.
    std::unique_ptr<TfrmAlert> alert_;
    std::unique_ptr<TfrmUpdate> update_;
    std::unique_ptr<TProgramShortcuts> shortcuts_;
    // Every 24 hours while the program runs; the first copy of a day is made at its start (MakeStartBackup).
    QTimer dailyBackups_;
};

// main(): the window system, the application object, the platform's system services, the program's start,
// and the event loop until the program is asked to end.
int RunProgram(int& argc, char* argv[]);

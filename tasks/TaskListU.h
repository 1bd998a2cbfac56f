#pragma once
// The task list: it owns every task (one row each, in store order), keeps the store in step with it, and
// runs the two timers that carry out due tasks and remove finished ones. The task manager window shows it.

#include "base/ErrorU.h"
#include "tasks/SearchTextU.h"
#include "tasks/SerializerU.h"
#include "tasks/TaskU.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QTimer>

#include <vector>

class TTaskList final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TypeColumn, InfoColumn, DateColumn, TimeColumn, ColumnCount };
    // What a column sorts by: dates and times as such (a text that does not read sorts first), the other
    // columns by their text.
    static constexpr int SortRole = Qt::UserRole;
    // A row's kind, description and stored text folded for the search (SearchableText), under SearchTextRole.

    explicit TTaskList(QObject* parent = nullptr);
    // Stops the watcher and destroys every task with its windows.
    ~TTaskList() override;

    // Creates the store and lists every task it loads.
    void OpenStore(const QHash<QString, TTaskFactory>& kinds);
    // The store itself, for the tests that look at its files.
    TSerializer* Serializer() const { return serializer_.get(); }
    // Destroys every task with its windows, writing nothing, and loads the store anew: for a data folder
    // whose files were replaced as a whole (a copy restored).
    void ReopenStore();
    // The claim on the data folder that the store checks before every write (kept when it is opened anew).
    void SetDataFolderLock(TSingleInstance* lock);
    const TSingleInstance* DataFolderLock() const;

    // Appends a row that owns the task, without writing anything.
    void AppendRow(const QString& tag, std::unique_ptr<TTask> task);
    int Count() const { return int(rows_.size()); }
    TTask* Task(int index) const { return rows_[size_t(index)].task.get(); }

    // The list operations that every window and task calls.
    // Lists and stores the task; none (an editor closed without saving) adds nothing.
    void AddTask(const QString& tag, std::unique_ptr<TTask> task);
    void UpdateTask(TTask* task, bool editFirst);
    void SaveTask(const TTask* task);
    // Shows the task's row anew (a state the file does not hold changed, such as a snooze); nothing is written.
    void RefreshRow(const TTask* task);
    // A task the user threw away (Discarded) goes to the bin; a finished one is deleted for good. When its
    // file cannot go, the task stays in the list with its flags cleared, and its windows stay.
    void RemoveTask(int index);
    int IndexOfTask(const TTask* task) const;
    // Brings a task back from the bin (see TSerializer::RestoreTaskFile) and lists it; false when it could not
    // come back.
    bool RestoreTask(const TBinEntry& entry);
    void CollectFinished();

    // Aims the next watcher tick just after the next whole minute and enables it (at start and after every tick).
    void StartWatcher();
    void tWatcherTimer();
    // Lets every task that falls due by the next watcher tick make ready what it shows (TTask::PrepareAhead);
    // after every tick, and once after the start for the first tick.
    void PrepareDueSoon();
    void tTaskCollectorTimer();

    QTimer tWatcher;
    QTimer tTaskCollector;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // After a task was added, removed or had its row refreshed; the window re-reads its buttons' states.
    void TasksChanged();

private:
    struct TRow
    {
        QString tag;
        QString description;
        QString dateText;
        QString timeText;
        std::unique_ptr<TTask> task;
        // Made at the first search, and again after the task changed.
        mutable QString searchText;
    };
    static void FillTexts(TRow& row);
    // A row that owns the task, its texts filled in.
    TRow MakeRow(const QString& tag, std::unique_ptr<TTask> task);
    void ScanDueTasks();
    // Names the task (its kind and the start of its description) and says what the user can do.
    void ReportDamagedSchedule(const TTask& task, const QString& reason) const;
    // Makes the store and lists what it loads.
    void LoadStore(TSingleInstance* lock);

    std::vector<TRow> rows_;
    std::unique_ptr<TSerializer> serializer_;
    QHash<QString, TTaskFactory> kinds_;
    // Tasks whose date or time could not be read; each is reported once, not every minute.
    QSet<const TTask*> reportedDamaged_;
    int removals_ = 0;
};

// A tooltip that shows text as typed, on one line: a tooltip takes any text that looks like markup for rich
// text, which would let a task's words format it or make it load pictures.
QString PlainToolTip(const QString& text);

// Shows an error the way the program shows every error that no operation caught: its text with a full
// stop, captioned with the program's title, with an error icon.
void ShowUncaughtError(const QString& text);

// Runs one of the program's event handlers and shows any error it throws with ShowUncaughtError. Every
// handler that may throw runs through it: an exception must never leave a handler through Qt's event
// dispatch, which neither frees what it holds on the way nor ends the gestures and loops it was in.
template<class Handler> void RunHandler(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowUncaughtError(ErrorText(error));
    } catch (...) {
        ShowUncaughtError(QStringLiteral("Nieznany błąd"));
    }
}

#include "tasks/TaskListU.h"

#include "base/ErrorU.h"
#include "config-stickora.h"
#include "system/ClockU.h"
#include "system/MessagesU.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/StoredTextU.h"

void ShowUncaughtError(const QString& text)
{
    const bool endsWithStop = text.endsWith(QLatin1Char('.'));
    ShowMessage(endsWithStop ? text : text + QLatin1Char('.'), QStringLiteral(STICKORA_TITLE), TMsgIcon::Error);
}

QString PlainToolTip(const QString& text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

TTaskList::TTaskList(QObject* parent) : QAbstractTableModel(parent)
{
    tWatcher.setTimerType(Qt::PreciseTimer);
    connect(&tWatcher, &QTimer::timeout, this, [this] { RunHandler([this] { tWatcherTimer(); }); });
    tTaskCollector.setInterval(10);
    connect(&tTaskCollector, &QTimer::timeout, this, [this] { RunHandler([this] { tTaskCollectorTimer(); }); });
}

TTaskList::~TTaskList()
{
    tWatcher.stop();
    tTaskCollector.stop();
    // Tasks close their windows as they go; the rows go first so nothing can reach a half-destroyed list.
    std::vector<TRow> rows = std::move(rows_);
    rows.clear();
}

void TTaskList::OpenStore(const QHash<QString, TTaskFactory>& kinds)
{
    kinds_ = kinds;
    LoadStore(nullptr);
    if (Count() > 0)
        emit TasksChanged();
}

void TTaskList::LoadStore(TSingleInstance* lock)
{
    serializer_ = std::make_unique<TSerializer>(kinds_);
    serializer_->DataFolderLock = lock;
    std::vector<TStoredTask> loaded = serializer_->LoadAll();
    if (!loaded.empty()) {
        // One insertion for the whole store: views and proxies take it in at once, not task by task.
        beginInsertRows({}, Count(), Count() + int(loaded.size()) - 1);
        for (TStoredTask& stored : loaded)
            rows_.push_back(MakeRow(stored.Tag, std::move(stored.Task)));
        endInsertRows();
    }
    serializer_->ReportLoadProblems();
}

void TTaskList::SetDataFolderLock(TSingleInstance* lock)
{
    serializer_->DataFolderLock = lock;
}

const TSingleInstance* TTaskList::DataFolderLock() const
{
    return serializer_ ? serializer_->DataFolderLock : nullptr;
}

void TTaskList::ReopenStore()
{
    TSingleInstance* const lock = serializer_->DataFolderLock;
    beginResetModel();
    std::vector<TRow> rows = std::move(rows_);
    rows_.clear();
    reportedDamaged_.clear();
    // A scan of due tasks that runs beneath this (in a task's nested event loop) passes over the old ones.
    ++removals_;
    endResetModel();
    rows.clear();
    serializer_.reset();
    LoadStore(lock);
    emit TasksChanged();
}

namespace {
// "yyyyMMdd" of a date text, or empty when it does not read: compared as text, the texts sort as the dates.
QString SortableDate(const QString& text)
{
    try {
        return TextToDate(text).toString(QStringLiteral("yyyyMMdd"));
    } catch (const EConvertError&) {
        return {};
    }
}

QString SortableTime(const QString& text)
{
    try {
        return TextToTime(text).toString(QStringLiteral("HHmm"));
    } catch (const EConvertError&) {
        return {};
    }
}
}

void TTaskList::FillTexts(TRow& row)
{
    row.description = row.task->GetDescription().replace(QLatin1String("\r\n"), QLatin1String(" "));
    row.dateText = row.task->DateText;
    row.timeText = row.task->TimeText;
    row.searchText.clear();
}

TTaskList::TRow TTaskList::MakeRow(const QString& tag, std::unique_ptr<TTask> task)
{
    task->owner_ = this;
    TRow row {tag, {}, {}, {}, std::move(task), {}};
    FillTexts(row);
    return row;
}

void TTaskList::AppendRow(const QString& tag, std::unique_ptr<TTask> task)
{
    beginInsertRows({}, Count(), Count());
    rows_.push_back(MakeRow(tag, std::move(task)));
    endInsertRows();
    emit TasksChanged();
}

void TTaskList::AddTask(const QString& tag, std::unique_ptr<TTask> task)
{
    if (!task)
        return;
    const TTask& added = *task;
    AppendRow(tag, std::move(task));
    serializer_->AddTaskFile(added);
}

void TTaskList::UpdateTask(TTask* task, bool editFirst)
{
    struct TBusyGuard
    {
        TTask* task;
        ~TBusyGuard() { task->Busy = false; }
    } guard {task};
    task->Busy = true;
    if (editFirst)
        task->Edit();
    const int index = IndexOfTask(task);
    if (index < 0)
        return;
    RefreshRow(task);
    serializer_->RewriteTaskFile(*task, index);
    emit TasksChanged();
}

void TTaskList::SaveTask(const TTask* task)
{
    const int index = IndexOfTask(task);
    // What is stored changed, and with it what a search finds.
    if (index >= 0)
        rows_[size_t(index)].searchText.clear();
    serializer_->RewriteTaskFile(*task, index);
}

void TTaskList::RefreshRow(const TTask* task)
{
    const int index = IndexOfTask(task);
    if (index < 0)
        return;
    FillTexts(rows_[size_t(index)]);
    emit dataChanged(this->index(index, InfoColumn), this->index(index, TimeColumn));
}

void TTaskList::RemoveTask(int index)
{
    TTask* const task = Task(index);
    const bool gone = task->Discarded ? serializer_->MoveTaskFileToBin(index) : serializer_->DeleteTaskFile(index);
    if (!gone) {
        // The file is still listed: the task stays as it was, and so do its windows.
        task->Discarded = false;
        task->Finished = false;
        return;
    }
    ++removals_;
    reportedDamaged_.remove(Task(index));
    beginRemoveRows({}, index, index);
    // Destroy the task before its row goes, as the task may still look itself up while closing its windows.
    rows_[size_t(index)].task.reset();
    rows_.erase(rows_.begin() + index);
    endRemoveRows();
    emit TasksChanged();
}

int TTaskList::IndexOfTask(const TTask* task) const
{
    for (int i = 0; i < Count(); ++i) {
        if (rows_[size_t(i)].task.get() == task)
            return i;
    }
    return -1;
}

bool TTaskList::RestoreTask(const TBinEntry& entry)
{
    std::optional<TStoredTask> restored = serializer_->RestoreTaskFile(entry);
    if (!restored)
        return false;
    AppendRow(restored->Tag, std::move(restored->Task));
    return true;
}

void TTaskList::CollectFinished()
{
    if (!tTaskCollector.isActive())
        tTaskCollector.start();
}

void TTaskList::StartWatcher()
{
    // Aimed at the wall clock every time, so drift or a changed clock never lets the ticks slide away from
    // just after the whole minute. A tick that still comes before it (the wall clock being slewed faster than
    // the timer runs) finds nothing due and aims again, a few milliseconds on: a wider margin would only make
    // every pop-up later.
    const QTime now = Clock().Now().time();
    const int intoMinute = now.second() * 1000 + now.msec();
    tWatcher.start(60000 - intoMinute + 1);
}

void TTaskList::tWatcherTimer()
{
    StartWatcher();
    // A pending collection runs first, so the scan never meets a task whose removal is due.
    if (tTaskCollector.isActive())
        tTaskCollectorTimer();
    ScanDueTasks();
    PrepareDueSoon();
}

void TTaskList::PrepareDueSoon()
{
    // The next tick comes just after the next whole minute: what is due then is due a minute from now.
    const QDateTime nextTick = Clock().Now().addSecs(60);
    for (const TRow& row : rows_) {
        TTask& task = *row.task;
        if (task.Fired || task.Busy || task.Finished)
            continue;
        try {
            if (IsDueAt(task, nextTick))
                task.PrepareAhead();
        } catch (const std::exception&) {
            // A damaged schedule is reported by the tick that meets it.
        }
    }
}

void TTaskList::ScanDueTasks()
{
    std::vector<TTask*> tasks;
    tasks.reserve(rows_.size());
    for (const TRow& row : rows_)
        tasks.push_back(row.task.get());
    const int removalsBefore = removals_;
    for (TTask* task : tasks) {
        // A task's Execute may run a nested event loop in which the user deletes tasks.
        if (removals_ != removalsBefore && IndexOfTask(task) < 0)
            continue;
        if (task->Fired || task->Busy)
            continue;
        bool due = false;
        try {
            due = IsDue(*task);
        } catch (const std::exception& error) {
            // One damaged task must not keep the others from firing, nor show its error every minute.
            if (!reportedDamaged_.contains(task)) {
                reportedDamaged_.insert(task);
                ReportDamagedSchedule(*task, ErrorText(error));
            }
            continue;
        }
        if (!due)
            continue;
        try {
            task->Execute();
        } catch (const std::exception& error) {
            ShowUncaughtError(ErrorText(error));
        }
    }
}

void TTaskList::ReportDamagedSchedule(const TTask& task, const QString& reason) const
{
    const TRow& row = rows_[size_t(IndexOfTask(&task))];
    ShowMessage(
        QStringLiteral("Zadanie \u201E%1: %2\u201D ma nieprawidłowy termin wykonania i nie zostanie "
                       "wykonane: %3.\rPopraw datę i godzinę przyciskiem \u201EEdytuj zadanie\u201D w oknie zadań "
                       "albo usuń to zadanie.")
            .arg(row.tag, ElidedLine(row.description), reason.endsWith(QLatin1Char('.')) ? reason.chopped(1) : reason),
        QStringLiteral(STICKORA_TITLE), TMsgIcon::Error);
}

void TTaskList::tTaskCollectorTimer()
{
    tTaskCollector.stop();
    int index = 0;
    while (index < Count()) {
        const TTask* task = Task(index);
        if (task->Finished && !task->Busy)
            RemoveTask(index);
        else
            ++index;
    }
}

int TTaskList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

int TTaskList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTaskList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TRow& row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        QString text;
        switch (index.column()) {
        case TypeColumn:
            text = row.tag;
            break;
        case InfoColumn:
            text = row.description;
            break;
        case DateColumn:
            text = row.dateText;
            break;
        case TimeColumn:
            text = row.timeText;
            break;
        default: // no column of the list's own
            break;
        }
        if (role == Qt::ToolTipRole && !text.isEmpty())
            return PlainToolTip(text);
        return text;
    }
    if (role == Qt::TextAlignmentRole)
        return headerData(index.column(), Qt::Horizontal, role);
    if (role == SearchTextRole) {
        if (row.searchText.isEmpty())
            row.searchText = SearchableText(row.tag, row.description, row.task->GetFileText());
        return row.searchText;
    }
    if (role == SortRole) {
        switch (index.column()) {
        case DateColumn:
            return SortableDate(row.dateText);
        case TimeColumn:
            return SortableTime(row.timeText);
        default:
            return data(index, Qt::DisplayRole).toString().toLower();
        }
    }
    return {};
}

QVariant TTaskList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case TypeColumn:
            return QStringLiteral("Typ zadania");
        case InfoColumn:
            return QStringLiteral("Informacje");
        case DateColumn:
            return QStringLiteral("Data wykonania");
        case TimeColumn:
            return QStringLiteral("Godzina wykonania");
        default: // no column of the list's own
            break;
        }
    }
    if (role == Qt::TextAlignmentRole) {
        const bool centred = section == DateColumn || section == TimeColumn;
        return int((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

#pragma once
// The task store: one file per task in the data folder and "list.dat" naming them in list order.
// Every change is written at once; nothing waits for a later save.

#include "tasks/StoredTextU.h"
#include "tasks/TaskU.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class TSingleInstance;
struct TBinEntry;

// A task as the store read it, with the type tag of its file, for the list to take.
struct TStoredTask
{
    QString Tag;
    std::unique_ptr<TTask> Task;
};

// A task file name of the data folder: 1 to 100000 followed by ".dat", nothing else. Every name taken from
// a list file goes through it, so that a damaged or crafted list never reaches a file anywhere else.
bool IsTaskFileName(QStringView name);
// The number such a name stands for, or 0 for any other name.
int TaskFileNumber(QStringView name);

class TSerializer
{
public:
    // Remembers the kinds (type tag to factory); nothing is read before LoadAll.
    explicit TSerializer(QHash<QString, TTaskFactory> kinds);
    Q_DISABLE_COPY_MOVE(TSerializer)

    // Loads the tasks that list.dat names, in its order, then the task files of the data folder that it does
    // not name (left by a kill between a file's write and the list's), and returns them in that order for the
    // list to take; the store keeps each one beside its file. The entries that fail are gathered in one
    // message, each by its file's name, and stay listed with their files kept. A listed file that is not there
    // is dropped: the store removes a file before it unlists it. A list that cannot be read at all is renamed
    // aside, never overwritten. Temporary files left by an interrupted save go first.
    std::vector<TStoredTask> LoadAll();
    // Shows what LoadAll found wrong, once the loaded tasks are listed: a message box runs the event loop, in
    // which a note that is not yet listed could not store a move.
    void ReportLoadProblems();
    // Writes the task, which the list has just appended, to a fresh file and lists it.
    void AddTaskFile(const TTask& task);
    void RewriteTaskFile(const TTask& task, int index);
    // Deletes the file, then drops the entry and rewrites the list: a kill in between leaves a listed name
    // without its file, which the next start drops. Returns whether the entry is gone; a file that cannot be
    // deleted stays listed.
    bool DeleteTaskFile(int index);
    // As DeleteTaskFile, but the file moves to the bin first, so that every moment leaves the task listed or
    // in the bin. Returns false, with a message, when the move failed: the task stays listed.
    bool MoveTaskFileToBin(int index);
    // Brings a task back from the bin: its file moves unchanged to a fresh name at the end of the list, and the
    // task comes back for the list to append (a note shows its window where it stood). Returns nothing when
    // the task could not come back; a failure is shown, and the bin keeps the file.
    std::optional<TStoredTask> RestoreTaskFile(const TBinEntry& entry);
    // Returns whether the list file now matches the entries.
    bool SaveList();

    // Full path of each entry's file, in list order; empty for a task whose file could not be created yet.
    QStringList Paths() const;
    // The names of listed files that could not be loaded: they stay listed, after the entries' files.
    QStringList Unloaded;
    // The claim on the data folder, checked before every write; none in tests that need none.
    TSingleInstance* DataFolderLock = nullptr;

private:
    // A task of the list and its file, in the list's order.
    struct TEntry
    {
        QString Path;
        const TTask* Task;
    };
    // Builds the task of a file's lines joined with CR LF and gives its tag; throws EError for a tag of no
    // known kind.
    std::unique_ptr<TTask> BuildTask(const QString& text, QString& tag) const;
    // Reads one task file of the data folder and keeps it as the next entry. Throws EError when the file
    // cannot be read, is not a regular file, is larger than a task file can be, or holds no task of a known
    // kind.
    TStoredTask LoadTaskFile(const TFolderHandle& folder, const QString& name);
    class TLoadFailures;
    enum class TFolderState { Ready, Rewritten, Refused };
    // Makes a vanished data folder anew with every task (Rewritten); refuses to write into a folder that this
    // copy does not hold (another copy runs on it, or it was replaced), saying so once.
    TFolderState CheckDataFolder();
    void RewriteEverything();
    // The file names of the entries, then Unloaded: what list.dat names.
    QStringList ListedNames() const;
    // Reads list.dat into names; false when there is nothing to read. An unreadable list is renamed aside.
    bool ReadList(QStringList& names, TLoadFailures& failures);
    void LoadListed(const QString& name, const TFolderHandle& folder, TLoadFailures& failures,
                    std::vector<TStoredTask>& loaded);
    QString NewTaskFilePath() const;
    void WriteNewTaskFile(TEntry& entry);

    std::vector<TEntry> entries_;
    QHash<QString, TTaskFactory> kinds_;
    // What the last load found wrong, until it is shown.
    QStringList loadProblems_;
    bool refusalShown_ = false;
};

#pragma once
// The task store: one file per task in the data folder and "list.dat" naming them in list order.
// Every change is written at once; nothing waits for a later save.

#include "tasks/StoredTextU.h"
#include "tasks/TaskU.h"

#include <QHash>
#include <QStringList>


class TSingleInstance;
class TTaskList;
struct TBinEntry;

// A task file name of the data folder: 1 to 100000 followed by ".dat", nothing else. Every name taken from
// a list file goes through it, so that a damaged or crafted list never reaches a file anywhere else.
bool IsTaskFileName(QStringView name);
// The number such a name stands for, or 0 for any other name.
int TaskFileNumber(QStringView name);

class TSerializer
{
public:
    // Remembers the list and the kinds (type tag to factory) and loads every stored task at once.
    TSerializer(TTaskList& list, QHash<QString, TTaskFactory> kinds);
    Q_DISABLE_COPY_MOVE(TSerializer)

    // Loads the tasks that list.dat names, in its order, then the task files of the data folder that it does
    // not name (left by a kill between a file's write and the list's); the entries that fail are reported
    // together in one message, each by its file's name, and stay listed with their files kept. A listed file
    // that is not there is dropped: the store removes a file before it unlists it. A list that cannot be
    // read at all is renamed aside, never overwritten. Temporary files left by an interrupted save go first.
    void LoadAll();
    // Reads one task file of the data folder and appends its row; its path becomes the row's entry in Paths.
    // Throws EError when the file cannot be read, is not a regular file, is larger than a task file can be,
    // or holds no task of a known kind.
    void LoadTaskFile(const TFolderHandle& folder, const QString& name);
    // Writes the newest row's task to a fresh file and lists it.
    void AddTaskFile(const TTask& task);
    void RewriteTaskFile(const TTask& task, int index);
    // Deletes the file, then drops the entry and rewrites the list: a kill in between leaves a listed name
    // without its file, which the next start drops. Returns whether the entry is gone; a file that cannot be
    // deleted stays listed.
    bool DeleteTaskFile(int index);
    // As DeleteTaskFile, but the file moves to the bin first, so that every moment leaves the task listed or
    // in the bin. Returns false, with a message, when the move failed: the task stays listed.
    bool MoveTaskFileToBin(int index);
    // Brings a task back from the bin: its file moves unchanged to a fresh name at the end of the list and its
    // row is appended (a note shows its window where it stood). Returns whether the task came back; a failure
    // is shown, and the bin keeps the file.
    bool RestoreTaskFile(const TBinEntry& entry);
    // Returns whether the list file now matches Paths.
    bool SaveList();

    // Full path of each row's file, in row order; empty for a row whose file could not be created yet.
    QStringList Paths;
    // The names of listed files that could not be loaded: they stay listed, after the rows' files.
    QStringList Unloaded;
    // The claim on the data folder, checked before every write; none in tests that need none.
    TSingleInstance* DataFolderLock = nullptr;

private:
    // Builds the task of a file's lines joined with CR LF and gives its tag; throws EError for a tag of no
    // known kind.
    std::unique_ptr<TTask> BuildTask(const QString& text, QString& tag) const;
    class TLoadFailures;
    enum class TFolderState { Ready, Rewritten, Refused };
    // Makes a vanished data folder anew with every task (Rewritten); refuses to write into a folder that this
    // copy does not hold (another copy runs on it, or it was replaced), saying so once.
    TFolderState CheckDataFolder();
    void RewriteEverything();
    // The file names of the rows, then Unloaded: what list.dat names.
    QStringList ListedNames() const;
    // Reads list.dat into names; false when there is nothing to read. An unreadable list is renamed aside.
    bool ReadList(QStringList& names, TLoadFailures& failures);
    void LoadListed(const QString& name, const TFolderHandle& folder, TLoadFailures& failures);
    QString NewTaskFilePath() const;
    void WriteNewTaskFile(const TTask& task, int index);

    TTaskList& list_;
    QHash<QString, TTaskFactory> kinds_;
    bool refusalShown_ = false;
};

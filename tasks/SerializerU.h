#pragma once
// The task store: one file per task in the data folder and "list.dat" naming them in list order.
// Every change is written at once; nothing waits for a later save.

#include "tasks/StoredTextU.h"
#include "tasks/TaskU.h"

#include <QHash>
#include <QStringList>

#include <functional>

class TTaskList;

// A task file name of the data folder: 1 to 100000 followed by ".dat", nothing else. Every name taken from
// a list file goes through it, so that a damaged or crafted list never reaches a file anywhere else.
bool IsTaskFileName(const QString& name);
// The number such a name stands for, or 0 for any other name.
int TaskFileNumber(const QString& name);

class TSerializer
{
public:
    // Remembers the list and the kinds (type tag to factory) and loads every stored task at once.
    TSerializer(TTaskList& list, QHash<QString, TTaskFactory> kinds);
    Q_DISABLE_COPY_MOVE(TSerializer)

    // Loads the tasks that list.dat names, in its order; the entries that fail are reported together in
    // one message, each by its file's name. Temporary files left by an interrupted save go first.
    void LoadAll();
    // Reads one task file of the data folder and appends its row; its path becomes the row's entry in Paths.
    // Throws EError when the file cannot be read, is not a regular file, is larger than a task file can be,
    // or holds no task of a known kind.
    void LoadTaskFile(const TStoredFolder& folder, const QString& name);
    // Writes the newest row's task to a fresh file and lists it.
    void AddTaskFile(const TTask& task);
    void RewriteTaskFile(const TTask& task, int index);
    // Drops the entry and rewrites the list, then deletes the file.
    void DeleteTaskFile(int index);
    // As DeleteTaskFile, but the file goes to the bin: a crash in between leaves at worst a file that no list
    // names, in the data folder or in the bin.
    void MoveTaskFileToBin(int index);
    // Brings a task back from the bin: its bytes go unchanged to a fresh file at the end of the list, its row is
    // appended (a note shows its window where it stood), and only then does the bin's file go. Returns whether
    // the task came back; a failure is shown, and the bin keeps the file.
    bool RestoreTaskFile(const QString& binPath);
    // Returns whether the list file now matches Paths.
    bool SaveList();

    // Full path of each row's file, in row order; empty for a row whose file could not be created yet.
    QStringList Paths;
    // Called when the data folder had gone and was made anew, before anything is written into it.
    std::function<void()> DataFolderRecreated;

private:
    // Builds the task of a file's lines joined with CR LF and gives its tag; throws EError for a tag of no
    // known kind.
    std::unique_ptr<TTask> BuildTask(const QString& text, QString& tag) const;
    // Drops the entry and rewrites the list; returns the file's path once no list names it, else empty.
    QString UnlistTaskFile(int index);
    QString NewTaskFilePath() const;
    void WriteNewTaskFile(const TTask& task, int index);
    bool RestoreVanishedFolder();

    TTaskList& list_;
    QHash<QString, TTaskFactory> kinds_;
};

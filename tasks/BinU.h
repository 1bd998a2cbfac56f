#pragma once
// The bin ("Kosz"): the files of the tasks the user deleted, kept for a while in the folder "kosz" of the data
// folder so that a slip of the mouse loses nothing. A file keeps its bytes in the bin; its name
// "<order>-<yyyyMMddTHHmmssZ>.dat" carries the order of deletion and its time (UTC), so the bin needs no
// file of its own. The store never loads from the bin: no task file name holds a folder.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Describes a task from its stored text (the type tag, then the payload lines, joined with CR LF) without
// building its windows, as the task list's "Informacje" column would. Throws when the text holds no task.
using TTaskDescriber = std::function<QString(const QString& text)>;

struct TBinEntry
{
    QString Path;
    qint64 Order = 0; // later deletions have higher numbers; 0 for a file the bin did not name
    QDateTime Deleted; // local time; for a file the bin did not name, when it was last written
    QString Tag; // the type tag, empty when damaged
    QString Description; // one line; for a damaged file its name and what is wrong with it
    bool Damaged = false; // holds no task that could come back; it can only be deleted
};

// At most this many files stay in the bin, and none deleted longer ago than this many days.
constexpr int MaxBinEntries = 100;
constexpr int MaxBinDays = 30;

// DataDir() + "kosz/".
QString BinDir();

// Moves the file into the bin under the next name, then prunes the bin. The move is a rename, so the file is
// either still where it was or whole in the bin. Throws EError with the system's description.
void PutInBin(const QString& path);

// Every file in the bin, newest first. A file that cannot be read, is larger than a task file can be, or
// whose kind is unknown or whose describer throws is listed as damaged.
QList<TBinEntry> BinEntries(const QHash<QString, TTaskDescriber>& describers);

// Deletes for good every file beyond the newest MaxBinEntries and every file deleted more than MaxBinDays
// ago (by the program's clock).
void PruneBin();

// Deletes one file of the bin, or every file, for good; returns whether they are gone.
bool RemoveFromBin(const QString& path);
bool EmptyBin();

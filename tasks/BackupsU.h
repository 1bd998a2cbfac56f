#pragma once
// Daily copies of the data ("Kopie zapasowe"): list.dat, kolory.dat and every task file of the data folder,
// copied into "kopie/RRRR-MM-DD/" there, beside "spis.dat", which names each copied file with its size and
// SHA-256. A copy is written in a temporary folder and renamed into place once whole, so it is whole or not
// there at all. The last KeptBackups copies are kept. The store never loads from here (no task file name
// holds a folder), the bin never sees it, and nothing here is followed through a link.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TTaskList;

struct TBackupEntry
{
    QString Name; // the folder's name: the day, and "-2", "-3"… for further copies of that day
    QDateTime Made; // local time; for a damaged copy without its list of contents, the day of its name
    int TaskCount = 0;
    bool Damaged = false; // cannot be restored
    QString Problem; // what is wrong with a damaged copy
};

constexpr int KeptBackups = 14;

// DataDir() + "kopie/".
QString BackupsDir();

// The data as it stands, read whole, so a copy of this moment can be written later.
struct TBackupSnapshot
{
    QDateTime Taken;
    QList<std::pair<QString, QByteArray>> Files; // name in the data folder, contents
};

// The data as it stands (TakeSnapshot) unless there is a copy of today (by the program's clock) already.
// Throws EError when a file cannot be read.
std::optional<TBackupSnapshot> DailySnapshot();

// Makes the copy of today unless there is one of today already; returns whether it made one. Throws EError as
// MakeBackup.
bool MakeDailyBackup();

TBackupSnapshot TakeSnapshot();

// Writes a snapshot as a copy named after the day it was taken, as MakeBackup does, and returns its name.
QString WriteBackup(const TBackupSnapshot& snapshot);

// Makes a copy now and returns its name: today's date, with the next free number when today has a copy.
// Copies beyond the newest KeptBackups are deleted. Throws EError when a file cannot be read or written, or
// when something other than a folder stands in place of "kopie"; nothing of the copy is left then.
QString MakeBackup();

// Every copy, newest first. A copy whose list of contents is missing or does not read, or that lacks a file
// the list names or holds it with another size, is damaged.
QList<TBackupEntry> Backups();

// Replaces the tasks with those of the copy: checks every file of the copy against its list (size and
// SHA-256) and refuses a damaged one, changing nothing; then saves the current data as one more copy (so the
// restore can be undone), writes the copy's task files, kolory.dat and list.dat into the data folder, deletes
// the task files that the copy does not hold, and loads the task list anew from the folder. Returns the name
// of the copy of the data as it was. Throws EError.
QString RestoreBackup(TTaskList& list, const QString& name);

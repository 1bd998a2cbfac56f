#pragma once
// The bin ("Kosz"): the files of the tasks the user deleted, kept for a while in the folder "kosz" of the data
// folder so that a slip of the mouse loses nothing. A file keeps its bytes in the bin; its name
// "<order>-<yyyyMMddTHHmmssZ>.dat" carries the order of deletion and its time (UTC), so the bin needs no
// file of its own. The store never loads from the bin: no task file name holds a folder. The bin is only
// ever a real folder inside the data folder: a link in its place, or a file, is refused, never followed.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Describes a task from its stored text (the type tag, then the payload lines, joined with CR LF) without
// building its windows, as the task list's "Informacje" column would. Throws when the text holds no task.
using TTaskDescriber = std::function<QString(const QString& text)>;

struct TBinEntry
{
    QByteArray FileName; // the name as the file system holds it, which need not be valid UTF-8
    QString Path; // the bin's folder and the name, for showing it
    QString
        Order; // decimal digits without leading zeros, later deletions higher; empty for a file the bin did not name
    QDateTime Deleted; // local time; for a file the bin did not name, when it was last written
    QString Tag; // the type tag, empty when damaged
    QString Description; // one line; for a damaged file its name and what is wrong with it
    QString Text; // the stored text, lines joined with CR LF, for the search; empty when damaged
    bool Damaged = false; // holds no task that could come back; it can only be deleted
};

// At most this many files stay in the bin, and none deleted longer ago than this many days.
constexpr int MaxBinEntries = 100;
constexpr int MaxBinDays = 30;

// DataDir() + "kosz/".
QString BinDir();

// Why the bin cannot be used (something other than a folder stands in its place), or an empty text.
QString BinProblem();

// Moves the file into the bin under the next name, then prunes the bin, never the file just moved. The move
// is a rename, so the file is either still where it was or whole in the bin. Throws EError when the bin is
// unusable or the move fails.
void PutInBin(const QString& path);

// Every file in the bin, newest first. A file that cannot be read, is larger than a task file can be, or
// whose kind is unknown or whose describer throws is listed as damaged.
QList<TBinEntry> BinEntries(const QHash<QString, TTaskDescriber>& describers);

// The bytes of a file of the bin, read as the store reads a task file. Throws EError.
QByteArray ReadBinFile(const TBinEntry& entry);
// Moves a file of the bin to path, replacing a file there. Throws EError.
void TakeFromBin(const TBinEntry& entry, const QString& path);

// Deletes for good every file that the bin named beyond the newest MaxBinEntries and every one deleted more
// than MaxBinDays ago (by the program's clock). Files of other names are the user's: they stay. A bin that
// is not a real folder is left alone.
void PruneBin();

// Deletes one file of the bin for good; returns whether it is gone.
bool RemoveFromBin(const TBinEntry& entry);
// Deletes every file of the bin for good; returns the names of those that could not be deleted.
QStringList EmptyBin();

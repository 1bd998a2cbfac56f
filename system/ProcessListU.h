#pragma once
// Finds the running copies of a program in a /proc tree (the system's, or a tree of files laid out the same
// way). Comm names are cut to 15 characters, so processes are told by their executable and their argv[0].

#include <QList>
#include <QString>

struct TProcessEntry
{
    qint64 Pid = 0;
    qint64 ParentPid = 0;
    quint64 StartTime = 0; // clock ticks after boot; tells the process from a later one with the same number
    bool UnderMatch = false; // a descendant of another running copy, which closes it along
};

// The processes of user uid, other than ownPid, that run the program at path: their executable is that very
// file (links followed), or is named as its file name, or their argv[0] is. In ascending order of pid.
QList<TProcessEntry> RunningCopies(const QString& path, const QString& procRoot, uint uid, qint64 ownPid);

// The process is still the one that was found: same number, same start.
bool IsStillRunning(const TProcessEntry& process, const QString& procRoot);

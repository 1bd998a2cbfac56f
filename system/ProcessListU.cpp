/*
 * Finds running copies of a program by scanning a /proc-style tree. For each numeric entry, stat
 * gives the state, parent and start time, status gives the real uid, and exe or argv[0] ties the
 * process to the program. The parent of every process is kept, so a copy whose ancestor is another
 * copy can be marked UnderMatch. IsStillRunning re-reads stat and compares the start time, so a
 * pid reused by a new process is not taken for the old one.
 */
#include "system/ProcessListU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace {
const QLatin1String deletedMark(" (deleted)");

QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    // Files under /proc report a size of 0; read what they give, up to a bound.
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

QString FileName(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

std::optional<uint> RealUid(const QString& processDir)
{
    for (const QByteArray& line : ReadSmallFile(processDir + QLatin1String("/status")).split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool ok = false;
        // The Uid line lists real, effective, saved and filesystem uids, and the first one is the
        // real uid.
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        if (ok)
            return uid;
    }
    return std::nullopt;
}

struct TStat
{
    char state = 0;
    qint64 parent = 0;
    quint64 start = 0;
};

std::optional<TStat> ReadStat(const QString& processDir)
{
    // "pid (comm) state ppid ...": comm may hold spaces and parentheses, so fields count from the last ")".
    const QByteArray stat = ReadSmallFile(processDir + QLatin1String("/stat"));
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(end + 1).simplified().split(' ');
    // After ")", fields[0] is the state, fields[1] the parent pid and fields[19] the start time,
    // which is field 22 when pid and comm are counted. Fewer than 20 fields cannot hold it.
    if (fields.size() < 20)
        return std::nullopt;
    bool parentOk = false, startOk = false;
    const TStat result {fields[0].isEmpty() ? char(0) : fields[0].front(), fields[1].toLongLong(&parentOk),
                        fields[19].toULongLong(&startOk)};
    if (!parentOk || !startOk)
        return std::nullopt;
    return result;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat first {}, second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool RunsProgram(const QString& processDir, const QString& path, const QString& name)
{
    const QString exe = processDir + QLatin1String("/exe");
    // Same device and inode matches a hard link or a symlink to the program as well.
    if (SameFile(exe, path))
        return true;
    QString exeTarget = QFile::symLinkTarget(exe);
    // A program replaced on disk while it runs.
    if (exeTarget.endsWith(deletedMark))
        exeTarget.chop(deletedMark.size());
    // This tier, like argv[0] below, matches on file name only, so any executable with that name
    // counts.
    if (!exeTarget.isEmpty() && FileName(exeTarget) == name)
        return true;
    const QByteArray commandLine = ReadSmallFile(processDir + QLatin1String("/cmdline"));
    // argv[0] ends at the first NUL. An empty cmdline, as with kernel threads, gives nothing to
    // match.
    const QString argv0 = QFile::decodeName(commandLine.left(commandLine.indexOf('\0')));
    return !argv0.isEmpty() && FileName(argv0) == name;
}
}

QList<TProcessEntry> RunningCopies(const QString& path, const QString& procRoot, uint uid, qint64 ownPid)
{
    const QString name = FileName(path);
    if (name.isEmpty())
        return {};
    QHash<qint64, qint64> parents;
    QList<TProcessEntry> copies;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString processDir = procRoot + QLatin1Char('/') + entry;
        const std::optional<TStat> stat = ReadStat(processDir);
        if (!stat)
            continue; // ended meanwhile
        // The parent is recorded before any filtering, so ancestry can be followed through
        // processes that are not copies.
        parents.insert(pid, stat->parent);
        if (pid == ownPid || RealUid(processDir) != uid || !RunsProgram(processDir, path, name))
            continue;
        copies.append({pid, stat->parent, stat->start, false});
    }
    // Sorting by pid gives callers a stable order.
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.Pid < b.Pid; });
    QSet<qint64> copyPids;
    for (const TProcessEntry& copy : std::as_const(copies))
        copyPids.insert(copy.Pid);
    for (TProcessEntry& copy : copies) {
        QSet<qint64> seen;
        // A missing pid gives a parent of 0 and ends the walk, and seen stops a loop. For a copy
        // 500 under a shell 400 under a copy 300, the walk reaches 300, so 500 is marked
        // UnderMatch.
        for (qint64 up = copy.ParentPid; up > 0 && !seen.contains(up); up = parents.value(up)) {
            seen.insert(up);
            if (copyPids.contains(up)) {
                copy.UnderMatch = true;
                break;
            }
        }
    }
    return copies;
}

bool IsStillRunning(const TProcessEntry& process, const QString& procRoot)
{
    const std::optional<TStat> stat = ReadStat(procRoot + QLatin1Char('/') + QString::number(process.Pid));
    // A zombie has ended; only its parent has not collected it yet.
    return stat && stat->start == process.StartTime && stat->state != 'Z' && stat->state != 'X';
}

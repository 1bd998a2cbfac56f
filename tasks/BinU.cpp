#include "tasks/BinU.h"

#include "base/ErrorU.h"
#include "system/ClockU.h"
#include "tasks/AppDirU.h"
#include "tasks/StoredTextU.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString stampFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

const QRegularExpression& BinNameForm()
{
    static const QRegularExpression form(QStringLiteral("^([0-9]+)-([0-9]{8}T[0-9]{6}Z)\\.dat$"));
    return form;
}

QByteArray NativeBinDir()
{
    return QFile::encodeName(DataDir() + QStringLiteral("kosz"));
}

// The bin's folder, opened without following a link in its place, so that nothing the bin does can reach
// another folder.
class TBinFolder
{
public:
    TBinFolder() : fd_(::open(NativeBinDir().constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) { }
    ~TBinFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Q_DISABLE_COPY_MOVE(TBinFolder)

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    // The names of everything in the folder but folders, whatever bytes they hold.
    QList<QByteArray> Files() const
    {
        QList<QByteArray> names;
        const int listing = fd_ >= 0 ? ::dup(fd_) : -1;
        DIR* const dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (!dir) {
            if (listing >= 0)
                ::close(listing);
            return names;
        }
        ::rewinddir(dir);
        while (const dirent* const entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            if (entry->d_type == DT_DIR)
                continue;
            struct stat info {};
            if (entry->d_type == DT_UNKNOWN && ::fstatat(fd_, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(info.st_mode))
                continue;
            names.append(name);
        }
        ::closedir(dir);
        return names;
    }

private:
    int fd_;
};

QString WithoutLeadingZeros(QString digits)
{
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    return digits;
}

// Orders are decimal numbers of any length: the longer one is larger, and of two as long the text tells.
int CompareOrders(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

QString NextOrder(QString order)
{
    if (order.isEmpty())
        return QStringLiteral("1");
    qsizetype digit = order.size() - 1;
    while (digit >= 0 && order[digit] == QLatin1Char('9'))
        order[digit--] = QLatin1Char('0');
    if (digit < 0)
        order.prepend(QLatin1Char('1'));
    else
        order[digit] = QChar(order[digit].unicode() + 1);
    return order;
}

// The order and time of deletion a file's name tells; a file that the bin did not name counts as the
// oldest, deleted when it was last written.
TBinEntry EntryOf(const TBinFolder& folder, const QByteArray& fileName)
{
    TBinEntry entry;
    entry.FileName = fileName;
    const QString name = QFile::decodeName(fileName);
    entry.Path = BinDir() + name;
    const QRegularExpressionMatch match = BinNameForm().match(name);
    if (match.hasMatch()) {
        QDateTime deleted = QDateTime::fromString(match.captured(2), stampFormat);
        deleted.setTimeSpec(Qt::UTC);
        const QString order = WithoutLeadingZeros(match.captured(1));
        if (deleted.isValid() && order != QLatin1String("0")) {
            entry.Order = order;
            entry.Deleted = deleted.toLocalTime();
            return entry;
        }
    }
    struct stat info {};
    if (::fstatat(folder.Fd(), fileName.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        entry.Deleted = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec);
    return entry;
}

bool NewerFirst(const TBinEntry& a, const TBinEntry& b)
{
    if (const int order = CompareOrders(a.Order, b.Order))
        return order > 0;
    if (a.Deleted != b.Deleted)
        return a.Deleted > b.Deleted;
    return a.FileName > b.FileName;
}

QList<TBinEntry> EntriesByName(const TBinFolder& folder)
{
    QList<TBinEntry> entries;
    for (const QByteArray& name : folder.Files())
        entries.append(EntryOf(folder, name));
    std::sort(entries.begin(), entries.end(), NewerFirst);
    return entries;
}

void Describe(const TBinFolder& folder, TBinEntry& entry, const QHash<QString, TTaskDescriber>& describers)
{
    try {
        const QByteArray bytes = ReadStoredBytesIn(folder.Fd(), entry.FileName, MaxTaskFileBytes);
        const QStringList lines = SplitStoredLines(DecodeStoredText(bytes));
        const QString tag = lines.value(0);
        const auto describe = describers.constFind(tag);
        if (describe == describers.constEnd())
            throw EError(QStringLiteral("nieznany typ zadania"));
        entry.Text = tag + QStringLiteral("\r\n") + lines.mid(1).join(QStringLiteral("\r\n"));
        entry.Description = (*describe)(entry.Text);
        entry.Description.replace(QLatin1String("\r\n"), QLatin1String(" "));
        entry.Tag = tag;
    } catch (const std::exception& error) {
        entry.Damaged = true;
        entry.Tag.clear();
        entry.Text.clear();
        entry.Description = QFile::decodeName(entry.FileName) + QStringLiteral(": ") + ErrorText(error);
    }
}

// Deletes the files that the bin named beyond its limits, but never the one named keep.
void Prune(const TBinFolder& folder, const QByteArray& keep = {})
{
    const QDateTime oldestKept = Clock().Now().addDays(-MaxBinDays);
    int rank = 0;
    for (const TBinEntry& entry : EntriesByName(folder)) {
        if (entry.Order.isEmpty())
            continue;
        ++rank;
        if (entry.FileName != keep && (rank > MaxBinEntries || entry.Deleted < oldestKept))
            ::unlinkat(folder.Fd(), entry.FileName.constData(), 0);
    }
}
}

QString BinDir()
{
    return DataDir() + QStringLiteral("kosz/");
}

QString BinProblem()
{
    struct stat info {};
    if (::lstat(NativeBinDir().constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return {};
    const QString shown = QDir::toNativeSeparators(DataDir() + QStringLiteral("kosz"));
    return S_ISLNK(info.st_mode) ? QStringLiteral("kosz %1 jest dowiązaniem, a nie folderem").arg(shown)
                                 : QStringLiteral("kosz %1 nie jest folderem").arg(shown);
}

void PutInBin(const QString& path)
{
    if (::mkdir(NativeBinDir().constData(), 0777) != 0 && errno != EEXIST) {
        throw EError(QStringLiteral("nie można utworzyć folderu %1 (%2)")
                         .arg(QDir::toNativeSeparators(BinDir()), SystemReasonText(errno)));
    }
    const QString problem = BinProblem();
    if (!problem.isEmpty())
        throw EError(problem);
    const TBinFolder folder;
    if (!folder.IsOpen())
        throw EError(SystemReasonText(errno));
    QString newest;
    for (const QByteArray& name : folder.Files()) {
        const QRegularExpressionMatch match = BinNameForm().match(QString::fromLatin1(name));
        if (match.hasMatch() && CompareOrders(WithoutLeadingZeros(match.captured(1)), newest) > 0)
            newest = WithoutLeadingZeros(match.captured(1));
    }
    const QString stamp = Clock().Now().toUTC().toString(stampFormat);
    const QByteArray target = QStringLiteral("%1-%2.dat").arg(NextOrder(newest).rightJustified(6, QLatin1Char('0')), stamp).toLatin1();
    if (::renameat(AT_FDCWD, QFile::encodeName(path).constData(), folder.Fd(), target.constData()) != 0)
        throw EError(SystemReasonText(errno));
    Prune(folder, target);
}

QList<TBinEntry> BinEntries(const QHash<QString, TTaskDescriber>& describers)
{
    const TBinFolder folder;
    QList<TBinEntry> entries = EntriesByName(folder);
    for (TBinEntry& entry : entries)
        Describe(folder, entry, describers);
    return entries;
}

QByteArray ReadBinFile(const TBinEntry& entry)
{
    const TBinFolder folder;
    if (!folder.IsOpen())
        throw EError(BinProblem().isEmpty() ? SystemReasonText(errno) : BinProblem());
    return ReadStoredBytesIn(folder.Fd(), entry.FileName, MaxTaskFileBytes);
}

void PruneBin()
{
    const TBinFolder folder;
    if (folder.IsOpen())
        Prune(folder);
}

bool RemoveFromBin(const TBinEntry& entry)
{
    const TBinFolder folder;
    if (!folder.IsOpen())
        return errno == ENOENT;
    return ::unlinkat(folder.Fd(), entry.FileName.constData(), 0) == 0 || errno == ENOENT;
}

QStringList EmptyBin()
{
    QStringList left;
    const TBinFolder folder;
    for (const QByteArray& name : folder.Files()) {
        if (::unlinkat(folder.Fd(), name.constData(), 0) != 0 && errno != ENOENT)
            left.append(QFile::decodeName(name));
    }
    return left;
}

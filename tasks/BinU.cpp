/*
 * Keeps deleted task files in the bin folder. Every read, move and removal goes through a
 * TBinFolder handle, opened without following a link in the folder's place. PutInBin finds the
 * highest order among the bin's names, moves the file in under the next order and a UTC stamp,
 * then prunes. BinEntries sorts entries with NewerFirst and reads each file to describe it. Orders
 * stay digit strings compared by length and then text, so they never overflow, and files the bin
 * did not name are listed but never pruned.
 */
#include "tasks/BinU.h"

#include "base/ErrorU.h"
#include "system/ClockU.h"
#include "tasks/AppDirU.h"
#include "tasks/FileSystemU.h"
#include "tasks/StoredTextU.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

namespace {
// 'T' and 'Z' are literal characters. The stamp is written from UTC time and read back with the
// UTC spec set.
const QString stampFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

const QRegularExpression& BinNameForm()
{
    // Group 1 is the order, group 2 the stamp.
    static const QRegularExpression form(QStringLiteral("^([0-9]+)-([0-9]{8}T[0-9]{6}Z)\\.dat$"));
    return form;
}

QString BinFolderPath()
{
    return DataDir() + QStringLiteral("kosz");
}

// The bin's folder, opened without following a link in its place, so that nothing the bin does can reach
// another folder.
class TBinFolder : public TFolderHandle
{
public:
    TBinFolder() : TFolderHandle(BinFolderPath(), false) { }

    // The names of everything in the folder but folders, whatever bytes they hold.
    QList<QByteArray> Files() const
    {
        QList<QByteArray> names;
        ForEachName([&](const char* name, size_t length, bool folder) {
            if (!folder)
                names.append(QByteArray(name, qsizetype(length)));
        });
        return names;
    }
};

QString WithoutLeadingZeros(QString digits)
{
    // At least one digit is kept: "000012" becomes "12", and "000" becomes "0".
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    return digits;
}

// Orders are decimal numbers of any length: the longer one is larger, and of two as long the text tells.
int CompareOrders(const QString& a, const QString& b)
{
    // Both sides are free of leading zeros, so length decides first. "10" beats "9", though it
    // sorts first as text.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

QString NextOrder(QString order)
{
    if (order.isEmpty())
        return QStringLiteral("1");
    // The carry runs from the right: "199" becomes "200", "999" becomes "1000", and an empty order
    // becomes "1".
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
    const QString name = FileNameText(fileName);
    entry.Path = BinDir() + name;
    const QRegularExpressionMatch match = BinNameForm().match(name);
    if (match.hasMatch()) {
        QDateTime deleted = QDateTime::fromString(match.captured(2), stampFormat);
        deleted.setTimeSpec(Qt::UTC);
        const QString order = WithoutLeadingZeros(match.captured(1));
        // Order "0" and stamps that are not real times, such as month 13, fall through. Such a
        // file is treated as unnamed, with an empty Order.
        if (deleted.isValid() && order != QLatin1String("0")) {
            entry.Order = order;
            entry.Deleted = deleted.toLocalTime();
            return entry;
        }
    }
    // An empty Order compares below any order by length, so unnamed files sort after every named
    // one, by modification time.
    const TPathFacts facts = folder.Facts(fileName);
    if (facts.Exists)
        entry.Deleted = QDateTime::fromSecsSinceEpoch(facts.ModifiedSecs);
    return entry;
}

bool NewerFirst(const TBinEntry& a, const TBinEntry& b)
{
    if (const int order = CompareOrders(a.Order, b.Order))
        return order > 0;
    if (a.Deleted != b.Deleted)
        return a.Deleted > b.Deleted;
    // The last tiebreak on the raw name makes the sort order total.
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
        const QByteArray bytes = ReadStoredBytesIn(folder, entry.FileName, MaxTaskFileBytes);
        const QStringList lines = SplitStoredLines(DecodeStoredText(bytes));
        const QString tag = lines.value(0);
        const auto describe = describers.constFind(tag);
        if (describe == describers.constEnd())
            throw EError(QStringLiteral("nieznany typ zadania"));
        // The text is rebuilt with CR LF, the form TTaskDescriber expects.
        entry.Text = tag + QStringLiteral("\r\n") + lines.mid(1).join(QStringLiteral("\r\n"));
        entry.Description = (*describe)(entry.Text);
        entry.Description.replace(QLatin1String("\r\n"), QLatin1String(" "));
        entry.Tag = tag;
    } catch (const std::exception& error) {
        entry.Damaged = true;
        entry.Tag.clear();
        entry.Text.clear();
        entry.Description = FileNameText(entry.FileName) + QStringLiteral(": ") + ErrorText(error);
    }
}

// Deletes the files that the bin named beyond its limits, but never the one named keep.
void Prune(const TBinFolder& folder, const QByteArray& keep = {})
{
    const QDateTime oldestKept = Clock().Now().addDays(-MaxBinDays);
    int rank = 0;
    for (const TBinEntry& entry : EntriesByName(folder)) {
        // Unnamed files are neither ranked nor removed, so they take no place among the
        // MaxBinEntries. The 101st named file, counted newest first, is removed.
        if (entry.Order.isEmpty())
            continue;
        ++rank;
        if (entry.FileName != keep && (rank > MaxBinEntries || entry.Deleted < oldestKept))
            folder.Remove(entry.FileName);
    }
}
}

QString BinDir()
{
    return DataDir() + QStringLiteral("kosz/");
}

QString BinProblem()
{
    const TPathFacts facts = PathFacts(BinFolderPath());
    if (!facts.Exists || facts.Folder)
        return {};
    const QString shown = QDir::toNativeSeparators(BinFolderPath());
    return facts.Link ? QStringLiteral("kosz %1 jest dowiązaniem, a nie folderem").arg(shown)
                      : QStringLiteral("kosz %1 nie jest folderem").arg(shown);
}

void PutInBin(const QString& path)
{
    if (!MakeFolder(BinFolderPath())) {
        throw EError(QStringLiteral("nie można utworzyć folderu %1 (%2)")
                         .arg(QDir::toNativeSeparators(BinDir()), SystemReasonText(errno)));
    }
    // MakeFolder can report success while a file or link stands at the path; BinProblem catches
    // that case.
    const QString problem = BinProblem();
    if (!problem.isEmpty())
        throw EError(problem);
    const TBinFolder folder;
    if (!folder.IsOpen())
        throw EError(SystemReasonText(errno));
    QString newest;
    for (const QByteArray& name : folder.Files()) {
        // The order is read as Latin-1; names that do not match the bin's form are ignored.
        const QRegularExpressionMatch match = BinNameForm().match(QString::fromLatin1(name));
        if (match.hasMatch() && CompareOrders(WithoutLeadingZeros(match.captured(1)), newest) > 0)
            newest = WithoutLeadingZeros(match.captured(1));
    }
    const QString stamp = Clock().Now().toUTC().toString(stampFormat);
    const QByteArray target
        = QStringLiteral("%1-%2.dat").arg(NextOrder(newest).rightJustified(6, QLatin1Char('0')), stamp).toLatin1();
    if (!folder.MoveIn(path, target))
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
    // errno is the failed open's; a file or link standing in the bin's place gets the clearer
    // message.
    if (!folder.IsOpen())
        throw EError(BinProblem().isEmpty() ? SystemReasonText(errno) : BinProblem());
    return ReadStoredBytesIn(folder, entry.FileName, MaxTaskFileBytes);
}

void TakeFromBin(const TBinEntry& entry, const QString& path)
{
    const TBinFolder folder;
    if (!folder.IsOpen() || !folder.MoveOut(entry.FileName, path))
        throw EError(SystemReasonText(errno));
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
    // A bin that is not there counts as the file being gone.
    if (!folder.IsOpen())
        return errno == ENOENT;
    return folder.Remove(entry.FileName) || errno == ENOENT;
}

QStringList EmptyBin()
{
    QStringList left;
    const TBinFolder folder;
    for (const QByteArray& name : folder.Files()) {
        // ENOENT means the file has already disappeared, so it is not reported as left.
        if (!folder.Remove(name) && errno != ENOENT)
            left.append(FileNameText(name));
    }
    return left;
}

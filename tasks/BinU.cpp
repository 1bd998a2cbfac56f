#include "tasks/BinU.h"

#include "system/ClockU.h"
#include "tasks/AppDirU.h"
#include "tasks/ErrorU.h"
#include "tasks/StoredTextU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
// The same limit as the store's: a larger file is no task of ours.
constexpr qint64 maxBinFileBytes = 1 << 20;
const QString stampFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

const QRegularExpression& BinNameForm()
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,18})-([0-9]{8}T[0-9]{6}Z)\\.dat$"));
    return form;
}

QFileInfoList BinFiles()
{
    return QDir(BinDir()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The order and time of deletion a file's name tells; a file that the bin did not name counts as the
// oldest, deleted when it was last written.
TBinEntry EntryOf(const QFileInfo& file)
{
    TBinEntry entry;
    entry.Path = file.absoluteFilePath();
    const QRegularExpressionMatch name = BinNameForm().match(file.fileName());
    if (name.hasMatch()) {
        QDateTime deleted = QDateTime::fromString(name.captured(2), stampFormat);
        deleted.setTimeSpec(Qt::UTC);
        const qint64 order = name.captured(1).toLongLong();
        if (deleted.isValid() && order > 0) {
            entry.Order = order;
            entry.Deleted = deleted.toLocalTime();
            return entry;
        }
    }
    entry.Deleted = file.lastModified();
    return entry;
}

bool NewerFirst(const TBinEntry& a, const TBinEntry& b)
{
    if (a.Order != b.Order)
        return a.Order > b.Order;
    if (a.Deleted != b.Deleted)
        return a.Deleted > b.Deleted;
    return a.Path > b.Path;
}

QList<TBinEntry> EntriesByName()
{
    QList<TBinEntry> entries;
    for (const QFileInfo& file : BinFiles())
        entries.append(EntryOf(file));
    std::sort(entries.begin(), entries.end(), NewerFirst);
    return entries;
}

void Describe(TBinEntry& entry, const QHash<QString, TTaskDescriber>& describers)
{
    try {
        const QStringList lines = SplitStoredLines(DecodeStoredText(ReadStoredBytes(entry.Path, maxBinFileBytes)));
        const QString tag = lines.value(0);
        const auto describe = describers.constFind(tag);
        if (describe == describers.constEnd())
            throw EError(QStringLiteral("nieznany typ zadania"));
        entry.Description = (*describe)(tag + QStringLiteral("\r\n") + lines.mid(1).join(QStringLiteral("\r\n")));
        entry.Description.replace(QLatin1String("\r\n"), QLatin1String(" "));
        entry.Tag = tag;
    } catch (const std::exception& error) {
        entry.Damaged = true;
        entry.Tag.clear();
        entry.Description = QFileInfo(entry.Path).fileName() + QStringLiteral(": ") + ErrorText(error);
    }
}
}

QString BinDir()
{
    return DataDir() + QStringLiteral("kosz/");
}

void PutInBin(const QString& path)
{
    if (!QDir().mkpath(BinDir()))
        throw EError(QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(BinDir())));
    const QList<TBinEntry> entries = EntriesByName();
    const qint64 order = entries.isEmpty() ? 1 : entries.first().Order + 1;
    const QString stamp = Clock().Now().toUTC().toString(stampFormat);
    const QString target = BinDir() + QStringLiteral("%1-%2.dat").arg(order, 6, 10, QLatin1Char('0')).arg(stamp);
    QFile file(path);
    if (!file.rename(target))
        throw EError(SystemReasonText(file.errorString()));
    PruneBin();
}

QList<TBinEntry> BinEntries(const QHash<QString, TTaskDescriber>& describers)
{
    QList<TBinEntry> entries = EntriesByName();
    for (TBinEntry& entry : entries)
        Describe(entry, describers);
    return entries;
}

void PruneBin()
{
    const QDateTime oldestKept = Clock().Now().addDays(-MaxBinDays);
    const QList<TBinEntry> entries = EntriesByName();
    for (int index = 0; index < entries.size(); ++index) {
        if (index >= MaxBinEntries || entries[index].Deleted < oldestKept)
            QFile::remove(entries[index].Path);
    }
}

bool RemoveFromBin(const QString& path)
{
    if (QFile::remove(path))
        return true;
    const QFileInfo file(path);
    return !file.exists() && !file.isSymLink();
}

bool EmptyBin()
{
    bool emptied = true;
    for (const QFileInfo& file : BinFiles())
        emptied = RemoveFromBin(file.absoluteFilePath()) && emptied;
    return emptied;
}

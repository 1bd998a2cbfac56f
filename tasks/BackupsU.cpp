/*
 * Makes, lists, checks and restores copies of the data folder under BackupsDir(). TakeSnapshot
 * reads the files chosen by FilesToCopy into memory. WriteBackup writes those files and their
 * spis.dat list into a hidden temporary folder, renames the folder to the day's name, then Prune
 * removes the oldest copies. Backups reads each copy's list and checks only sizes, while
 * RestoreBackup hashes every file through VerifiedFiles before MakeBackup saves the current data
 * and WriteIntoDataFolder overwrites it. Every listing, sort and prune step depends on NameParts
 * to recognise a copy's name.
 */
#include "tasks/BackupsU.h"

#include "base/ErrorU.h"
#include "system/ClockU.h"
#include "system/SingleInstanceU.h"
#include "tasks/AppDirU.h"
#include "tasks/DateTimeTextU.h"
#include "tasks/SerializerU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {
// The list of contents inside each copy. ContentsText writes it and ReadContents parses it:
// contentsHeading, then the ISO time the copy was made, then one "name size sha256" line per file,
// each line ending in CR LF.
const QString contentsName = QStringLiteral("spis.dat");
const QString contentsHeading = QStringLiteral("Kopia danych programu Stickora");
const QString listName = QStringLiteral("list.dat");
const QString coloursName = QStringLiteral("kolory.dat");
const QString dayFormat = QStringLiteral("yyyy-MM-dd");
const QString crlf = QStringLiteral("\r\n");
// Where an unfinished copy is written: "." + its name + this + six random letters.
const QString unfinishedMark = QStringLiteral(".stickora-");

struct TCopiedFile
{
    QString name;
    qint64 size = 0;
    QByteArray sha256; // hexadecimal
};

// The parsed form of spis.dat.
struct TContents
{
    QDateTime made;
    QList<TCopiedFile> files;
};

// The day and the number of a copy's name, or an invalid day for any other name. A copy's name is the day, and
// a number from 2 on for further copies of that day: "2026-03-05", "2026-03-05-2".
std::pair<QDate, int> NameParts(const QString& name)
{
    // Only the first ten characters can hold the day, and they must match the digit pattern before
    // anything else is looked at.
    const QStringView day = QStringView(name).left(10);
    if (!HasDigitForm(day, u"dddd-dd-dd"))
        return {};
    int number = 1;
    if (name.size() > day.size()) {
        const QStringView digits = QStringView(name).mid(day.size() + 1);
        // The suffix must be a dash followed by one to four digits without a leading zero, so "-2"
        // and "-9999" pass while "-", "-02" and "-12345" fail. The pattern is cut to the suffix's
        // length, so a two-digit suffix is checked against "dd".
        const bool valid = name[day.size()] == u'-' && !digits.isEmpty() && digits.size() <= 4 && digits[0] != u'0'
            && HasDigitForm(digits, QStringView(u"dddd").left(digits.size()));
        if (!valid)
            return {};
        number = digits.toInt();
    }
    // A name can match the digit form yet not be a calendar day, such as month 13.
    // QDate::fromString then gives an invalid date, and every caller drops the name because it
    // tests first.isValid().
    return {QDate::fromString(day.toString(), dayFormat), number};
}

bool IsRealFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// The names of the copies, oldest first; only real folders of a copy's name count.
QStringList CopyNames()
{
    QStringList names;
    const QDir folder(BackupsDir());
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (NameParts(name).first.isValid())
            names.append(name);
    }
    // The pairs compare by day, then by number. A copy named "D-10" therefore sorts after "D-9",
    // although plain text order would put it first.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return NameParts(a) < NameParts(b); });
    return names;
}

// Makes "kopie" when it is not there and refuses anything but a real folder in its place.
void PrepareBackupsFolder()
{
    // cleanPath removes the trailing slash, so the checks look at the entry named "kopie" itself
    // and a link in its place is refused before anything is written.
    const QFileInfo info(QDir::cleanPath(BackupsDir()));
    if (info.isSymLink())
        throw EError(
            QStringLiteral("%1 jest dowiązaniem, a nie folderem").arg(QDir::toNativeSeparators(info.filePath())));
    if (info.exists() && !info.isDir())
        throw EError(QStringLiteral("%1 nie jest folderem").arg(QDir::toNativeSeparators(info.filePath())));
    if (!info.exists() && !QDir().mkpath(BackupsDir()))
        throw EError(QStringLiteral("nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(BackupsDir())));
}

// Removes the unfinished copies that a kill left behind: they are never listed, and would stay forever.
void RemoveUnfinished()
{
    const QDir folder(BackupsDir());
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Take an unfinished folder named ".D-2.stickora-abc123". lastIndexOf finds the mark, and
        // mid(1, mark - 1) yields "D-2", which must parse as a copy's name. QDir::Hidden is needed
        // because these names begin with a dot.
        const qsizetype mark = name.lastIndexOf(unfinishedMark);
        if (name.startsWith(QLatin1Char('.')) && mark > 0 && NameParts(name.mid(1, mark - 1)).first.isValid())
            QDir(folder.filePath(name)).removeRecursively();
    }
}

// The files a copy takes: list.dat, kolory.dat and the task files, each a regular file of a size the program
// reads. Anything larger is no file of the program's and is left out.
QStringList FilesToCopy()
{
    QStringList names;
    QList<int> tasks;
    const QDir folder(DataDir());
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const QString name = file.fileName();
        // A non-zero number marks a task file name. Task files are sorted as numbers and their
        // names rebuilt from the number, so 10.dat follows 9.dat. The two named files come first,
        // in text order.
        const int number = TaskFileNumber(name);
        if (number && file.size() <= MaxTaskFileBytes)
            tasks.append(number);
        else if ((name == listName && file.size() <= MaxListFileBytes)
                 || (name == coloursName && file.size() <= MaxTaskFileBytes))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    std::sort(tasks.begin(), tasks.end());
    for (const int number : std::as_const(tasks))
        names.append(QString::number(number) + QStringLiteral(".dat"));
    return names;
}

QByteArray Sha256(const QByteArray& bytes)
{
    // toHex gives lowercase digits, which is the only form the pattern in ReadContents accepts.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QString ContentsText(const TContents& contents)
{
    QString text = contentsHeading + crlf + contents.made.toString(Qt::ISODate) + crlf;
    for (const TCopiedFile& file : contents.files)
        text += file.name + QLatin1Char(' ') + QString::number(file.size) + QLatin1Char(' ')
            + QString::fromLatin1(file.sha256) + crlf;
    return text;
}

// Reads a copy's list of contents; throws EError with what is wrong.
TContents ReadContents(const QString& folder)
{
    QStringList lines;
    try {
        // Any failure to read the list, including a file over the size limit, is reported as a
        // missing list.
        lines = ReadStoredLines(folder + contentsName, MaxListFileBytes);
    } catch (const std::exception& error) {
        throw EError(QStringLiteral("brak spisu zawartości (%1)").arg(ErrorText(error)));
    }
    TContents contents;
    // value() returns an empty string for a line that is not there. A short or empty file
    // therefore fails the heading or time check instead of indexing past the end.
    contents.made = QDateTime::fromString(lines.value(1), Qt::ISODate);
    if (lines.value(0) != contentsHeading || !contents.made.isValid())
        throw EError(QStringLiteral("spis zawartości jest uszkodzony"));
    // The size has 1 to 9 digits, so toLongLong cannot overflow. Any name other than list.dat,
    // kolory.dat or a task file name makes the whole list damaged.
    static const QRegularExpression line(QStringLiteral("^(\\S+) (\\d{1,9}) ([0-9a-f]{64})$"));
    for (const QString& text : lines.mid(2)) {
        const QRegularExpressionMatch match = line.match(text);
        const QString name = match.captured(1);
        if (!match.hasMatch() || (name != listName && name != coloursName && !IsTaskFileName(name)))
            throw EError(QStringLiteral("spis zawartości jest uszkodzony"));
        contents.files.append({name, match.captured(2).toLongLong(), match.captured(3).toLatin1()});
    }
    return contents;
}

// The size of every listed file, as cheap a check as listing the copies can afford; throws EError.
void CheckSizes(const QString& folder, const TContents& contents)
{
    for (const TCopiedFile& file : contents.files) {
        const QFileInfo info(folder + file.name);
        // A link or a folder standing under a listed name counts as a missing file.
        if (info.isSymLink() || !info.isFile())
            throw EError(QStringLiteral("brak pliku %1").arg(file.name));
        if (info.size() != file.size)
            throw EError(QStringLiteral("plik %1 ma inny rozmiar niż przy kopiowaniu").arg(file.name));
    }
}

struct TVerifiedFile
{
    QString name;
    QByteArray bytes;
};

// Every file of the copy, read and compared with its list of contents; throws EError naming the damage.
QList<TVerifiedFile> VerifiedFiles(const QString& name)
{
    const QString folder = BackupsDir() + name + QLatin1Char('/');
    QList<TVerifiedFile> files;
    try {
        if (!IsRealFolder(folder))
            throw EError(QStringLiteral("nie ma jej"));
        const TContents contents = ReadContents(folder);
        CheckSizes(folder, contents);
        for (const TCopiedFile& file : contents.files) {
            // The listed size is passed as the read limit. The length is compared again anyway,
            // together with the hash.
            const QByteArray bytes = ReadStoredBytes(folder + file.name, file.size);
            if (bytes.size() != file.size || Sha256(bytes) != file.sha256)
                throw EError(QStringLiteral("plik %1 różni się od skopiowanego").arg(file.name));
            files.append({file.name, bytes});
        }
    } catch (const std::exception& error) {
        // Every failure, whatever its source, is wrapped with the copy's name, so the caller sees
        // which copy is damaged.
        throw EError(QStringLiteral("kopia %1 jest uszkodzona: %2").arg(name, ErrorText(error)));
    }
    return files;
}

// Deletes the copies beyond the newest KeptBackups, never the one just made.
void Prune(const QString& made)
{
    const QStringList names = CopyNames();
    // names is sorted oldest first, so the loop visits only the first size − KeptBackups names.
    // With 16 copies, i = 0 and 1 are deleted. The new copy is skipped even when it sorts among
    // the oldest, for example when the clock has gone back; one extra copy then stays.
    for (qsizetype i = 0; i + KeptBackups < names.size(); ++i) {
        if (names[i] != made)
            QDir(BackupsDir() + names[i]).removeRecursively();
    }
}

// Writes the copy's files into the data folder: task files and kolory.dat first, then list.dat, then the task
// files that the copy does not hold go. A kill on the way leaves a mixture, which the copy of the data as it
// was can undo.
void WriteIntoDataFolder(const QList<TVerifiedFile>& files)
{
    QStringList kept;
    const TVerifiedFile* list = nullptr;
    for (const TVerifiedFile& file : files) {
        if (file.name == listName) {
            list = &file;
            continue;
        }
        SaveStoredBytes(DataDir() + file.name, file.bytes);
        kept.append(file.name);
    }
    if (list)
        SaveStoredBytes(DataDir() + listName, list->bytes);
    else if (!QFile::remove(DataDir() + listName) && QFileInfo::exists(DataDir() + listName))
        throw EError(QStringLiteral("nie można usunąć pliku %1").arg(QDir::toNativeSeparators(DataDir() + listName)));
    const QDir folder(DataDir());
    for (const QString& name : folder.entryList(QDir::Files | QDir::NoSymLinks)) {
        // Only task file names that the copy did not write are deleted; any other file in the data
        // folder stays.
        if (IsTaskFileName(name) && !kept.contains(name) && !QFile::remove(folder.filePath(name)))
            throw EError(
                QStringLiteral("nie można usunąć pliku %1").arg(QDir::toNativeSeparators(folder.filePath(name))));
    }
}
}

QString BackupsDir()
{
    return DataDir() + QStringLiteral("kopie/");
}

std::optional<TBackupSnapshot> DailySnapshot()
{
    // A copy of any number for today, "D-2" included, counts as today's copy. Without a real
    // backups folder there is nothing to list, and a snapshot is taken.
    const QDate today = Clock().Today();
    if (IsRealFolder(BackupsDir())) {
        const QStringList names = CopyNames();
        if (std::any_of(names.cbegin(), names.cend(),
                        [&](const QString& name) { return NameParts(name).first == today; }))
            return std::nullopt;
    }
    return TakeSnapshot();
}

bool MakeDailyBackup()
{
    const std::optional<TBackupSnapshot> snapshot = DailySnapshot();
    if (snapshot)
        WriteBackup(*snapshot);
    return snapshot.has_value();
}

QString MakeBackup()
{
    return WriteBackup(TakeSnapshot());
}

TBackupSnapshot TakeSnapshot()
{
    // Taken sets the copy's name through its date, and it is written as the time in spis.dat.
    TBackupSnapshot snapshot {Clock().Now(), {}};
    for (const QString& file : FilesToCopy())
        snapshot.Files.append({file, ReadStoredBytes(DataDir() + file)});
    return snapshot;
}

QString WriteBackup(const TBackupSnapshot& snapshot)
{
    // The folder is prepared before leftovers are cleaned, and both happen before a name is
    // chosen, so a leftover cannot block a name.
    PrepareBackupsFolder();
    RemoveUnfinished();
    const QString day = snapshot.Taken.date().toString(dayFormat);
    QString name = day;
    // The name becomes the day, then "-2", "-3" and so on, until no entry has that name. isSymLink
    // catches a dangling link, which exists() reports as absent.
    for (int number = 2; QFileInfo::exists(BackupsDir() + name) || QFileInfo(BackupsDir() + name).isSymLink(); ++number)
        name = day + QLatin1Char('-') + QString::number(number);

    // The temporary folder sits inside BackupsDir, so the later rename stays in one folder. Its
    // dot name keeps CopyNames from listing it, and it is removed automatically on any throw
    // before the rename succeeds.
    QTemporaryDir unfinished(BackupsDir() + QLatin1Char('.') + name + unfinishedMark + QStringLiteral("XXXXXX"));
    if (!unfinished.isValid())
        throw EError(QStringLiteral("nie można utworzyć folderu w %1: %2")
                         .arg(QDir::toNativeSeparators(BackupsDir()), unfinished.errorString()));
    TContents contents {snapshot.Taken, {}};
    for (const auto& [file, bytes] : snapshot.Files) {
        SaveStoredBytes(unfinished.filePath(file), bytes);
        contents.files.append({file, bytes.size(), Sha256(bytes)});
    }
    // spis.dat is written after every file, so a list exists only beside files that were fully
    // written.
    SaveStoredText(unfinished.filePath(contentsName), ContentsText(contents));
    if (!QDir().rename(unfinished.path(), BackupsDir() + name))
        throw EError(
            QStringLiteral("nie można nadać kopii nazwy %1").arg(QDir::toNativeSeparators(BackupsDir() + name)));
    // After the rename the folder belongs to the copy. This keeps the QTemporaryDir destructor
    // from removing anything at its path.
    unfinished.setAutoRemove(false);
    Prune(name);
    return name;
}

QList<TBackupEntry> Backups()
{
    QList<TBackupEntry> entries;
    if (!IsRealFolder(BackupsDir()))
        return entries;
    const QStringList names = CopyNames();
    // Walking CopyNames backwards yields newest first.
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        TBackupEntry entry;
        entry.Name = *name;
        const QString folder = BackupsDir() + *name + QLatin1Char('/');
        try {
            const TContents contents = ReadContents(folder);
            entry.Made = contents.made.toLocalTime();
            entry.TaskCount = int(std::count_if(contents.files.cbegin(), contents.files.cend(),
                                                [](const TCopiedFile& file) { return IsTaskFileName(file.name); }));
            // Sizes are checked after Made and TaskCount are filled in, so a copy with a readable
            // list but a bad file still shows its time and task count.
            CheckSizes(folder, contents);
        } catch (const std::exception& error) {
            entry.Damaged = true;
            entry.Problem = ErrorText(error);
            // Made is still invalid only when the list could not be read; the start of the day in
            // the name is used instead.
            if (!entry.Made.isValid())
                entry.Made = NameParts(*name).first.startOfDay();
        }
        entries.append(entry);
    }
    return entries;
}

QString RestoreBackup(TTaskList& list, const QString& name)
{
    // When the list holds a lock on a data folder, DataDir() must still be that folder, or the
    // restore would write somewhere the list never loaded from.
    const TSingleInstance* const lock = list.DataFolderLock();
    if (lock && !lock->Holds(DataDir()))
        throw EError(QStringLiteral("folder danych %1 nie jest już folderem, z którego ten program odczytał zadania")
                         .arg(QDir::toNativeSeparators(DataDir())));
    // The copy is verified before anything changes, so a damaged copy leaves the data untouched.
    const QList<TVerifiedFile> files = VerifiedFiles(name);
    const QString before = MakeBackup();
    try {
        WriteIntoDataFolder(files);
    } catch (const std::exception& error) {
        // The store is reopened on failure too, because the folder may now hold a mixture of old
        // and copied files.
        list.ReopenStore();
        throw EError(QStringLiteral("%1. Zadania sprzed przywracania są w kopii %2").arg(ErrorText(error), before));
    }
    list.ReopenStore();
    return before;
}

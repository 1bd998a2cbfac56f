#include "tasks/SerializerU.h"

#include "system/MessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/BinU.h"
#include "tasks/ErrorU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cstring>
#include <dirent.h>

namespace {
constexpr int maxTaskFiles = 100000;
// A task holds a few fields and a note's text; a larger file is no task of ours, and showing it would cost
// minutes and gigabytes at every start.
constexpr qint64 maxTaskFileBytes = 1 << 20;
// The load message names this many failed entries and counts the rest.
constexpr int namedFailures = 5;
const QString crlf = QStringLiteral("\r\n");

QString ListFilePath()
{
    return DataDir() + QStringLiteral("list.dat");
}

void Warn(const char* prefix, const QString& description)
{
    ShowMessage(QString::fromUtf8(prefix) + description, QStringLiteral("Błąd"), TMsgIcon::Warning);
}

// A line of a damaged file may be as long as the file: a message shows only its start.
QString Elided(const QString& text)
{
    constexpr int shown = 40;
    return text.size() <= shown ? text : text.left(shown) + QChar(0x2026);
}

// Removes the temporary files of saves that a kill interrupted: they are never read, and would stay forever.
// The folder holds a file per task, so its names are looked at as bytes first: only a name that ends in a dot
// and six characters, as a leftover's does, becomes a text.
void RemoveLeftoversOfSaves()
{
    const QString folder = DataDir();
    DIR* const dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* const entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length < 8 || entry->d_name[length - 7] != '.')
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const QString saved = SavedNameOfLeftover(name);
        if (!IsTaskFileName(saved) && saved != QLatin1String("list.dat") && saved != QLatin1String("kolory.dat"))
            continue;
        // A folder of that name, or a link to one, is no leftover of a save.
        const QString path = folder + name;
        if (!QFileInfo(path).isDir())
            QFile::remove(path);
    }
    ::closedir(dir);
}

// The entries of the list that could not be loaded, gathered into one message: a damaged list may name
// thousands of them, and a message box for each would hold the start for hours.
class TLoadFailures
{
public:
    void Add(const QString& name, const QString& description)
    {
        if (named_.size() < namedFailures)
            named_.append(name + QStringLiteral(": ") + description);
        ++count_;
    }

    void Report() const
    {
        if (count_ == 0)
            return;
        if (count_ == 1) {
            Warn("Błąd podczas odczytu zadania: ", named_.first());
            return;
        }
        const QString heading = count_ > named_.size()
            ? QStringLiteral("Błąd podczas odczytu zadań (%1, poniżej pierwsze %2):").arg(count_).arg(named_.size())
            : QStringLiteral("Błąd podczas odczytu zadań (%1):").arg(count_);
        ShowMessage(heading + QLatin1Char('\r') + named_.join(QLatin1Char('\r')), QStringLiteral("Błąd"),
                    TMsgIcon::Warning);
    }

private:
    QStringList named_;
    int count_ = 0;
};
}

int TaskFileNumber(const QString& name)
{
    // Read by hand: the store asks this of every name of the list and of the data folder at every start.
    const qsizetype digits = name.size() - 4;
    if (digits < 1 || digits > 6 || !name.endsWith(QLatin1String(".dat")) || name[0] == u'0')
        return 0;
    int number = 0;
    for (qsizetype i = 0; i < digits; ++i) {
        const char16_t c = name[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c - u'0');
    }
    return number <= maxTaskFiles ? number : 0;
}

bool IsTaskFileName(const QString& name)
{
    return TaskFileNumber(name) != 0;
}

TSerializer::TSerializer(TTaskList& list, QHash<QString, TTaskFactory> kinds) : list_(list), kinds_(std::move(kinds))
{
    LoadAll();
}

void TSerializer::LoadAll()
{
    RemoveLeftoversOfSaves();
    PruneBin();
    const QFileInfo listFile(ListFilePath());
    if (!listFile.exists() && !listFile.isSymLink())
        return;
    QStringList lines;
    int count = 0;
    try {
        lines = ReadStoredLines(ListFilePath());
        bool ok = false;
        count = lines.value(0).trimmed().toInt(&ok);
        if (!ok || count < 0)
            throw EConvertError(QStringLiteral("pierwszy wiersz nie jest liczbą zadań"));
    } catch (const std::exception& error) {
        Warn("Błąd podczas ładowania ścieżek do zadań: ", QStringLiteral("list.dat: ") + ErrorText(error));
        return;
    }
    TLoadFailures failures;
    // Only the names that are there are read, whatever count the first line claims.
    const int names = int(lines.size()) - 1;
    if (count > names) {
        failures.Add(QStringLiteral("list.dat"),
                     QStringLiteral("liczba zadań (%1) jest większa niż liczba nazw (%2)").arg(count).arg(names));
    }
    QBitArray listed(maxTaskFiles + 1);
    const TStoredFolder folder(DataDir());
    for (int entry = 1; entry <= std::min(count, names); ++entry) {
        const QString& name = lines[entry];
        const int number = TaskFileNumber(name);
        if (number == 0) {
            failures.Add(QStringLiteral("\u201E%1\u201D").arg(Elided(name)), QStringLiteral("to nie jest nazwa pliku zadania"));
            continue;
        }
        if (listed.testBit(number)) {
            failures.Add(name, QStringLiteral("plik jest już na liście"));
            continue;
        }
        listed.setBit(number);
        try {
            LoadTaskFile(folder, name);
        } catch (const std::exception& error) {
            failures.Add(name, ErrorText(error));
        }
    }
    failures.Report();
}

std::unique_ptr<TTask> TSerializer::BuildTask(const QString& text, QString& tag) const
{
    const qsizetype end = IndexOfLineEnd(text);
    tag = end < 0 ? text : text.left(end);
    const auto kind = kinds_.constFind(tag);
    if (kind == kinds_.constEnd())
        throw EError(QStringLiteral("nieznany typ zadania \u201E%1\u201D").arg(Elided(tag)));
    // A kind reads its tag's line with its line end.
    return (*kind)(end < 0 ? text + crlf : text);
}

void TSerializer::LoadTaskFile(const TStoredFolder& folder, const QString& name)
{
    QString tag;
    std::unique_ptr<TTask> task = BuildTask(JoinedStoredLines(DecodeStoredText(folder.ReadBytes(name, maxTaskFileBytes))), tag);
    Paths.append(folder.Path() + name);
    list_.AppendRow(tag, std::move(task));
}

bool TSerializer::RestoreTaskFile(const QString& binPath)
{
    RestoreVanishedFolder();
    try {
        const QByteArray bytes = ReadStoredBytes(binPath, maxTaskFileBytes);
        QString tag;
        std::unique_ptr<TTask> task = BuildTask(JoinedStoredLines(DecodeStoredText(bytes)), tag);
        const QString path = NewTaskFilePath();
        SaveStoredBytes(path, bytes);
        Paths.append(path);
        list_.AppendRow(tag, std::move(task));
    } catch (const std::exception& error) {
        Warn("Błąd podczas przywracania zadania z kosza: ", ErrorText(error));
        return false;
    }
    // Until the list names the new file, the bin's copy is the one that counts.
    if (SaveList())
        QFile::remove(binPath);
    return true;
}

QString TSerializer::NewTaskFilePath() const
{
    const QSet<QString> listed(Paths.cbegin(), Paths.cend());
    auto taken = [&listed](const QString& path) { return listed.contains(path) || QFile::exists(path); };
    for (int draw = 0; draw < 1000; ++draw) {
        const QString path = DataDir() + QString::number(QRandomGenerator::global()->bounded(1, maxTaskFiles + 1)) + ".dat";
        if (!taken(path))
            return path;
    }
    // Random draws keep missing only when nearly every name is taken: look for the free ones in order.
    for (int n = 1; n <= maxTaskFiles; ++n) {
        const QString path = DataDir() + QString::number(n) + ".dat";
        if (!taken(path))
            return path;
    }
    throw EError(QStringLiteral("wszystkie %1 nazw plików zadań jest zajętych").arg(maxTaskFiles));
}

void TSerializer::WriteNewTaskFile(const TTask& task, int index)
{
    const QString path = NewTaskFilePath();
    SaveStoredText(path, task.GetFileText() + crlf);
    Paths[index] = path;
}

bool TSerializer::RestoreVanishedFolder()
{
    if (QFileInfo::exists(DataDir()) || !QDir().mkpath(DataDir()))
        return false;
    if (DataFolderRecreated)
        DataFolderRecreated();
    // Everything the program holds goes back, so that the next start is no first run without tasks.
    try {
        for (int index = 0; index < Paths.size(); ++index) {
            const TTask& task = *list_.Task(index);
            if (Paths[index].isEmpty())
                WriteNewTaskFile(task, index);
            else
                SaveStoredText(Paths[index], task.GetFileText() + crlf);
        }
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zmian w zadaniu: ", ErrorText(error));
    }
    SaveList();
    ShowMessage(QStringLiteral("Folder danych %1 zniknął w czasie pracy programu. Utworzono go na nowo i zapisano "
                               "w nim wszystkie zadania.")
                    .arg(QDir::toNativeSeparators(DataDir())),
                QStringLiteral("Stickora"), TMsgIcon::Warning);
    return true;
}

void TSerializer::AddTaskFile(const TTask& task)
{
    // The entry exists even while the file does not, so that every row keeps its own entry.
    Paths.append(QString());
    if (RestoreVanishedFolder())
        return;
    try {
        WriteNewTaskFile(task, int(Paths.size()) - 1);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zadania do pliku: ", ErrorText(error));
        return;
    }
    SaveList();
}

void TSerializer::RewriteTaskFile(const TTask& task, int index)
{
    if (index < 0 || index >= Paths.size() || RestoreVanishedFolder())
        return;
    try {
        if (!Paths[index].isEmpty()) {
            SaveStoredText(Paths[index], task.GetFileText() + crlf);
            return;
        }
        // A task whose first write failed gets its file now.
        WriteNewTaskFile(task, index);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zmian w zadaniu: ", ErrorText(error));
        return;
    }
    SaveList();
}

QString TSerializer::UnlistTaskFile(int index)
{
    if (index < 0 || index >= Paths.size())
        return {};
    RestoreVanishedFolder();
    const QString path = Paths.takeAt(index);
    // The list goes first: a crash in between leaves a file that no list names, which is harmless, never a
    // list that names a missing file. A list that could not be rewritten still names the file, so it stays.
    return SaveList() ? path : QString();
}

void TSerializer::DeleteTaskFile(int index)
{
    const QString path = UnlistTaskFile(index);
    if (!path.isEmpty())
        QFile::remove(path);
}

void TSerializer::MoveTaskFileToBin(int index)
{
    const QString path = UnlistTaskFile(index);
    if (path.isEmpty())
        return;
    try {
        PutInBin(path);
    } catch (const std::exception& error) {
        // The file stays where it was, unlisted: kept rather than lost.
        Warn("Błąd podczas przenoszenia zadania do kosza: ", ErrorText(error));
    }
}

bool TSerializer::SaveList()
{
    QStringList names;
    for (const QString& path : std::as_const(Paths)) {
        if (!path.isEmpty())
            names.append(QFileInfo(path).fileName());
    }
    if (names.isEmpty()) {
        QFile::remove(ListFilePath());
        return !QFileInfo(ListFilePath()).exists();
    }
    try {
        SaveStoredText(ListFilePath(), QString::number(names.size()) + crlf + names.join(crlf) + crlf);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu ścieżek do zadań: ", ErrorText(error));
        return false;
    }
    return true;
}

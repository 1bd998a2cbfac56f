#include "tasks/SerializerU.h"

#include "base/ErrorU.h"
#include "system/MessagesU.h"
#include "system/SingleInstanceU.h"
#include "tasks/AppDirU.h"
#include "tasks/BinU.h"
#include "tasks/FileSystemU.h"
#include "tasks/ListFileU.h"
#include "tasks/StoredTextU.h"

#include <QBitArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <utility>

namespace {
constexpr int maxTaskFiles = 100000;
// The load message names this many failed entries and counts the rest.
constexpr int namedFailures = 5;
// A leftover of a save older than this before the start is no leftover of a kill just before it: the
// program leaves it alone.
constexpr qint64 leftoverAgeSeconds = 12 * 3600;
const QString crlf = QStringLiteral("\r\n");

// Read by hand: the store asks this of every name of the list and of the data folder at every start. The
// folder's names come as bytes, read as Latin-1 without a conversion: a task file name is plain ASCII.
template<typename TName> int NumberInTaskFileName(TName name)
{
    const qsizetype digits = name.size() - 4;
    if (digits < 1 || digits > 6 || !name.endsWith(QLatin1String(".dat")) || name[0].unicode() == u'0')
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

QString ListFilePath()
{
    return DataDir() + QStringLiteral("list.dat");
}

void ShowProblem(const QString& text)
{
    ShowMessage(text, QStringLiteral("Błąd"), TMsgIcon::Warning);
}

void Warn(const char* prefix, const QString& description)
{
    ShowProblem(QString::fromUtf8(prefix) + description);
}

// Removes the temporary files of saves that a kill interrupted: they are never read, and would stay forever.
// Only the names that the store's saves give them, and only those written shortly before this start: any
// other file is the user's.
void RemoveLeftoversOfSaves()
{
    const QString folder = DataDir();
    const qint64 oldest = QDateTime::currentSecsSinceEpoch() - leftoverAgeSeconds;
    TFolderHandle(folder).ForEachName([&](const char* name, size_t length, bool) {
        // Every leftover's name starts with a dot: the other names are passed over without making a text.
        if (length == 0 || name[0] != '.')
            return;
        const QString text = FileNameText(QByteArray(name, qsizetype(length)));
        const QString saved = SavedNameOfLeftover(text);
        if (!IsTaskFileName(saved) && saved != QLatin1String("list.dat") && saved != QLatin1String("kolory.dat")
            && saved != QLatin1String("ustawienia.dat"))
            return;
        const TPathFacts facts = PathFacts(folder + text);
        if (facts.Regular && facts.ModifiedSecs >= oldest)
            RemovePath(folder + text);
    });
}

// The numbers of the regular files of the data folder with task file names that the list does not name, in
// order. Only those are looked at on the disk: the listed ones are opened anyway.
QList<int> UnlistedTaskFileNumbers(const QBitArray& listed)
{
    QList<int> numbers;
    const QString folder = DataDir();
    TFolderHandle(folder).ForEachName([&](const char* name, size_t length, bool) {
        const int number = NumberInTaskFileName(QLatin1StringView(name, qsizetype(length)));
        if (number && !listed.testBit(number)
            && PathFacts(folder + FileNameText(QByteArray(name, qsizetype(length)))).Regular)
            numbers.append(number);
    });
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Renames an unreadable list aside as "list.dat.uszkodzony" (with a number when that name is taken); returns
// the new name, or an empty text when it could not be renamed.
QString PutListAside()
{
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString name = attempt == 1 ? QStringLiteral("list.dat.uszkodzony")
                                          : QStringLiteral("list.dat.uszkodzony-%1").arg(attempt);
        if (PathFacts(DataDir() + name).Exists)
            continue;
        return RenamePath(ListFilePath(), DataDir() + name) ? name : QString();
    }
    return {};
}
}

// The entries of the list that could not be loaded, gathered into one message: a damaged list may name
// thousands of them, and a message box for each would hold the start for hours.
class TSerializer::TLoadFailures
{
public:
    void Add(const QString& name, const QString& description) { AddText(name + QStringLiteral(": ") + description); }

    void AddText(const QString& text)
    {
        if (named_.size() < namedFailures)
            named_.append(text);
        ++count_;
    }

    void AddCounted(const QStringList& texts, int count)
    {
        for (const QString& text : texts)
            AddText(text);
        count_ += count - int(texts.size());
    }

    // Files that could not be loaded stay where they are and on the list: the user learns that, and what to do.
    void KeptFiles(int count) { kept_ += count; }

    // The message, or an empty text when every entry loaded.
    QString Text() const
    {
        if (count_ == 0)
            return {};
        QString text;
        if (count_ == 1) {
            text = QStringLiteral("Błąd podczas odczytu zadania: ") + named_.first();
        } else {
            text = count_ > named_.size()
                ? QStringLiteral("Błąd podczas odczytu zadań (%1, poniżej pierwsze %2):").arg(count_).arg(named_.size())
                : QStringLiteral("Błąd podczas odczytu zadań (%1):").arg(count_);
            text += QLatin1Char('\r') + named_.join(QLatin1Char('\r'));
        }
        if (kept_ > 0) {
            text += QStringLiteral("\r\rNieodczytane pliki zadań zostały w folderze %1 i na liście zadań; program "
                                   "spróbuje je odczytać przy każdym uruchomieniu. Możesz je poprawić albo, jeśli "
                                   "nie są potrzebne, usunąć lub przenieść w inne miejsce.")
                        .arg(QDir::toNativeSeparators(DataDir()));
        }
        return text;
    }

private:
    QStringList named_;
    int count_ = 0;
    int kept_ = 0;
};

int TaskFileNumber(QStringView name)
{
    return NumberInTaskFileName(name);
}

bool IsTaskFileName(QStringView name)
{
    return TaskFileNumber(name) != 0;
}

TSerializer::TSerializer(QHash<QString, TTaskFactory> kinds) : kinds_(std::move(kinds)) { }

bool TSerializer::ReadList(QStringList& names, TLoadFailures& failures)
{
    const QFileInfo listFile(ListFilePath());
    if (!listFile.exists() && !listFile.isSymLink())
        return false;
    QString reason;
    try {
        const TListFile list = ReadListFile(ReadStoredBytes(ListFilePath(), MaxListFileBytes));
        if (list.Readable) {
            failures.AddCounted(list.Problems, list.ProblemCount);
            names = list.Names;
            return list.ProblemCount > 0;
        }
        reason = QStringLiteral("żaden wiersz nie jest liczbą zadań ani nazwą pliku zadania");
    } catch (const std::exception& error) {
        reason = ErrorText(error);
    }
    // Kept as it is for whoever wants to look at it; the tasks come back from their files below.
    const QString aside = PutListAside();
    const QString fate = aside.isEmpty()
        ? QStringLiteral("Nie udało się go też przemianować, więc program go nie zmieni")
        : QStringLiteral("Zachowano go jako %1").arg(QDir::toNativeSeparators(DataDir() + aside));
    loadProblems_.append(QStringLiteral("Błąd podczas ładowania ścieżek do zadań: list.dat: %1.\r%2; zadania zostaną "
                                        "odczytane z plików w folderze %3.")
                             .arg(reason, fate, QDir::toNativeSeparators(DataDir())));
    return true;
}

void TSerializer::LoadListed(const QString& name, const TFolderHandle& folder, TLoadFailures& failures,
                             std::vector<TStoredTask>& loaded)
{
    try {
        loaded.push_back(LoadTaskFile(folder, name));
    } catch (const std::exception& error) {
        // A listed name without its file is what a kill between the file's removal and the list's rewrite
        // leaves; there is nothing to keep.
        if (!QFileInfo(folder.Path() + name).isSymLink() && !QFileInfo::exists(folder.Path() + name))
            return;
        failures.Add(name, ErrorText(error));
        failures.KeptFiles(1);
        Unloaded.append(name);
    }
}

std::vector<TStoredTask> TSerializer::LoadAll()
{
    RemoveLeftoversOfSaves();
    PruneBin();
    std::vector<TStoredTask> loaded;
    TLoadFailures failures;
    QStringList names;
    const bool damagedList = ReadList(names, failures);
    const TFolderHandle folder(DataDir());
    QBitArray listed(maxTaskFiles + 1);
    for (const QString& name : std::as_const(names)) {
        listed.setBit(TaskFileNumber(name));
        LoadListed(name, folder, failures, loaded);
    }
    for (const int number : UnlistedTaskFileNumbers(listed))
        LoadListed(QString::number(number) + QStringLiteral(".dat"), folder, failures, loaded);
    // The list is brought in step at once, so that what was found stays found whatever happens next.
    if (damagedList || ListedNames() != names)
        SaveList();
    if (const QString text = failures.Text(); !text.isEmpty())
        loadProblems_.append(text);
    const QString binProblem = BinProblem();
    if (!binProblem.isEmpty())
        loadProblems_.append(QStringLiteral("Kosz nie działa: ") + binProblem
                             + QStringLiteral(". Usunięte zadania zostaną na liście, dopóki go nie usuniesz lub nie "
                                              "przemianujesz."));
    return loaded;
}

void TSerializer::ReportLoadProblems()
{
    for (const QString& text : std::exchange(loadProblems_, {}))
        ShowProblem(text);
}

std::unique_ptr<TTask> TSerializer::BuildTask(const QString& text, QString& tag) const
{
    const qsizetype end = IndexOfLineEnd(text);
    tag = end < 0 ? text : text.left(end);
    const auto kind = kinds_.constFind(tag);
    if (kind == kinds_.constEnd())
        throw EError(QStringLiteral("nieznany typ zadania \u201E%1\u201D").arg(ElidedLine(tag)));
    // A kind reads its tag's line with its line end.
    return (*kind)(end < 0 ? text + crlf : text);
}

TStoredTask TSerializer::LoadTaskFile(const TFolderHandle& folder, const QString& name)
{
    TStoredTask stored;
    stored.Task
        = BuildTask(JoinedStoredLines(DecodeStoredText(ReadStoredBytesIn(folder, name, MaxTaskFileBytes))), stored.Tag);
    entries_.push_back({folder.Path() + name, stored.Task.get()});
    return stored;
}

std::optional<TStoredTask> TSerializer::RestoreTaskFile(const TBinEntry& entry)
{
    TStoredTask stored;
    try {
        if (CheckDataFolder() == TFolderState::Refused)
            return std::nullopt;
        stored.Task = BuildTask(JoinedStoredLines(DecodeStoredText(ReadBinFile(entry))), stored.Tag);
        const QString path = NewTaskFilePath();
        // A move, not a copy: a kill before the list names the file leaves it in the data folder, where the
        // next start finds it, and never in both places.
        TakeFromBin(entry, path);
        entries_.push_back({path, stored.Task.get()});
    } catch (const std::exception& error) {
        Warn("Błąd podczas przywracania zadania z kosza: ", ErrorText(error));
        return std::nullopt;
    }
    SaveList();
    return stored;
}

QStringList TSerializer::Paths() const
{
    QStringList paths;
    paths.reserve(qsizetype(entries_.size()));
    for (const TEntry& entry : entries_)
        paths.append(entry.Path);
    return paths;
}

QStringList TSerializer::ListedNames() const
{
    QStringList names;
    names.reserve(qsizetype(entries_.size()) + Unloaded.size());
    for (const TEntry& entry : entries_) {
        if (!entry.Path.isEmpty())
            names.append(entry.Path.mid(entry.Path.lastIndexOf(QLatin1Char('/')) + 1));
    }
    return names + Unloaded;
}

QString TSerializer::NewTaskFilePath() const
{
    QSet<QString> listed;
    listed.reserve(qsizetype(entries_.size()) + Unloaded.size());
    for (const TEntry& entry : entries_)
        listed.insert(entry.Path);
    for (const QString& name : Unloaded)
        listed.insert(DataDir() + name);
    auto taken = [&listed](const QString& path) {
        return listed.contains(path) || QFile::exists(path) || QFileInfo(path).isSymLink();
    };
    for (int draw = 0; draw < 1000; ++draw) {
        const QString path
            = DataDir() + QString::number(QRandomGenerator::global()->bounded(1, maxTaskFiles + 1)) + ".dat";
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

namespace {
// What the store writes it must read back: a task larger than a task file may be is not written.
QByteArray TaskFileBytes(const TTask& task)
{
    QByteArray bytes = (task.GetFileText() + crlf).toUtf8();
    if (bytes.size() > MaxTaskFileBytes) {
        throw EError(QStringLiteral("zadanie jest za duże: %1. Skróć jego tekst; do tego czasu w pliku zostaje jego "
                                    "poprzednia wersja")
                         .arg(SizeLimitText(bytes.size(), MaxTaskFileBytes)));
    }
    return bytes;
}
}

void TSerializer::WriteNewTaskFile(TEntry& entry)
{
    const QByteArray bytes = TaskFileBytes(*entry.Task);
    const QString path = NewTaskFilePath();
    SaveStoredBytes(path, bytes);
    entry.Path = path;
}

TSerializer::TFolderState TSerializer::CheckDataFolder()
{
    const bool existed = QFileInfo::exists(DataDir());
    if (!existed && !QDir().mkpath(DataDir()))
        return TFolderState::Ready; // the write fails and says why
    if (DataFolderLock && !DataFolderLock->Holds(DataDir())) {
        // A folder that another copy made and holds, or one put in place of ours, is not this copy's to write:
        // its list would be overwritten with this copy's tasks.
        if (existed || !DataFolderLock->Claim(DataDir())) {
            if (!refusalShown_) {
                refusalShown_ = true;
                ShowMessage(QStringLiteral("Folder danych %1 nie jest już folderem, z którego ten program odczytał "
                                           "zadania (został przeniesiony, zastąpiony albo używa go inna kopia "
                                           "programu). Zmiany nie będą zapisywane; zamknij program i uruchom go "
                                           "ponownie.")
                                .arg(QDir::toNativeSeparators(DataDir())),
                            QStringLiteral("Stickora"), TMsgIcon::Warning);
            }
            return TFolderState::Refused;
        }
    }
    if (existed)
        return TFolderState::Ready;
    RewriteEverything();
    return TFolderState::Rewritten;
}

void TSerializer::RewriteEverything()
{
    // Everything the program holds goes back, so that the next start is no first run without tasks.
    try {
        for (TEntry& entry : entries_) {
            if (entry.Path.isEmpty())
                WriteNewTaskFile(entry);
            else
                SaveStoredBytes(entry.Path, TaskFileBytes(*entry.Task));
        }
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zmian w zadaniu: ", ErrorText(error));
    }
    SaveList();
    ShowMessage(QStringLiteral("Folder danych %1 zniknął w czasie pracy programu. Utworzono go na nowo i zapisano "
                               "w nim wszystkie zadania.")
                    .arg(QDir::toNativeSeparators(DataDir())),
                QStringLiteral("Stickora"), TMsgIcon::Warning);
}

void TSerializer::AddTaskFile(const TTask& task)
{
    // The entry exists even while the file does not, so that every row keeps its own entry.
    entries_.push_back({QString(), &task});
    if (CheckDataFolder() != TFolderState::Ready)
        return;
    try {
        WriteNewTaskFile(entries_.back());
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zadania do pliku: ", ErrorText(error));
        return;
    }
    SaveList();
}

void TSerializer::RewriteTaskFile(const TTask& task, int index)
{
    if (index < 0 || index >= int(entries_.size()) || CheckDataFolder() != TFolderState::Ready)
        return;
    TEntry& entry = entries_[size_t(index)];
    try {
        if (!entry.Path.isEmpty()) {
            SaveStoredBytes(entry.Path, TaskFileBytes(task));
            return;
        }
        // A task whose first write failed gets its file now.
        WriteNewTaskFile(entry);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zmian w zadaniu: ", ErrorText(error));
        return;
    }
    SaveList();
}

bool TSerializer::DeleteTaskFile(int index)
{
    if (index < 0 || index >= int(entries_.size()))
        return false;
    if (CheckDataFolder() == TFolderState::Refused)
        return false;
    const QString path = entries_[size_t(index)].Path;
    if (!path.isEmpty() && !QFile::remove(path) && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        Warn(
            "Błąd podczas usuwania zadania: ",
            QStringLiteral("nie można usunąć pliku %1; zadanie zostaje na liście").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    entries_.erase(entries_.begin() + index);
    SaveList();
    return true;
}

bool TSerializer::MoveTaskFileToBin(int index)
{
    if (index < 0 || index >= int(entries_.size()))
        return false;
    if (CheckDataFolder() == TFolderState::Refused)
        return false;
    if (const QString& path = entries_[size_t(index)].Path; !path.isEmpty()) {
        try {
            PutInBin(path);
        } catch (const std::exception& error) {
            Warn("Błąd podczas przenoszenia zadania do kosza: ",
                 ErrorText(error) + QStringLiteral("; zadanie zostaje na liście"));
            return false;
        }
    }
    entries_.erase(entries_.begin() + index);
    SaveList();
    return true;
}

bool TSerializer::SaveList()
{
    const QStringList names = ListedNames();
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

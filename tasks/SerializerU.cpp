#include "tasks/SerializerU.h"

#include "system/MessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/ErrorU.h"
#include "tasks/StoredTextU.h"
#include "tasks/TaskListU.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

namespace {
constexpr int maxTaskFiles = 100000;
const QString crlf = QStringLiteral("\r\n");

QString ListFilePath()
{
    return DataDir() + QStringLiteral("list.dat");
}

void Warn(const char* prefix, const QString& description)
{
    ShowMessage(QString::fromUtf8(prefix) + description, QStringLiteral("Błąd"), TMsgIcon::Warning);
}
}

bool IsTaskFileName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[1-9][0-9]{0,5}\\.dat$"));
    return form.match(name).hasMatch() && name.chopped(4).toInt() <= maxTaskFiles;
}

TSerializer::TSerializer(TTaskList& list, QHash<QString, TTaskFactory> kinds) : list_(list), kinds_(std::move(kinds))
{
    LoadAll();
}

void TSerializer::LoadAll()
{
    if (!QFile::exists(ListFilePath()))
        return;
    QStringList lines;
    int count = 0;
    try {
        lines = ReadStoredLines(ListFilePath());
        bool ok = false;
        count = lines.value(0).trimmed().toInt(&ok);
        if (!ok || count < 0)
            throw EConvertError(QStringLiteral("pierwszy wiersz pliku list.dat nie jest liczbą zadań"));
    } catch (const std::exception& error) {
        Warn("Błąd podczas ładowania ścieżek do zadań: ", ErrorText(error));
        return;
    }
    QSet<QString> listed;
    for (int entry = 1; entry <= count; ++entry) {
        const QString name = lines.value(entry);
        if (!IsTaskFileName(name)) {
            Warn("Błąd podczas odczytu zadania: ",
                 QStringLiteral("\u201E%1\u201D nie jest nazwą pliku zadania").arg(name));
            continue;
        }
        const QString path = DataDir() + name;
        if (listed.contains(path)) {
            Warn("Błąd podczas odczytu zadania: ", QStringLiteral("plik %1 jest już na liście").arg(name));
            continue;
        }
        listed.insert(path);
        LoadTaskFile(path);
    }
}

void TSerializer::LoadTaskFile(const QString& path)
{
    try {
        const QStringList lines = ReadStoredLines(path);
        const QString tag = lines.value(0);
        const QString text = tag + crlf + lines.mid(1).join(crlf);
        const auto kind = kinds_.constFind(tag);
        if (kind == kinds_.constEnd())
            throw EError(QStringLiteral("nieznany typ zadania \u201E%1\u201D w pliku %2").arg(tag, QFileInfo(path).fileName()));
        std::unique_ptr<TTask> task = (*kind)(text);
        Paths.append(path);
        list_.AppendRow(tag, std::move(task));
    } catch (const std::exception& error) {
        Warn("Błąd podczas odczytu zadania: ", ErrorText(error));
    }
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

void TSerializer::AddTaskFile(const TTask& task)
{
    // The entry exists even while the file does not, so that every row keeps its own entry.
    Paths.append(QString());
    try {
        WriteNewTaskFile(task, Paths.size() - 1);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu zadania do pliku: ", ErrorText(error));
        return;
    }
    SaveList();
}

void TSerializer::RewriteTaskFile(const TTask& task, int index)
{
    if (index < 0 || index >= Paths.size())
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

void TSerializer::DeleteTaskFile(int index)
{
    if (index < 0 || index >= Paths.size())
        return;
    if (!Paths[index].isEmpty())
        QFile::remove(Paths[index]);
    Paths.removeAt(index);
    SaveList();
}

void TSerializer::SaveList()
{
    QStringList names;
    for (const QString& path : std::as_const(Paths)) {
        if (!path.isEmpty())
            names.append(QFileInfo(path).fileName());
    }
    if (names.isEmpty()) {
        QFile::remove(ListFilePath());
        return;
    }
    try {
        SaveStoredText(ListFilePath(), QString::number(names.size()) + crlf + names.join(crlf) + crlf);
    } catch (const std::exception& error) {
        Warn("Błąd podczas zapisu ścieżek do zadań: ", ErrorText(error));
    }
}

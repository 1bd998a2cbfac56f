#include "tasks/UpgradeU.h"

#include "base/ErrorU.h"
#include "system/MessagesU.h"
#include "tasks/AppDirU.h"
#include "tasks/SerializerU.h"
#include "tasks/StoredTextU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>

namespace {
const QString crlf = QStringLiteral("\r\n");
const QString reminderTag = QStringLiteral("Przypomnienie");
// The colour every new note starts with; a note whose old colour name is unknown gets it.
const QString defaultColorText = QStringLiteral("ffff82");
// Every converted note gets the size of a version-1 note window.
const QString convertedNoteSize = QStringLiteral("200");

// One file that is still in its version-1 layout.
struct TConversion
{
    QString name;
    QByteArray original;
    QStringList lines; // the converted file, one entry per line
    bool reminder = false;
};

void ShowError(const char* prefix, const QString& name, const QString& description)
{
    ShowMessage(QString::fromUtf8(prefix) + QStringLiteral("plik %1: %2").arg(name, description),
                QStringLiteral("Błąd"), TMsgIcon::Information);
}

void ShowInfo(const QString& text)
{
    ShowMessage(text, QStringLiteral("Stickora"), TMsgIcon::Information);
}

bool IsInteger(const QString& text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// A reminder has its repeat days and hours, a note its width and height, on lines 4 and 5. Version 1 had a
// word on one of them: a note its colour name on line 4, a reminder its picture name on line 5 (its line 4
// may well be a number).
bool IsCurrent(const QStringList& lines)
{
    return IsInteger(lines.value(3)) && IsInteger(lines.value(4));
}

QString ColorTextOfName(const QString& name)
{
    static const QHash<QString, QString> colors {
        {QStringLiteral("ZOLTA"), QStringLiteral("faec73")},
        {QStringLiteral("NIEBIESKA"), QStringLiteral("58a2a2")},
        {QStringLiteral("ZIELONA"), QStringLiteral("6bae4f")},
        {QStringLiteral("FIOLETOWA"), QStringLiteral("797a84")},
    };
    return colors.value(name, defaultColorText);
}

// Lines 1 to 3 stay; line 4 gives way to the lines of the current layout; line 5 onward stays.
QStringList ConvertedLines(const QStringList& lines, bool reminder)
{
    QStringList converted = lines.mid(0, 3);
    if (reminder)
        converted << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0") << lines[1];
    else
        converted << convertedNoteSize << convertedNoteSize << ColorTextOfName(lines[3]);
    return converted + lines.mid(4);
}

// The names listed after the first line of "list.dat", each once; an empty list when its first line is "0".
// A name that is not a task file name of the data folder is passed over: the store reports it when it
// loads the list, and nothing outside the data folder is ever opened.
QStringList ListedNames(const QStringList& listLines)
{
    QStringList names;
    if (listLines.value(0) == QLatin1String("0"))
        return names;
    QSet<QString> seen;
    for (const QString& name : listLines.mid(1)) {
        if (IsTaskFileName(name) && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

class TUpgradePass
{
public:
    void Run()
    {
        const QString listPath = DataDir() + QStringLiteral("list.dat");
        if (QFile::exists(listPath)) {
            try {
                for (const QString& name : ListedNames(ReadStoredLines(listPath, MaxListFileBytes)))
                    Examine(name);
            } catch (const std::exception& error) {
                ShowMessage(QStringLiteral("Błąd podczas sprawdzania zgodności danych: ") + ErrorText(error),
                            QStringLiteral("Błąd"), TMsgIcon::Information);
                failed_.append(QStringLiteral("list.dat"));
            }
        }
        if (!conversions_.isEmpty())
            ConvertAll();
        Finish();
    }

private:
    // Reads one listed file and keeps it for conversion when it is a version-1 reminder or note. A missing
    // file, another kind, a current file and a file too short for either layout are left alone.
    void Examine(const QString& name)
    {
        const QString path = DataDir() + name;
        if (!QFile::exists(path))
            return;
        // Larger than a task file may be: no pass will ever convert it, so it is named once and holds up
        // nothing; the store refuses it in the same words.
        const qint64 size = QFileInfo(path).size();
        if (size > MaxTaskFileBytes) {
            ShowError("Błąd podczas sprawdzania rozdaju zadania (konwersja): ", name,
                      SizeLimitText(size, MaxTaskFileBytes) + QStringLiteral("; plik zostaje bez zmian"));
            return;
        }
        TConversion conversion;
        conversion.name = name;
        try {
            conversion.original = ReadStoredBytes(path, MaxTaskFileBytes);
        } catch (const std::exception& error) {
            ShowError("Błąd podczas sprawdzania rozdaju zadania (konwersja): ", name, ErrorText(error));
            failed_.append(name);
            return;
        }
        const QStringList lines = SplitStoredLines(DecodeStoredText(conversion.original));
        const QString kind = lines.value(0);
        conversion.reminder = kind == reminderTag;
        if (!conversion.reminder && !kind.contains(QLatin1String("Notatka")))
            return;
        if (lines.size() < 4 || IsCurrent(lines))
            return;
        conversion.lines = ConvertedLines(lines, conversion.reminder);
        conversions_.append(conversion);
    }

    // Warns once, then for each file keeps its original in the backup folder and replaces it with its
    // converted text. A file whose original could not be kept is not touched.
    void ConvertAll()
    {
        ShowInfo(QStringLiteral("Teraz nastąpi konwersja danych do najnowszej wersji. Przed naciśnięciem OK zrób "
                                "na wszelki wypadek backup. Oryginalne pliki zostaną też skopiowane do folderu %1.")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(UpgradeBackupDir()))));
        QDir().mkpath(UpgradeBackupDir());
        for (const TConversion& conversion : std::as_const(conversions_)) {
            try {
                KeepOriginal(conversion);
                SaveStoredText(DataDir() + conversion.name, conversion.lines.join(crlf) + crlf);
            } catch (const std::exception& error) {
                ShowError(conversion.reminder ? "Błąd podczas zapisu przypomnienia (konwersja): "
                                              : "Błąd podczas zapisu notatki (konwersja): ",
                          conversion.name, ErrorText(error));
                failed_.append(conversion.name);
            }
        }
    }

    // A backup from an earlier pass that did not finish is the true original: it is never replaced.
    static void KeepOriginal(const TConversion& conversion)
    {
        const QString backup = UpgradeBackupDir() + conversion.name;
        if (QFile::exists(backup))
            return;
        try {
            SaveStoredBytes(backup, conversion.original);
        } catch (const EError& error) {
            throw EError(QStringLiteral("nie udało się zapisać kopii oryginału (%1)").arg(error.Message()));
        }
    }

    void Finish()
    {
        if (!failed_.isEmpty()) {
            ShowInfo(QStringLiteral("Nie wszystkie dane zostały przekonwertowane do najnowszej wersji (pliki: %1). "
                                    "Konwersja zostanie powtórzona przy następnym uruchomieniu programu.")
                         .arg(failed_.join(QStringLiteral(", "))));
            return;
        }
        if (!conversions_.isEmpty())
            ShowInfo(QStringLiteral("Dane zostały przekonwertowane do najnowszej wersji."));
        // Without the marker the next start only looks again; a failure to write it is not worth a message. It
        // is saved like every file, so a link in its place is replaced, never followed.
        try {
            SaveStoredBytes(DataDir() + QStringLiteral("spr.dat"), {});
        } catch (const EError&) { // NOLINT(bugprone-empty-catch): see above
        }
    }

    QList<TConversion> conversions_;
    QStringList failed_;
};
}

QString UpgradeBackupDir()
{
    return DataDir() + QStringLiteral("wersja1/");
}

void UpgradeData()
{
    if (QFile::exists(DataDir() + QStringLiteral("spr.dat")))
        return;
    TUpgradePass().Run();
}

#include "system/XdgAutostartU.h"

#include "config-stickora.h"
#include "tasks/ErrorU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString reservedInExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
const QString escapedInQuotes = QStringLiteral("\"`$\\");

QString ConfigHome()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative paths are invalid there and must be ignored.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

bool HoldsAnyOf(const QString& text, const QString& characters)
{
    for (const QChar ch : text) {
        if (characters.contains(ch))
            return true;
    }
    return false;
}

// The string-value escapes, which a reader undoes before it splits Exec into arguments.
QString EscapeStringValue(const QString& value)
{
    QString escaped;
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

QString EntryText(const QString& programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Stickora 2.0\n"
                          "Comment=Notatki, przypomnienia i akcje systemowe\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopEntryExec(programPath), QStringLiteral(STICKORA_APP_ID));
}

// A desktop lets the user switch an entry off without deleting it; such an entry starts nothing.
bool SwitchedOff(const QByteArray& entry)
{
    bool inMainGroup = false;
    for (const QByteArray& rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
}
}

QString DesktopEntryExec(const QString& programPath)
{
    QString argument = programPath;
    if (argument.isEmpty() || HoldsAnyOf(argument, reservedInExec)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar ch : argument) {
            if (escapedInQuotes.contains(ch))
                quoted += QLatin1Char('\\');
            quoted += ch;
        }
        argument = quoted + QLatin1Char('"');
    }
    // A lone % would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return EscapeStringValue(argument);
}

QString TXdgAutostart::EntryPath()
{
    return ConfigHome() + QStringLiteral("/autostart/stickora.desktop");
}

bool TXdgAutostart::IsEnabled()
{
    QFile entry(EntryPath());
    if (!entry.exists())
        return false;
    if (!entry.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("nie można odczytać pliku %1: %2")
                         .arg(entry.fileName(), SystemReasonText(entry.errorString())));
    return !SwitchedOff(entry.readAll());
}

void TXdgAutostart::Enable(const QString& programPath)
{
    const QString path = EntryPath();
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw EError(QStringLiteral("nie można utworzyć folderu %1").arg(folder));
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, SystemReasonText(file.errorString())));
    const QByteArray text = EntryText(programPath).toUtf8();
    if (file.write(text) != text.size()) {
        const QString reason = SystemReasonText(file.errorString());
        file.cancelWriting();
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, reason));
    }
    if (!file.commit())
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, SystemReasonText(file.errorString())));
}

void TXdgAutostart::Disable()
{
    QFile entry(EntryPath());
    if (entry.exists() && !entry.remove())
        throw EError(QStringLiteral("nie można usunąć pliku %1: %2")
                         .arg(entry.fileName(), SystemReasonText(entry.errorString())));
}

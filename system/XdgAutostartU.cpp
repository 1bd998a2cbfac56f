/*
 * Manages the per-user autostart desktop entry: Enable writes it through a temporary file,
 * IsEnabled reads it and checks the switch-off keys, Disable deletes it. An absent entry counts as
 * off, and deleting one that is absent is no error. Any failure to create the folder or to read,
 * write or delete the file throws EError naming the file and, where the system gives one, its
 * reason.
 */
#include "system/XdgAutostartU.h"

#include "base/ErrorU.h"
#include "config-stickora.h"
#include "system/DesktopEntryU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {
// For example, XDG_CONFIG_HOME set to "conf" is ignored and gives the home folder's ".config".
QString ConfigHome()
{
    QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative paths are invalid there and must be ignored.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString EntryText(const QString& programPath)
{
    // The entry sets X-GNOME-Autostart-enabled to true, so a fresh entry never looks switched off
    // to SwitchedOff.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=" STICKORA_TITLE "\n"
                          "Comment=Notatki, przypomnienia i akcje systemowe\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopEntryExec(programPath), QStringLiteral(STICKORA_APP_ID));
}

// A desktop lets the user switch an entry off without deleting it; such an entry starts nothing.
bool SwitchedOff(const QString& entry)
{
    // Only Hidden=true or X-GNOME-Autostart-enabled=false switch an entry off; other values or
    // absent keys count as on.
    const QHash<QString, QString> keys = DesktopEntryKeys(entry);
    return keys.value(QStringLiteral("Hidden")) == QLatin1String("true")
        || keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false");
}
}

QString TXdgAutostart::EntryPath()
{
    return ConfigHome() + QStringLiteral("/autostart/stickora.desktop");
}

bool TXdgAutostart::IsEnabled()
{
    QFile entry(EntryPath());
    // A missing entry is off without error; an entry that exists but cannot be opened throws.
    if (!entry.exists())
        return false;
    if (!entry.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("nie można odczytać pliku %1: %2")
                         .arg(entry.fileName(), SystemReasonText(entry.errorString())));
    return !SwitchedOff(QString::fromUtf8(entry.readAll()));
}

void TXdgAutostart::Enable(const QString& programPath)
{
    const QString path = EntryPath();
    const QString folder = QFileInfo(path).path();
    // Creates the autostart folder and any missing parents; an existing folder is success.
    if (!QDir().mkpath(folder))
        throw EError(QStringLiteral("nie można utworzyć folderu %1").arg(folder));
    QSaveFile file(path);
    // Without the fallback, a temporary file that cannot be made fails the open instead of letting
    // the entry be overwritten in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, SystemReasonText(file.errorString())));
    const QByteArray text = EntryText(programPath).toUtf8();
    // On a short write the reason is taken first, then the temporary file is discarded, leaving
    // any earlier entry untouched.
    if (file.write(text) != text.size()) {
        const QString reason = SystemReasonText(file.errorString());
        file.cancelWriting();
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, reason));
    }
    // Only commit replaces the entry with the new text.
    if (!file.commit())
        throw EError(QStringLiteral("nie można zapisać pliku %1: %2").arg(path, SystemReasonText(file.errorString())));
}

void TXdgAutostart::Disable()
{
    QFile entry(EntryPath());
    // Nothing to do when the entry is already absent.
    if (entry.exists() && !entry.remove())
        throw EError(QStringLiteral("nie można usunąć pliku %1: %2")
                         .arg(entry.fileName(), SystemReasonText(entry.errorString())));
}

std::unique_ptr<TAutostart> CreatePlatformAutostart()
{
    return std::make_unique<TXdgAutostart>();
}

#include "tasks/AppDirU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString AppDir;

QString DataDir()
{
    return AppDir + QStringLiteral("Dane/");
}

namespace {
QString WithSlash(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}
}

QString ChooseAppDir(const QString& programDir, const QString& elsewhere)
{
    // Tried by making a file rather than read from permission bits: on Windows, access lists decide, and Qt
    // reports a folder under C:\Program Files as writable although only an administrator may write there.
    const QString dataDir = programDir + QStringLiteral("/Dane");
    QTemporaryFile probe((QFileInfo(dataDir).isDir() ? dataDir : programDir) + QStringLiteral("/.zapis-XXXXXX"));
    return WithSlash(probe.open() ? programDir : elsewhere);
}

QString ResolveAppDir()
{
    const QString home = qEnvironmentVariable("STICKORA_HOME");
    if (!home.isEmpty())
        return WithSlash(home);
    const QString installed
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/stickora");
    return ChooseAppDir(QCoreApplication::applicationDirPath(), installed);
}

#include "tasks/AppDirU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

QString ResolveAppDir()
{
    const QString home = qEnvironmentVariable("STICKORA_HOME");
    if (!home.isEmpty())
        return WithSlash(home);
    const QString programDir = QCoreApplication::applicationDirPath();
    if (QFileInfo(programDir).isWritable())
        return WithSlash(programDir);
    return WithSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/stickora"));
}

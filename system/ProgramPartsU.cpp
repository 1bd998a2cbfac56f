/*
 * Finds a helper's path: a folder set by SetProgramPartsFolder wins; otherwise the installed place
 * under the program's folder, else the program's own folder.
 */
#include "system/ProgramPartsU.h"

#include "config-stickora.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString& PartsFolderOverride()
{
    static QString folder;
    return folder;
}
}

QString ProgramPartPath(const QString& fileName)
{
    if (!PartsFolderOverride().isEmpty())
        return PartsFolderOverride() + QLatin1Char('/') + fileName;
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString installed = programDir + QStringLiteral("/" STICKORA_PARTS_FROM_PROGRAM_DIR "/") + fileName;
    // Only the installed path is checked; when it is missing, the path beside the program is
    // returned even if that file is missing too.
    return QFileInfo::exists(installed) ? installed : programDir + QLatin1Char('/') + fileName;
}

void SetProgramPartsFolder(const QString& folder)
{
    PartsFolderOverride() = folder;
}

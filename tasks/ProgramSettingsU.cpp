/*
 * Places the program's settings file, ustawienia.dat, in the data folder.
 */
#include "tasks/ProgramSettingsU.h"

#include "tasks/AppDirU.h"

QString TProgramSettings::FilePath()
{
    return DataDir() + QStringLiteral("ustawienia.dat");
}

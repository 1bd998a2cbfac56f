#pragma once
// Where the program keeps its data: the folder "Dane" under AppDir.

#include <QString>

// The folder that stands for the program's own folder, ending in "/". Set once at start.
extern QString AppDir;

// AppDir + "Dane/".
QString DataDir();

// STICKORA_HOME when set; otherwise the program file's folder when it can be written to (a portable copy);
// otherwise $XDG_DATA_HOME/stickora (an installed copy). Always ends in "/".
QString ResolveAppDir();

// programDir when a file can be made in it (in its "Dane" when that is there), else elsewhere; ends in "/".
QString ChooseAppDir(const QString& programDir, const QString& elsewhere);

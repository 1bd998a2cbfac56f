#pragma once
// The command that a desktop entry file (".desktop") starts, read by the Desktop Entry rules: the Exec key of
// its [Desktop Entry] group, its escapes and quoting undone, and its field codes filled in for a start without
// files.

#include <QString>
#include <QStringList>

struct TDesktopCommand
{
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory; // the Path key; empty when the entry names none
};

// fileText: the entry's content; filePath: where it lies (for the %k field code). Throws EError when the entry
// starts no program.
TDesktopCommand DesktopEntryCommand(const QString& fileText, const QString& filePath);

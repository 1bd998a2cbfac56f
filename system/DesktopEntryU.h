#pragma once
// Desktop entry files (".desktop") read and written by the Desktop Entry rules: the keys of the [Desktop Entry]
// group, the command that an entry starts, and the Exec value that starts a given program.

#include <QHash>
#include <QString>
#include <QStringList>

struct TDesktopCommand
{
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory; // the Path key; empty when the entry names none
};

// The keys of the [Desktop Entry] group (the first of a repeated key), with the escapes of string values
// (\s \n \t \r \\) undone; any other backslash stays for the Exec quoting rules.
QHash<QString, QString> DesktopEntryKeys(const QString& fileText);

// The command that the entry starts: the Exec key, its escapes and quoting undone, and its field codes filled
// in for a start without files. fileText: the entry's content; filePath: where it lies (for the %k field
// code). Throws EError when the entry starts no program.
TDesktopCommand DesktopEntryCommand(const QString& fileText, const QString& filePath);

// The Exec value that starts programPath: quoted when the path holds a reserved character, then escaped as
// every desktop-entry string value is.
QString DesktopEntryExec(const QString& programPath);

#pragma once
// The five kinds of system action, numbered as the editor's list shows them and as the task file stores them,
// with the words the program uses for each.

#include <QString>
#include <QStringList>

enum TSysActionKind { skShutdown, skRestart, skLogOff, skStartProgram, skCloseProgram, SysActionKindCount };

// The editor's list items, in kind order: "Wyłącz komputer" ... "Zamknij program".
QStringList SysActionCaptions();
bool IsSysActionKind(int kind);

// Shutdown, restart and log-off end the session, after a 30-second countdown.
bool EndsSession(int kind);
// Starting and closing a program act on the action's path.
bool UsesPath(int kind);

// The countdown's sentence: "Zaplanowane wyłączenie komputera nastąpi za:" and its like; empty for other kinds.
QString CountdownSentence(int kind);
// What the user is told when the session did not end: the failure's prefix, to be followed by the reason.
QString SessionFailurePrefix(int kind);
// What the user is told about a session action that fell due while the computer was off or asleep.
QString SkippedActionText(int kind, const QString& dateText, const QString& timeText);

// The file name part of a path: after the last "/", or for a Windows-style path ("C:\...", "\\server\...")
// after the last "\", "/" or ":".
QString PathFileName(const QString& path);

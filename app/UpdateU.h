#pragma once
// The update check: the published version text, without the white space around it, is compared as text with
// the program's own version text; any difference (also an older number) counts as a new version. An answer
// that is no version text counts as a failed check.

#include <QObject>

class QAction;
class TVersionRequest;

// How long a check waits for the server.
constexpr int UpdateTimeoutMs = 15000;
// How long after the start the background check begins: the notes are on screen by then, so its helper
// program never competes with the start, and the network of a fresh log-in is often not up in the first
// seconds anyway. Nobody waits for the announcement of a new version, so these seconds go unnoticed.
constexpr int UpdateStartDelayMs = 10000;

// The check at every start, in the background (the task manager starts it UpdateStartDelayMs after the start).
// Silent on every failure; a different version is shown in frmUpdate (not modal) a second after it came.
// Frees itself when done.
class TUpdate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUpdate)

public:
    // Starts at once.
    explicit TUpdate(int timeoutMs = UpdateTimeoutMs);

private:
    void Execute(const QString& versionText);

    TVersionRequest* Client;
};

// The check from the tray menu; it always answers. The program keeps running while it waits, with frmUpdate
// saying that it checks, a busy cursor and menuItem disabled, so the check cannot be started twice. A
// different version is shown in frmUpdate, modally.
void CheckForUpdateNow(QAction* menuItem, int timeoutMs = UpdateTimeoutMs);

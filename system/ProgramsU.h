#pragma once
// Starts a program, or opens a file with its program; closes every running copy of a program.

#include <QString>

#include <functional>

struct TCloseOutcome
{
    int Found = 0; // processes of the user that ran the program
    int StillRunning = 0; // of those, still running when the grace period ended (left alone)
};

class TPrograms
{
public:
    virtual ~TPrograms() = default;
    // Starts the file at path as a program without arguments, or opens it with its associated program.
    // Returns an empty text when something was started, otherwise the reason.
    virtual QString Start(const QString& path) = 0;
    // Asks every process of this user that runs the program at path to close, never this program itself,
    // and never by force. Calls done once, later from the event loop, never from inside Close.
    virtual void Close(const QString& path, std::function<void(const TCloseOutcome&)> done) = 0;
};

// Installs the service (not owned); nullptr restores the fallback, which starts and closes nothing.
void SetPrograms(TPrograms* programs);
TPrograms& Programs();

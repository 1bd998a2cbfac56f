#pragma once
// Records what the program asked to start and to close, starts and closes nothing, and answers as the test
// set it up; installed while it lives.

#include "system/ProgramsU.h"

#include <QStringList>
#include <QTimer>

class TRecordingPrograms final : public TPrograms
{
public:
    TRecordingPrograms() { SetPrograms(this); }
    ~TRecordingPrograms() override { SetPrograms(nullptr); }

    QString Start(const QString& path) override
    {
        started.append(path);
        return startFailure;
    }

    void Close(const QString& path, std::function<void(const TCloseOutcome&)> done) override
    {
        closed.append(path);
        QTimer::singleShot(0, [done = std::move(done), outcome = closeOutcome] { done(outcome); });
    }

    QStringList started;
    QStringList closed;
    QString startFailure; // what Start answers
    TCloseOutcome closeOutcome; // what Close answers
};

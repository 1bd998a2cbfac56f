#pragma once
// Programs on Linux. A program starts with exactly its path as argv[0] and nothing after it (never through a
// shell); a desktop entry starts its Exec command; any other file opens with xdg-open. A program is closed
// politely: its windows are asked to close, a copy without windows gets SIGTERM, and a copy still running
// after the grace period is left alone and reported. Nothing is ever killed.

#include "system/ProgramsU.h"

#include <QObject>

class TWindowCloser;

class TLinuxPrograms final : public QObject, public TPrograms
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLinuxPrograms)

public:
    // windows may be nullptr (no window system); procRoot is where the process tree is read.
    explicit TLinuxPrograms(TWindowCloser* windows, const QString& procRoot = QStringLiteral("/proc"),
                            int graceMs = 10000);

    QString Start(const QString& path) override;
    void Close(const QString& path, std::function<void(const TCloseOutcome&)> done) override;

private:
    TWindowCloser* windows_;
    QString procRoot_;
    int graceMs_;
};

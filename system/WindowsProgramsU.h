#pragma once
// Programs on Windows. A program, a shortcut or a document starts through the shell, as a double-click in
// Explorer would start it. A program is closed politely: each visible top-level window of each of the user's
// copies is asked to close, as its close button would; a copy still running after the grace period is left
// alone and reported. Nothing is ever terminated.

#include "system/ProgramsU.h"

#include <QObject>

class TWindowsPrograms final : public QObject, public TPrograms
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWindowsPrograms)

public:
    explicit TWindowsPrograms(int graceMs = 10000);

    QString Start(const QString& path) override;
    void Close(const QString& path, std::function<void(const TCloseOutcome&)> done) override;

private:
    int graceMs_;
};

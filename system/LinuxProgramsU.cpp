/*
 * Starts a path by its kind and closes the running copies of a program. A desktop entry is read
 * and its Exec command is started, an executable file starts as itself, and anything else goes to
 * xdg-open. Each start is detached, and an empty string means success. Close finds the copies,
 * asks each top-level copy's windows to close or else sends it SIGTERM, then waits graceMs and
 * reports how many still run.
 */
#include "system/LinuxProgramsU.h"

#include "base/ErrorU.h"
#include "system/DesktopEntryU.h"
#include "system/ProcessListU.h"
#include "system/WindowCloserU.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {
const QString systemProcRoot = QStringLiteral("/proc");

QString StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory = {})
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    // On failure the returned text is the process error, wrapped by SystemReasonText.
    return process.startDetached() ? QString() : SystemReasonText(process.errorString());
}

QString StartDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SystemReasonText(file.errorString());
    try {
        // At most 1 MiB of the entry is read. A malformed entry throws EError, and its message
        // becomes the returned text.
        const TDesktopCommand command = DesktopEntryCommand(QString::fromUtf8(file.read(1024 * 1024)), path);
        return StartDetached(command.Program, command.Arguments, command.WorkingDirectory);
    } catch (const EError& error) {
        return error.Message();
    }
}
}

TLinuxPrograms::TLinuxPrograms(TWindowCloser* windows, const QString& procRoot, int graceMs)
    : windows_(windows), procRoot_(procRoot), graceMs_(graceMs)
{
}

QString TLinuxPrograms::Start(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QStringLiteral("plik nie istnieje");
    if (file.isFile() && file.suffix() == QLatin1String("desktop"))
        return StartDesktopEntry(path);
    if (file.isFile() && file.isExecutable())
        return StartDetached(path, {});
    // Directories and non-executable files are opened with xdg-open.
    return StartDetached(QStringLiteral("xdg-open"), {path});
}

void TLinuxPrograms::Close(const QString& path, std::function<void(const TCloseOutcome&)> done)
{
    // Only copies with the same real uid as this process, and never this process itself, are
    // considered.
    const QList<TProcessEntry> copies = RunningCopies(path, procRoot_, ::getuid(), QCoreApplication::applicationPid());
    if (copies.isEmpty()) {
        // done is always called later from the event loop, even when nothing runs, so callers see
        // one order.
        QTimer::singleShot(0, this, [done = std::move(done)] { done({}); });
        return;
    }
    for (const TProcessEntry& copy : copies) {
        // A copy started by another copy goes when its parent closes. Only a process that the system's own
        // tree shows as the one found is asked: a tree read elsewhere names nothing to act on.
        if (copy.UnderMatch || !IsStillRunning(copy, systemProcRoot))
            continue;
        // SIGTERM goes only to a copy none of whose windows was asked to close.
        const int asked = windows_ ? windows_->CloseWindowsOf(copy.Pid) : 0;
        if (asked == 0)
            ::kill(pid_t(copy.Pid), SIGTERM);
    }
    // With this as the context, the check is dropped if the object is destroyed first. StartTime
    // makes a reused pid count as ended, and copies skipped as children still count in both
    // totals.
    QTimer::singleShot(graceMs_, this, [this, copies, done = std::move(done)] {
        TCloseOutcome outcome {int(copies.size()), 0};
        for (const TProcessEntry& copy : copies)
            outcome.StillRunning += IsStillRunning(copy, procRoot_) ? 1 : 0;
        done(outcome);
    });
}

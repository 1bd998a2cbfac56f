#pragma once
// One check of the published version text. The download runs in the helper program stickora-version-check
// (app/VersionCheckU.h), which treats the server's answer as data from outside; what the helper prints is
// checked once more here: only a version text counts as an answer, and at most VersionCheckOutputLimit bytes
// are read. A helper that is missing, crashes, prints anything else or outlives its own time-out (then it is
// killed) makes the check fail. Emits exactly one of Received or Failed, then deletes itself: why no version
// came is whatever the helper said (the connection, the server's status, a refused redirect, a redirect loop,
// an answer that is no version text, the time-out), or a helper that could not do its work.

#include "app/VersionAnswerU.h"

#include <QProcess>
#include <QUrl>

class TVersionRequest final : public TVersionAnswer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TVersionRequest)

public:
    // How much longer than the helper's own time-out the request waits for the helper to end.
    static constexpr int HelperGraceMs = 2000;

    // Starts at once.
    TVersionRequest(const QUrl& url, int timeoutMs, QObject* parent = nullptr);

private:
    void ReadOutput();
    void HelperFinished(int exitCode, QProcess::ExitStatus status);
    // Ends the helper, if it still runs, and the request.
    void End() override;

    QProcess helper_;
    QByteArray output_;
};

#include "app/VersionRequestU.h"

#include "app/VersionCheckU.h"
#include "system/ProgramPartsU.h"

#include <QStringDecoder>

namespace {
const QString helperBroken = QStringLiteral("program sprawdzający wersję nie działa prawidłowo");
}

TVersionRequest::TVersionRequest(const QUrl& url, int timeoutMs, QObject* parent) : TVersionAnswer(parent)
{
    connect(&helper_, &QProcess::readyReadStandardOutput, this, &TVersionRequest::ReadOutput);
    connect(&helper_, &QProcess::finished, this, &TVersionRequest::HelperFinished);
    connect(&helper_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Fail(QStringLiteral("nie można uruchomić programu sprawdzającego wersję"));
    });
    // What the helper says about itself goes to the program's own error output, unread.
    helper_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper_.setStandardInputFile(QProcess::nullDevice());
    // Both arguments go to the helper as they are, never through a shell. QProcess reports a failed start from
    // the event loop, so callers can connect first.
    helper_.start(ProgramPartPath(QLatin1String(VersionCheckProgram)),
                  {QString::fromLatin1(url.toEncoded()), QString::number(timeoutMs)});
    StartDeadline(timeoutMs + HelperGraceMs,
                  QStringLiteral("program sprawdzający wersję nie zakończył się w wyznaczonym czasie"));
}

void TVersionRequest::ReadOutput()
{
    if (Answered())
        return;
    output_ += helper_.read(VersionCheckOutputLimit + 1 - output_.size());
    if (output_.size() > VersionCheckOutputLimit)
        Fail(helperBroken);
}

void TVersionRequest::HelperFinished(int exitCode, QProcess::ExitStatus status)
{
    ReadOutput();
    if (Answered())
        return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = QString(utf8.decode(output_)).trimmed();
    const QString version = VersionOf(output_);
    if (status == QProcess::NormalExit && exitCode == VersionCheckFound && !version.isEmpty()) {
        Succeed(version);
    } else if (status == QProcess::NormalExit && exitCode == VersionCheckFailed && !utf8.hasError()
               && !text.isEmpty()) {
        Fail(text);
    } else {
        Fail(helperBroken);
    }
}

void TVersionRequest::End()
{
    helper_.disconnect(this);
    if (helper_.state() != QProcess::NotRunning) {
        helper_.kill();
        // Reaped at once: a killed process ends as soon as the system has taken it down.
        helper_.waitForFinished(1000);
    }
    deleteLater();
}

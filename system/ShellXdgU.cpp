#include "system/ShellU.h"

#include <QProcess>

namespace {
// xdg-open, run as a program of its own with the address as its one argument. It ends with an error when no
// program could take the address; when it hands the address on, it may also stay until the browser it
// started ends, so only its end is watched and nothing waits for it.
class TDesktopShell final : public TShell
{
public:
    void Open(const QUrl& url, std::function<void()> couldNotOpen) override
    {
        auto* opener = new QProcess;
        opener->setProgram(QStringLiteral("xdg-open"));
        opener->setArguments({QString::fromLatin1(url.toEncoded())});
        opener->setStandardInputFile(QProcess::nullDevice());
        opener->setStandardOutputFile(QProcess::nullDevice());
        opener->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(opener, &QProcess::finished, opener,
                         [opener, couldNotOpen](int exitCode, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || exitCode != 0)
                                 couldNotOpen();
                             opener->deleteLater();
                         });
        QObject::connect(opener, &QProcess::errorOccurred, opener,
                         [opener, couldNotOpen](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             couldNotOpen();
                             opener->deleteLater();
                         });
        opener->start();
    }
};
}

std::unique_ptr<TShell> CreatePlatformShell()
{
    return std::make_unique<TDesktopShell>();
}

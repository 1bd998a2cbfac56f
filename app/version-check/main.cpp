// stickora-version-check ADDRESS TIMEOUT-MS: the program's update check in a process of its own (see
// app/VersionCheckU.h for what it prints and how it ends).

#include "app/VersionCheckU.h"
#include "app/version-check/VersionDownloadU.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {
void Print(const QString& text)
{
    // A UTF-16 unit never takes more than three bytes in UTF-8; one byte is kept for the line end.
    const QByteArray bytes = text.left((VersionCheckOutputLimit - 1) / 3).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Prints the answer and ends the process at once. An orderly exit would wait for the network's own thread,
// which may be busy with a server's endless header line for seconds after the time-out.
[[noreturn]] void Answer(const QString& text, int exitCode)
{
    Print(text);
    std::_Exit(exitCode);
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int timeoutMs = arguments.value(2).toInt(&isNumber);
    if (arguments.size() != 3 || !isNumber || timeoutMs <= 0) {
        Print(QStringLiteral("użycie: %1 ADRES CZAS-W-MS").arg(QLatin1String(VersionCheckProgram)));
        return VersionCheckFailed;
    }

    TVersionDownload download(QUrl::fromEncoded(arguments.at(1).toUtf8()), timeoutMs);
    QObject::connect(&download, &TVersionDownload::Received,
                     [](const QString& version) { Answer(version, VersionCheckFound); });
    QObject::connect(&download, &TVersionDownload::Failed,
                     [](const QString& message) { Answer(message, VersionCheckFailed); });
    return QCoreApplication::exec();
}

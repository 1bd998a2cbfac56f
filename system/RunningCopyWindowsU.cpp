#include "system/RunningCopyU.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <windows.h>

namespace {
const QByteArray knock = "pokaz\n";
// A knock is one short line, sent at once: a visitor that says more, or nothing for this long, is let go.
constexpr qint64 longestLine = 64;
constexpr int silentLimitMs = 1000;
}

// A named pipe that only this user may open (Qt gives it an access list of the user alone), named with the
// user's session, so copies in other sessions never meet.
class TRunningCopy::TDoor
{
public:
    explicit TDoor(TRunningCopy& owner) : owner_(owner) { }

    bool Open(const QString& name)
    {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_.listen(name))
            return false;
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { Admit(); });
        return true;
    }

private:
    void Admit()
    {
        while (QLocalSocket* visitor = server_.nextPendingConnection()) {
            QObject::connect(visitor, &QLocalSocket::disconnected, visitor, &QObject::deleteLater);
            QObject::connect(visitor, &QLocalSocket::readyRead, visitor, [this, visitor] { Hear(visitor); });
            QTimer::singleShot(silentLimitMs, visitor, [visitor] { visitor->abort(); });
        }
    }

    void Hear(QLocalSocket* visitor)
    {
        if (!visitor->canReadLine() && visitor->bytesAvailable() < longestLine)
            return;
        const bool knocked = visitor->readLine(longestLine + 1) == knock;
        visitor->abort();
        if (knocked)
            emit owner_.ShowRequested();
    }

    TRunningCopy& owner_;
    QLocalServer server_;
};

TRunningCopy::TRunningCopy(QObject* parent) : QObject(parent) { }

TRunningCopy::~TRunningCopy() = default;

QString TRunningCopy::DoorName(const QString& folder)
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QStringLiteral("stickora-%1-%2").arg(session).arg(FolderKey(folder, Qt::CaseInsensitive));
}

bool TRunningCopy::Listen(const QString& folder)
{
    door_.reset();
    auto door = std::make_unique<TDoor>(*this);
    if (!door->Open(DoorName(folder)))
        return false;
    door_ = std::move(door);
    return true;
}

bool TRunningCopy::Knock(const QString& folder, int timeoutMs)
{
    const std::wstring pipe = (QStringLiteral("\\\\.\\pipe\\") + DoorName(folder)).toStdWString();
    if (!WaitNamedPipeW(pipe.c_str(), DWORD(timeoutMs)))
        return false;
    HANDLE door = CreateFileW(pipe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (door == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool knocked
        = WriteFile(door, knock.constData(), DWORD(knock.size()), &written, nullptr) && written == DWORD(knock.size());
    // Waits until the running copy has read the knock, so that it is not lost with the closed pipe.
    FlushFileBuffers(door);
    CloseHandle(door);
    return knocked;
}

#include "system/RunningCopyU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {
const QByteArray knock = "pokaz\n";

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
}
}

TRunningCopy::TRunningCopy(QObject* parent) : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* visitor = server_.nextPendingConnection()) {
            connect(visitor, &QLocalSocket::disconnected, visitor, &QObject::deleteLater);
            connect(visitor, &QLocalSocket::readyRead, this, [this, visitor] {
                // Anything else on the socket is ignored.
                if (visitor->canReadLine() && visitor->readLine(64) == knock)
                    emit ShowRequested();
                visitor->disconnectFromServer();
            });
        }
    });
}

QString TRunningCopy::SocketName(const QString& folder)
{
    // The folder itself, whatever path leads to it, as the lock of the data folder sees it.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return RuntimeFolder() + QStringLiteral("/stickora-") + QString::fromLatin1(hash.toHex().left(16))
        + QStringLiteral(".socket");
}

bool TRunningCopy::Listen(const QString& folder)
{
    const QString name = SocketName(folder);
    // The caller holds the folder, so a socket that is there belongs to a copy that died.
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

bool TRunningCopy::Knock(const QString& folder, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(SocketName(folder));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(knock);
    return socket.waitForBytesWritten(timeoutMs);
}

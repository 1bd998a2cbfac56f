#pragma once
// A small HTTP server on 127.0.0.1 for tests: it answers each path with a prepared answer, or keeps silent.

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

class TLocalHttpServer final : public QObject
{
public:
    struct TAnswer
    {
        int status = 200;
        QByteArray body;
        QByteArray location;
        // Accepts the request and never answers it.
        bool silent = false;
        // Starts the answer and then sends one header line that never ends.
        bool endlessHeader = false;
    };

    TLocalHttpServer()
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
        });
    }

    bool IsListening() const { return server_.isListening(); }
    QUrl Url(const QString& path = QStringLiteral("/projekty/wersje/stickora.txt"),
             const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(server_.serverPort()).arg(path));
    }
    void SetAnswer(const QByteArray& path, const TAnswer& answer) { answers_[path] = answer; }

    QList<QByteArray> requested;

private:
    void Serve(QTcpSocket* socket)
    {
        QByteArray& request = pending_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        requested.append(path);
        const TAnswer answer = answers_.value(path, TAnswer {404, "brak", {}, false});
        if (answer.silent)
            return;
        if (answer.endlessHeader) {
            socket->write("HTTP/1.1 200 OK\r\nX-Endless: ");
            // Another piece whenever the last one is gone, for as long as the client reads.
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->write(QByteArray(64 * 1024, 'x'));
            });
            return;
        }
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
        if (!answer.location.isEmpty())
            response += "Location: " + answer.location + "\r\n";
        response += "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(answer.body.size())
            + "\r\nConnection: close\r\n\r\n" + answer.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QByteArray, TAnswer> answers_;
};

// An address on 127.0.0.1 where nothing listens: connecting is refused.
inline QUrl RefusingUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/projekty/wersje/stickora.txt").arg(port));
}

#pragma once
// One HTTP GET of the published version text. What comes back is data from outside: only the first
// BodyLimit bytes of the body are read, redirects are followed only on the same host (never from https to
// plain http), and the request gives up after a time-out of its own. Emits exactly one of Received or
// Failed, then deletes itself.

#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

class TVersionRequest final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TVersionRequest)

public:
    static constexpr qsizetype BodyLimit = 4096;

    // Starts at once.
    TVersionRequest(const QUrl& url, int timeoutMs, QObject* parent = nullptr);

signals:
    // The body as UTF-8 text, untrimmed.
    void Received(const QString& body);
    // Why no body came: the connection, the server's status, a refused redirect or the time-out.
    void Failed(const QString& message);

private:
    void ReadBody();
    void CheckRedirect(const QUrl& target);
    void ReplyFinished();
    void Succeed();
    void Fail(const QString& message);
    // Stops the transfer after the answer has been given.
    void End();

    QNetworkAccessManager Client;
    QNetworkReply* reply_ = nullptr;
    // Where the request stands now, after the redirects followed so far.
    QUrl url_;
    QTimer deadline_;
    QByteArray body_;
    bool answered_ = false;
};

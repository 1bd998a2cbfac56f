#pragma once
// One HTTP GET of the published version text. What comes back is data from outside: only the first
// BodyLimit bytes of the body are read, only a version text counts as an answer (a network's login page
// also comes with status 200), redirects are followed only to the same scheme, host and port, and the
// request gives up after a time-out of its own. Emits exactly one of Received or Failed, then deletes itself.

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
    static constexpr qsizetype VersionLimit = 32;

    // The version the body names: digits and dots with an optional suffix of letters, digits, "-" and ".",
    // at most VersionLimit characters once the white space around it is trimmed. Empty when the body is
    // anything else.
    static QString VersionOf(const QByteArray& body);

    // Starts at once.
    TVersionRequest(const QUrl& url, int timeoutMs, QObject* parent = nullptr);

signals:
    // The version text, trimmed.
    void Received(const QString& version);
    // Why no version came: the connection, the server's status, a refused redirect, a redirect loop, an
    // answer that is no version text or the time-out.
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
    QList<QUrl> visited_;
    QTimer deadline_;
    QByteArray body_;
    bool answered_ = false;
};

#pragma once
// One HTTP GET of the published version text. What comes back is data from outside: only the first
// BodyLimit bytes of the body are read, only a version text counts as an answer (a network's login page
// also comes with status 200), redirects are followed only to the same scheme, host and port, and the
// download gives up after a time-out of its own. Emits exactly one of Received or Failed: why no version came
// is the connection, the server's status, a refused redirect, a redirect loop or too many redirects, an answer
// that is no version text or the time-out, each said as a sentence with what the user can do.

#include "app/VersionAnswerU.h"

#include <QNetworkAccessManager>
#include <QUrl>

class QNetworkReply;

class TVersionDownload final : public TVersionAnswer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TVersionDownload)

public:
    static constexpr qsizetype BodyLimit = 4096;

    // Starts at once.
    TVersionDownload(const QUrl& url, int timeoutMs, QObject* parent = nullptr);

private:
    void ReadBody();
    // Asks for url, the first address or a redirect's.
    void Get(const QUrl& url);
    void FollowRedirect(const QUrl& target);
    void ReplyFinished();
    // Why the transfer failed, when the server gave no status.
    QString NetworkErrorText() const;
    // Answers with the version the body names.
    void AnswerFromBody();
    // Stops the transfer.
    void End() override;

    QNetworkAccessManager Client;
    QNetworkReply* reply_ = nullptr;
    // Where the download stands now, after the redirects followed so far.
    QUrl url_;
    QList<QUrl> visited_;
    QByteArray body_;
    bool certificateRefused_ = false;
};

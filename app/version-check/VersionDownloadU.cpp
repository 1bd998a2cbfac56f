#include "app/version-check/VersionDownloadU.h"

#include "app/VersionCheckU.h"

#include <QNetworkReply>

namespace {
constexpr int maxRedirects = 5;

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

int PortOf(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool SameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}
}

TVersionDownload::TVersionDownload(const QUrl& url, int timeoutMs, QObject* parent)
    : TVersionAnswer(parent), url_(url)
{
    if (!IsWebAddress(url)) {
        // Answered from the event loop, as every other outcome is, so that callers can connect first.
        QTimer::singleShot(0, this,
                           [this, url] { Fail(QStringLiteral("nieprawidłowy adres: %1").arg(url.toString())); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // One more than ours, so that the count below speaks first.
    request.setMaximumRedirectsAllowed(maxRedirects + 1);
    reply_ = Client.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &TVersionDownload::ReadBody);
    connect(reply_, &QNetworkReply::redirected, this, &TVersionDownload::CheckRedirect);
    connect(reply_, &QNetworkReply::finished, this, &TVersionDownload::ReplyFinished);
    StartDeadline(timeoutMs, QStringLiteral("serwer nie odpowiedział w ciągu %1 s").arg(timeoutMs / 1000.0));
}

void TVersionDownload::ReadBody()
{
    if (Answered())
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        // An error page is no version text; finished() reports the status.
        reply_->readAll();
        return;
    }
    body_ += reply_->read(BodyLimit - body_.size());
    if (body_.size() >= BodyLimit)
        AnswerFromBody();
}

void TVersionDownload::CheckRedirect(const QUrl& target)
{
    const QUrl to = url_.resolved(target);
    if (!IsWebAddress(to) || !SameServer(to, url_)) {
        Fail(QStringLiteral("odrzucono przekierowanie na %1").arg(to.toString()));
        return;
    }
    visited_.append(url_);
    if (visited_.contains(to) || visited_.size() > maxRedirects) {
        Fail(QStringLiteral("serwer przekierowuje w pętli (%1)").arg(to.toString()));
        return;
    }
    url_ = to;
    emit reply_->redirectAllowed();
}

void TVersionDownload::ReplyFinished()
{
    if (Answered())
        return;
    if (reply_->error() != QNetworkReply::NoError) {
        Fail(reply_->errorString());
        return;
    }
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        Fail(QStringLiteral("serwer odpowiedział kodem %1").arg(status));
        return;
    }
    ReadBody();
    AnswerFromBody();
}

void TVersionDownload::AnswerFromBody()
{
    const QString version = VersionOf(body_);
    if (version.isEmpty())
        Fail(QStringLiteral("odpowiedź serwera nie jest numerem wersji"));
    else
        Succeed(version);
}

void TVersionDownload::End()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

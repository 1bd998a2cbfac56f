#include "app/VersionRequestU.h"

#include <QNetworkReply>

namespace {
constexpr int maxRedirects = 5;

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
}

TVersionRequest::TVersionRequest(const QUrl& url, int timeoutMs, QObject* parent) : QObject(parent), url_(url)
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this, timeoutMs] {
        Fail(QStringLiteral("serwer nie odpowiedział w ciągu %1 s").arg(timeoutMs / 1000.0));
    });
    if (!IsWebAddress(url)) {
        // Answered from the event loop, as every other outcome is, so that callers can connect first.
        QTimer::singleShot(0, this,
                           [this, url] { Fail(QStringLiteral("nieprawidłowy adres: %1").arg(url.toString())); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    reply_ = Client.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &TVersionRequest::ReadBody);
    connect(reply_, &QNetworkReply::redirected, this, &TVersionRequest::CheckRedirect);
    connect(reply_, &QNetworkReply::finished, this, &TVersionRequest::ReplyFinished);
    deadline_.start(timeoutMs);
}

void TVersionRequest::ReadBody()
{
    if (answered_)
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        // An error page is no version text; finished() reports the status.
        reply_->readAll();
        return;
    }
    body_ += reply_->read(BodyLimit - body_.size());
    if (body_.size() >= BodyLimit)
        Succeed();
}

void TVersionRequest::CheckRedirect(const QUrl& target)
{
    const QUrl to = url_.resolved(target);
    const bool sameHost = to.host().compare(url_.host(), Qt::CaseInsensitive) == 0;
    const bool downgrade = url_.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    if (!IsWebAddress(to) || !sameHost || downgrade) {
        Fail(QStringLiteral("odrzucono przekierowanie na %1").arg(to.toString()));
        return;
    }
    url_ = to;
    emit reply_->redirectAllowed();
}

void TVersionRequest::ReplyFinished()
{
    if (answered_)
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
    Succeed();
}

void TVersionRequest::Succeed()
{
    if (answered_)
        return;
    answered_ = true;
    deadline_.stop();
    emit Received(QString::fromUtf8(body_));
    End();
}

void TVersionRequest::Fail(const QString& message)
{
    if (answered_)
        return;
    answered_ = true;
    deadline_.stop();
    emit Failed(message);
    End();
}

void TVersionRequest::End()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    deleteLater();
}

/*
 * Get opens each request and connects its reply to ReadBody, ReplyFinished and, with SSL, a
 * handler that sets certificateRefused_. ReadBody collects at most BodyLimit bytes of a 2xx body
 * and answers as soon as that limit is reached. ReplyFinished checks, in order, for a redirect, a
 * bad status, a network error, and only then reads the rest and answers from the body.
 * FollowRedirect replaces reply_ with a new request after its server, loop and count checks, so
 * url_, visited_ and reply_ describe the current hop. Both handlers return at once after an
 * answer.
 */
#include "app/version-check/VersionDownloadU.h"

#include "app/VersionCheckU.h"
#include "base/SystemReasonU.h"

#include <QNetworkReply>

namespace {
// Each followed redirect adds one address to visited_, so the fifth is followed and the sixth
// fails: after its append visited_ holds 6 > 5.
constexpr int maxRedirects = 5;

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

const QString tryLater = QStringLiteral("Spróbuj ponownie później albo zajrzyj na stronę domową programu.");

int PortOf(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// Host names are compared without case, so "Example.org" and "example.org" match.
bool SameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

// Only called for a non-2xx status: 404 and 410 mean the file is missing, 500 and above mean
// server trouble, and anything else, e.g. 403, gets the general sentence.
QString StatusText(int status)
{
    if (status == 404 || status == 410)
        return QStringLiteral("Na serwerze nie ma pliku z numerem najnowszej wersji (kod %1). ").arg(status) + tryLater;
    if (status >= 500)
        return QStringLiteral("Serwer ma chwilowe kłopoty (kod %1). ").arg(status) + tryLater;
    return QStringLiteral("Serwer nie podał numeru wersji (kod %1). ").arg(status) + tryLater;
}

// Only these codes count as not reaching the server; NetworkErrorText reports any other code with
// its own general sentence.
bool IsConnectionError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}
}

TVersionDownload::TVersionDownload(const QUrl& url, int timeoutMs, QObject* parent) : TVersionAnswer(parent), url_(url)
{
    if (!IsWebAddress(url)) {
        // Answered from the event loop, as every other outcome is, so that callers can connect first.
        QTimer::singleShot(0, this, [this, url] {
            Fail(QStringLiteral("Adres sprawdzania wersji (%1) nie jest adresem strony internetowej. Popraw ustawienie "
                                "STICKORA_UPDATE_URL.")
                     .arg(url.toString()));
        });
        return;
    }
    Get(url);
    StartDeadline(timeoutMs,
                  QStringLiteral("Serwer nie odpowiedział w ciągu %1 s. Sprawdź połączenie z internetem "
                                 "i spróbuj ponownie później.")
                      .arg(timeoutMs / 1000.0));
}

void TVersionDownload::Get(const QUrl& url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, one request each: Qt's own following asked the same address again after
    // a few redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    reply_ = Client.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &TVersionDownload::ReadBody);
    connect(reply_, &QNetworkReply::finished, this, &TVersionDownload::ReplyFinished);
#if QT_CONFIG(ssl)
    // The flag is never cleared, so a refused certificate on any hop decides the wording of a
    // later network failure.
    connect(reply_, &QNetworkReply::sslErrors, this, [this] { certificateRefused_ = true; });
#endif
}

void TVersionDownload::ReadBody()
{
    if (Answered())
        return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status that is not 2xx has its bytes drained and dropped, so they never reach body_.
    if (status < 200 || status > 299) {
        // An error page is no version text; finished() reports the status.
        reply_->readAll();
        return;
    }
    // At most the bytes still missing are read, e.g. read(96) with 4000 kept, so body_ never grows
    // past BodyLimit.
    body_ += reply_->read(BodyLimit - body_.size());
    if (body_.size() >= BodyLimit)
        AnswerFromBody();
}

void TVersionDownload::FollowRedirect(const QUrl& target)
{
    // A relative target such as "/v.txt" is resolved against the current hop, not against the
    // first address.
    const QUrl to = url_.resolved(target);
    if (!IsWebAddress(to) || !SameServer(to, url_)) {
        Fail(QStringLiteral("Serwer kieruje pod inny adres (%1), a numer wersji jest pobierany tylko z tego samego "
                            "serwera. ")
                 .arg(to.toString())
             + tryLater);
        return;
    }
    // The address being left is recorded first, so a redirect to itself or to any earlier hop
    // counts as a loop.
    visited_.append(url_);
    if (visited_.contains(to)) {
        Fail(QStringLiteral("Serwer przekierowuje w pętli (%1). ").arg(to.toString()) + tryLater);
        return;
    }
    if (visited_.size() > maxRedirects) {
        Fail(QStringLiteral("Serwer przekierowuje zbyt wiele razy (więcej niż %1). ").arg(maxRedirects) + tryLater);
        return;
    }
    url_ = to;
    // The old reply is disconnected so that it cannot call back into this object again, and it is
    // deleted later because this runs inside its own finished handler.
    reply_->disconnect(this);
    reply_->deleteLater();
    Get(to);
}

void TVersionDownload::ReplyFinished()
{
    if (Answered())
        return;
    // A status says more than the error Qt makes of it ("Error transferring …").
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QUrl target = reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A 3xx status without a target falls through to the status check and gets the general
    // sentence.
    if (status.toInt() >= 300 && status.toInt() <= 399 && !target.isEmpty()) {
        FollowRedirect(target);
        return;
    }
    // An invalid status means no HTTP answer came, so the network error decides the text.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        Fail(StatusText(status.toInt()));
        return;
    }
    if (reply_->error() != QNetworkReply::NoError) {
        Fail(NetworkErrorText());
        return;
    }
    // Takes in whatever arrived after the last readyRead before the body is judged.
    ReadBody();
    AnswerFromBody();
}

QString TVersionDownload::NetworkErrorText() const
{
    const QString detail = reply_->errorString();
    // The certificate flag is checked before the error code, so it wins whatever code the transfer
    // ended with.
    if (certificateRefused_)
        return ReasonText(TSystemReason::UntrustedCertificate, detail);
    if (IsConnectionError(reply_->error()))
        return ReasonText(TSystemReason::NoConnection, detail);
    return QStringLiteral("Nie udało się pobrać numeru wersji (%1). ").arg(detail) + tryLater;
}

void TVersionDownload::AnswerFromBody()
{
    const QString version = VersionOf(body_);
    if (version.isEmpty())
        Fail(QStringLiteral("Odpowiedź serwera nie jest numerem wersji (bywa tak w sieci, która wymaga "
                            "zalogowania). ")
             + tryLater);
    else
        Succeed(version);
}

void TVersionDownload::End()
{
    // reply_ stays null when the constructor refused the address, because Get was never called.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

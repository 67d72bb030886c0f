/*
 * Performs one GET as a coroutine over Qt's network access and sorts the result into an answer or
 * a kind of failure. The body is gathered as it arrives, while a clock callback limits the time
 * and a size check limits the length. Both limits work by aborting the reply, which finishes it
 * and resumes the coroutine. The code after the wait then has to tell the two apart.
 */
#include "core/updates/NetworkHttpClient.h"

#include "core/async/Clock.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace tuckbay {

namespace {

    // Qt reports an HTTP status outside 200 to 299 as a content or server error; those are answers.
    bool isHttpAnswer(QNetworkReply::NetworkError error)
    {
        // A 404 arrives as ContentNotFoundError, inside the first range, so it counts as an answer
        // and its status code reaches the caller.
        return error == QNetworkReply::NoError
            || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
            || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    }

    HttpResponse::Failure failureOf(QNetworkReply::NetworkError error)
    {
        switch (error) {
        case QNetworkReply::OperationCanceledError: // only the time limit aborts a reply that way
            return HttpResponse::Failure::timeout;
        case QNetworkReply::InsecureRedirectError:
            return HttpResponse::Failure::insecureRedirect;
        default:
            return isHttpAnswer(error) ? HttpResponse::Failure::none : HttpResponse::Failure::transport;
        }
    }

    HttpResponse failed(HttpResponse::Failure failure)
    {
        HttpResponse response;
        response.failure = failure;
        return response;
    }

} // namespace

NetworkHttpClient::NetworkHttpClient(Clock& clock, std::optional<QSslConfiguration> tls)
    : m_clock(clock)
    , m_tls(std::move(tls))
{
    // A finished reply is deleted later from the event loop, so get() must take what it needs from
    // it without suspending again after the wait.
    m_network.setAutoDeleteReplies(true);
}

QCoro::Task<HttpResponse> NetworkHttpClient::get(HttpRequest request)
{
    if (!isHttpsURL(request.url))
        co_return failed(HttpResponse::Failure::transport);

    QNetworkRequest networkRequest(request.url);
    networkRequest.setSslConfiguration(m_tls ? *m_tls : QSslConfiguration::defaultConfiguration());
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    QNetworkReply* reply = m_network.get(networkRequest);

    // The clock may outlive this client and its replies.
    const auto timeLimit = m_clock.startRepeating(request.timeout, [reply = QPointer(reply)] {
        // The callback repeats, so it may run again once the reply has been deleted; the guarded
        // pointer is null by then.
        if (reply)
            reply->abort();
    });
    // Read as it arrives, so that an endless body is cut off at the limit instead of filling memory.
    QByteArray body;
    bool tooLarge = false;
    const auto readAvailable = [&] {
        if (!reply->isOpen()) // aborted
            return;
        body += reply->readAll();
        if (body.size() > request.maxBodySize) {
            // Set before abort(), which emits finished at once and so may run the rest of the
            // coroutine before it returns. Nothing here may touch the locals after that call.
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readAvailable);

    co_await reply;
    // Takes the bytes still unread when the reply finished and holds them to the same limit. A
    // body of exactly maxBodySize passes.
    readAvailable();
    // Must come before the error is read: this abort also leaves OperationCanceledError, which
    // failureOf() would report as a timeout.
    if (tooLarge)
        co_return failed(HttpResponse::Failure::bodyTooLarge);
    const HttpResponse::Failure failure = failureOf(reply->error());
    if (failure != HttpResponse::Failure::none)
        co_return failed(failure);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    co_return HttpResponse { failure, status.isValid() ? std::optional(status.toInt()) : std::nullopt, body };
}

} // namespace tuckbay

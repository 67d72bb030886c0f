#pragma once

#include "core/async/Clock.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <optional>

namespace tuckbay {

// True for an absolute https URL with a host: the only kind Tuckbay fetches or hands to the system
// from a network answer.
inline bool isHttpsURL(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1StringView("https") && !url.host().isEmpty();
}

// One GET that always goes to the network, never to a cache.
struct HttpRequest {
    QUrl url;
    QByteArray userAgent;
    // The whole exchange, from sending to the last byte of the body.
    Clock::Seconds timeout {};
    // A longer body fails the exchange.
    qint64 maxBodySize = 0;
};

struct HttpResponse {
    // Why the exchange failed; none when an answer came.
    enum class Failure { none, transport, timeout, insecureRedirect, bodyTooLarge };

    Failure failure = Failure::none;
    // Present for an HTTP answer, whatever its status.
    std::optional<int> statusCode;
    QByteArray body;
};

// The HTTPS client port. It speaks HTTPS only: it sends nothing for another scheme and never follows a
// redirect from https to http. Main thread only.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual QCoro::Task<HttpResponse> get(HttpRequest request) = 0;
};

} // namespace tuckbay

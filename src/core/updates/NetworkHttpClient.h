#pragma once

#include "core/updates/HttpClient.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <optional>

namespace tuckbay {

class Clock;

// The HTTPS client of the application: Qt's network access on the main thread, timed by the clock port.
class NetworkHttpClient final : public HttpClient {
public:
    // Without `tls`, the system's trust, read at the first request: reading it loads the TLS library, a
    // few megabytes that an idle Tuckbay has no use for. A test passes one that trusts its own server only.
    explicit NetworkHttpClient(Clock& clock, std::optional<QSslConfiguration> tls = std::nullopt);

    QCoro::Task<HttpResponse> get(HttpRequest request) override;

private:
    Clock& m_clock;
    std::optional<QSslConfiguration> m_tls;
    QNetworkAccessManager m_network;
};

} // namespace tuckbay

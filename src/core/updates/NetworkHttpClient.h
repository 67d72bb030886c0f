#pragma once

#include "core/updates/HttpClient.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>

namespace tuckbay {

class Clock;

// The HTTPS client of the application: Qt's network access on the main thread, timed by the clock port.
class NetworkHttpClient final : public HttpClient {
public:
    // `tls` is the system's trust by default; a test passes one that trusts its own server only.
    explicit NetworkHttpClient(
        Clock& clock, QSslConfiguration tls = QSslConfiguration::defaultConfiguration());

    QCoro::Task<HttpResponse> get(HttpRequest request) override;

private:
    Clock& m_clock;
    QSslConfiguration m_tls;
    QNetworkAccessManager m_network;
};

} // namespace tuckbay

#pragma once

#include "core/updates/HttpClient.h"

namespace tuckbay {

// An HTTPS client for runs that must not reach the network: every request fails at once as if no
// connection could be made.
class OfflineHttpClient final : public HttpClient {
public:
    QCoro::Task<HttpResponse> get(HttpRequest request) override;
};

} // namespace tuckbay

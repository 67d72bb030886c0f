/*
 * The coroutine never awaits, so its task already holds the failure.
 */
#include "scenario/OfflineHttpClient.h"

namespace tuckbay {

QCoro::Task<HttpResponse> OfflineHttpClient::get(HttpRequest)
{
    co_return HttpResponse { HttpResponse::Failure::transport, std::nullopt, {} };
}

} // namespace tuckbay

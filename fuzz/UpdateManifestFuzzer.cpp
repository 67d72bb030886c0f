// Feeds arbitrary bytes to the update manifest reader, which reads what a network peer sends. Whatever it
// accepts must offer only an https download link.
#include "core/updates/AppUpdateManifest.h"

#include <cstdlib>

using namespace tuckbay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto manifest = AppUpdateManifest::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (manifest && manifest->downloadUrl.scheme() != QLatin1String("https"))
        std::abort();
    return 0;
}

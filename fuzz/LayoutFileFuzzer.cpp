// Feeds arbitrary bytes to the layout file reader. Whatever it accepts must write back to a file that
// reads as the same state, so a saved layout always loads again.
#include "core/storage/PersistedShelfState.h"

#include <cstdlib>

using namespace tuckbay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto state = PersistedShelfState::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!state)
        return 0;
    const auto reread = PersistedShelfState::fromJson(state->toJson());
    if (!reread || reread->shelves != state->shelves || reread->assignments != state->assignments
        || reread->settings != state->settings)
        std::abort();
    return 0;
}

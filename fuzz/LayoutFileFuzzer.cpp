// Feeds arbitrary bytes to the layout file reader. Whatever it accepts must write back to a file that
// reads as the same state, so a saved layout always loads again; and whatever the direct reading of a
// file as Tuckbay writes it accepts, Qt's JSON tree must read the same.
#include "core/storage/PersistedShelfState.h"

#include <cstdlib>

using namespace tuckbay;

namespace {

bool same(const PersistedShelfState& a, const PersistedShelfState& b)
{
    return a.schemaVersion == b.schemaVersion && a.shelves == b.shelves && a.assignments == b.assignments
        && a.settings == b.settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto direct = PersistedShelfState::fromWrittenJson(bytes);
    const auto state = PersistedShelfState::fromJsonTree(bytes);
    if (direct && (!state || !same(*direct, *state)))
        std::abort();
    if (!state)
        return 0;
    const auto reread = PersistedShelfState::fromJson(state->toJson());
    if (!reread || !same(*reread, *state))
        std::abort();
    return 0;
}

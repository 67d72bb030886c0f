#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/Shelf.h"

#include <QByteArray>
#include <unordered_map>

namespace tuckbay {

// Not noexcept, so that the table keeps each hash instead of rehashing strings while it searches. An item's
// identifier brings its hash along, so finding it hashes no text.
struct RawIDHash {
    using is_transparent = void;
    std::size_t operator()(const QString& rawID) const { return rawIDHash(rawID); }
    std::size_t operator()(const StableItemID& id) const { return id.rawHash(); }
};

struct RawIDEqual {
    using is_transparent = void;
    bool operator()(const QString& a, const QString& b) const { return a == b; }
    bool operator()(const StableItemID& a, const QString& b) const { return a.rawValue() == b; }
    bool operator()(const QString& a, const StableItemID& b) const { return a == b.rawValue(); }
};

// Saved placements keyed by raw identifier, in no particular order.
using AssignmentMap = std::unordered_map<QString, SavedItemAssignment, RawIDHash, RawIDEqual>;

// The root record of the layout file.
struct PersistedShelfState {
    static constexpr qint64 currentSchemaVersion = 3;

    qint64 schemaVersion = currentSchemaVersion;
    QList<Shelf> shelves;
    AssignmentMap assignments;
    AppSettings settings;

    // Pretty-printed UTF-8 JSON with every object's members sorted by key.
    QByteArray toJson() const { return encode(schemaVersion, shelves, assignments, settings); }
    // The same for a state held elsewhere, without copying it.
    static QByteArray encode(qint64 schemaVersion, const QList<Shelf>& shelves,
        const AssignmentMap& assignments, const AppSettings& settings);
    // None when the bytes are not JSON, a top-level key is missing, or any record fails to read.
    static std::optional<PersistedShelfState> fromJson(const QByteArray& bytes);
    // Reads a file as Tuckbay writes it straight from its text, which is several times faster than a JSON
    // tree. None for anything it cannot read exactly as fromJsonTree() would, which fromJson() then
    // leaves to that.
    static std::optional<PersistedShelfState> fromWrittenJson(QByteArrayView bytes);
    // Reads any file through Qt's JSON tree.
    static std::optional<PersistedShelfState> fromJsonTree(const QByteArray& bytes);
};

} // namespace tuckbay

#pragma once

#include "models/AppSettings.h"
#include "models/MenuBarItem.h"
#include "models/Shelf.h"

#include <QByteArray>
#include <map>

namespace tuckbay {

// Saved placements keyed by raw identifier; ordered, so files and listings come out the same every time.
using AssignmentMap = std::map<QString, SavedItemAssignment>;

// The root record of the layout file.
struct PersistedShelfState {
    static constexpr qint64 currentSchemaVersion = 2;

    qint64 schemaVersion = currentSchemaVersion;
    QList<Shelf> shelves;
    AssignmentMap assignments;
    AppSettings settings;

    // Pretty-printed UTF-8 JSON with every object's members sorted by key.
    QByteArray toJson() const;
    // None when the bytes are not JSON, a top-level key is missing, or any record fails to read.
    static std::optional<PersistedShelfState> fromJson(const QByteArray& bytes);
};

} // namespace tuckbay

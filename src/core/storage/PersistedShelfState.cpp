#include "core/storage/PersistedShelfState.h"

#include "core/models/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace tuckbay {

QByteArray PersistedShelfState::encode(qint64 schemaVersion, const QList<Shelf>& shelves,
    const AssignmentMap& assignments, const AppSettings& settings)
{
    QJsonArray shelfArray;
    for (const Shelf& shelf : shelves)
        shelfArray.append(shelf.toJson());
    // Inserted in key order, each insertion lands at the end instead of shifting what is there.
    std::vector<const AssignmentMap::value_type*> sorted;
    sorted.reserve(assignments.size());
    for (const auto& entry : assignments)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    QJsonObject assignmentObject;
    for (const auto* entry : sorted)
        assignmentObject.insert(entry->first, entry->second.toJson());

    // QJsonObject keeps its members sorted by key, which gives the file its stable order.
    const QJsonObject root {
        { "schemaVersion", schemaVersion },
        { "shelves", shelfArray },
        { "assignments", assignmentObject },
        { "settings", settings.toJson() },
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<PersistedShelfState> PersistedShelfState::fromJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();

    const auto schemaVersion = json::readInt64(root.value("schemaVersion"));
    const QJsonValue shelfValue = root.value("shelves");
    const QJsonValue assignmentValue = root.value("assignments");
    const auto settings = AppSettings::fromJson(root.value("settings"));
    if (!schemaVersion || !shelfValue.isArray() || !assignmentValue.isObject() || !settings)
        return std::nullopt;

    PersistedShelfState state { *schemaVersion, {}, {}, *settings };
    for (const QJsonValue& value : shelfValue.toArray()) {
        const auto shelf = Shelf::fromJson(value);
        if (!shelf)
            return std::nullopt;
        state.shelves.append(*shelf);
    }
    const QJsonObject assignmentObject = assignmentValue.toObject();
    for (auto it = assignmentObject.begin(); it != assignmentObject.end(); ++it) {
        const auto assignment = SavedItemAssignment::fromJson(it.value());
        if (!assignment)
            return std::nullopt;
        state.assignments.emplace(it.key(), *assignment);
    }
    return state;
}

} // namespace tuckbay

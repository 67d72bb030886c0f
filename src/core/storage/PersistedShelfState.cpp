#include "core/storage/PersistedShelfState.h"

#include "core/models/JsonFields.h"
#include "core/storage/IndentedJsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

namespace {

    constexpr qsizetype expectedBytesPerAssignment = 400;

    // The members in key order, as QJsonObject would hold SavedItemAssignment::toJson().
    void writeAssignment(IndentedJsonWriter& writer, const SavedItemAssignment& assignment)
    {
        writer.beginObject();
        writer.key("bundleIdentifier"_L1);
        writer.value(assignment.bundleIdentifier);
        if (assignment.customAlias) {
            writer.key("customAlias"_L1);
            writer.value(*assignment.customAlias);
        }
        writer.key("id"_L1);
        writer.beginObject();
        writer.key("bundleIdentifier"_L1);
        writer.value(assignment.id.bundleIdentifier());
        writer.key("itemKey"_L1);
        writer.value(assignment.id.itemKey());
        writer.endObject();
        writer.key("lastKnownAppName"_L1);
        writer.value(assignment.lastKnownAppName);
        writer.key("shelfID"_L1);
        writer.value(assignment.shelfID);
        writer.key("sortOrder"_L1);
        writer.value(assignment.sortOrder);
        writer.endObject();
    }

} // namespace

// The bytes QJsonDocument would write for the whole state (toJson() of every record, pretty-printed),
// written directly: building a Qt JSON tree of every assignment first cost most of a save.
QByteArray PersistedShelfState::encode(qint64 schemaVersion, const QList<Shelf>& shelves,
    const AssignmentMap& assignments, const AppSettings& settings)
{
    std::vector<const AssignmentMap::value_type*> sorted;
    sorted.reserve(assignments.size());
    for (const auto& entry : assignments)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });

    IndentedJsonWriter writer;
    writer.reserve(qsizetype(sorted.size()) * expectedBytesPerAssignment + 4096);
    writer.beginObject();
    writer.key("assignments"_L1);
    writer.beginObject();
    for (const auto* entry : sorted) {
        writer.key(entry->first);
        writeAssignment(writer, entry->second);
    }
    writer.endObject();
    writer.key("schemaVersion"_L1);
    writer.value(schemaVersion);
    writer.key("settings"_L1);
    writer.value(settings.toJson());
    writer.key("shelves"_L1);
    writer.beginArray();
    for (const Shelf& shelf : shelves)
        writer.value(shelf.toJson());
    writer.endArray();
    writer.endObject();
    return writer.take();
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
    state.assignments.reserve(size_t(assignmentObject.size()));
    for (auto it = assignmentObject.begin(); it != assignmentObject.end(); ++it) {
        auto assignment = SavedItemAssignment::fromJson(it.value());
        if (!assignment)
            return std::nullopt;
        state.assignments.emplace(it.key(), std::move(*assignment));
    }
    return state;
}

} // namespace tuckbay

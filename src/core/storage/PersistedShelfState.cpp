/*
 * Writes the saved state as indented JSON and reads it back by two routes. Encoding streams the
 * records through a writer with the assignments sorted by key. Decoding first walks the text once
 * with a JsonCursor, which fills the assignments directly and builds Qt trees only for the small
 * records; if that gives up for whatever reason, QJsonDocument reads the same text again from the
 * start and its answer is final. Both routes are all or nothing: one record that does not read
 * drops the whole state.
 */
#include "core/storage/PersistedShelfState.h"

#include "core/models/JsonFields.h"
#include "core/storage/IndentedJsonWriter.h"
#include "core/storage/JsonCursor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

namespace {

    // An estimate that sizes the first reservation in encode(): 1,000 assignments reserve 1,000 *
    // 400 + 4,096 = 404,096 bytes.
    constexpr qsizetype expectedBytesPerAssignment = 400;

    // The members in key order, as QJsonObject would hold SavedItemAssignment::toJson().
    void writeAssignment(IndentedJsonWriter& writer, const SavedItemAssignment& assignment)
    {
        // A new member belongs at its sorted place here, as "hotkey" comes before "id", and needs
        // a branch in readAssignment() too: an unknown key there makes the cursor route refuse the
        // document, so that each load would take the slower tree route.
        writer.beginObject();
        // False is left out of the text; readAssignment() turns the missing member back into
        // false.
        if (assignment.alwaysHidden) {
            writer.key("alwaysHidden"_L1);
            writer.value(QJsonValue(true));
        }
        writer.key("bundleIdentifier"_L1);
        writer.value(assignment.bundleIdentifier);
        if (assignment.customAlias) {
            writer.key("customAlias"_L1);
            writer.value(*assignment.customAlias);
        }
        if (assignment.hotkey) {
            writer.key("hotkey"_L1);
            writer.value(assignment.hotkey->toJson());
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
        if (assignment.rule) {
            writer.key("rule"_L1);
            writer.value(assignment.rule->toJson());
        }
        writer.key("shelfID"_L1);
        writer.value(assignment.shelfID);
        writer.key("sortOrder"_L1);
        writer.value(assignment.sortOrder);
        writer.endObject();
    }

    std::optional<QList<Shelf>> readShelves(const QJsonValue& value)
    {
        if (!value.isArray())
            return std::nullopt;
        QList<Shelf> shelves;
        for (const QJsonValue& element : value.toArray()) {
            // One bad shelf refuses the list instead of being skipped, so a layout never loads
            // with a shelf silently gone. An empty array is a valid, empty list.
            const auto shelf = Shelf::fromJson(element);
            if (!shelf)
                return std::nullopt;
            shelves.append(*shelf);
        }
        return shelves;
    }

    // The few small records around the assignments are read from a tree of their own text.
    QJsonValue jsonTree(std::optional<QByteArrayView> text)
    {
        // A cursor that failed to pass over the value arrives here as no text and becomes
        // Undefined, as does a bare number, string or word: the records read this way are objects
        // or arrays.
        if (!text)
            return QJsonValue::Undefined;
        // The raw data is not copied, so the text must stay alive until the parse returns; it is a
        // view of the bytes the caller of fromJson() holds.
        const QJsonDocument document
            = QJsonDocument::fromJson(QByteArray::fromRawData(text->data(), text->size()));
        if (document.isObject())
            return document.object();
        if (document.isArray())
            return document.array();
        return QJsonValue::Undefined;
    }

    std::optional<QString> readString(JsonCursor& json)
    {
        QString text;
        if (!json.readString(text))
            return std::nullopt;
        return text;
    }

    // A member's value into a field that has none yet. False for a member seen before, whose last value Qt
    // would keep, and for a value that does not read.
    template <typename T, typename Read> bool readOnce(std::optional<T>& field, Read read)
    {
        if (field)
            return false;
        field = read();
        return field.has_value();
    }

    std::optional<StableItemID> readStableItemID(JsonCursor& json)
    {
        std::optional<QString> bundleIdentifier;
        std::optional<QString> itemKey;
        QLatin1StringView key;
        if (!json.beginObject())
            return std::nullopt;
        // Members may come in either order, but an unknown or repeated one refuses the ID, and
        // with it the whole cursor route.
        while (json.nextPlainKey(key)) {
            const auto string = [&] { return readString(json); };
            const bool read = key == "bundleIdentifier"_L1 ? readOnce(bundleIdentifier, string)
                : key == "itemKey"_L1                      ? readOnce(itemKey, string)
                                                           : false;
            if (!read)
                return std::nullopt;
        }
        // The loop ends alike at the closing brace and on a syntax error; failed() tells the two
        // apart.
        if (json.failed() || !bundleIdentifier || !itemKey)
            return std::nullopt;
        return StableItemID { *bundleIdentifier, *itemKey };
    }

    // A value that may be null, read by the record's own reader from a tree of its text: rules and hotkeys
    // are few and small.
    template <typename Read, typename Value = typename std::invoke_result_t<Read, QJsonValue>::value_type>
    std::optional<std::optional<Value>> readNullable(JsonCursor& json, Read read)
    {
        // The outer optional says whether the value could be read, the inner one whether there is
        // one. Null therefore returns a filled outer optional around an empty inner one, which
        // readOnce() counts as read.
        if (json.skipNull())
            return std::optional<Value>();
        auto value = read(jsonTree(json.skipValue()));
        // Returned as it is, an empty result would be wrapped into a filled outer optional, and a
        // malformed rule or hotkey would pass for null.
        if (!value)
            return std::nullopt;
        return value;
    }

    std::optional<bool> readBool(JsonCursor& json)
    {
        // The text is compared as written, so "true" in quotes is refused; a failed skip holds no
        // text and equals neither word.
        const auto text = json.skipValue();
        if (text == "true")
            return true;
        if (text == "false")
            return false;
        return std::nullopt;
    }

    // What SavedItemAssignment::fromJson() reads from a tree, with the same checks.
    std::optional<SavedItemAssignment> readAssignment(JsonCursor& json)
    {
        std::optional<StableItemID> id;
        std::optional<QString> shelfID;
        std::optional<qint64> sortOrder;
        // The outer level also marks the member as seen, so that a second "customAlias" is caught
        // even when the first was null.
        std::optional<std::optional<QString>> customAlias; // null is no alias
        std::optional<QString> lastKnownAppName;
        std::optional<QString> bundleIdentifier;
        std::optional<std::optional<ItemRule>> rule;
        std::optional<std::optional<KeyCombination>> hotkey;
        std::optional<bool> alwaysHidden;
        QLatin1StringView key;
        if (!json.beginObject())
            return std::nullopt;
        while (json.nextPlainKey(key)) {
            const auto string = [&] { return readString(json); };
            const auto hidden
                = [&]() -> std::optional<bool> { return json.skipNull() ? false : readBool(json); };
            const auto alias = [&]() -> std::optional<std::optional<QString>> {
                if (json.skipNull())
                    return std::optional<QString>();
                if (auto text = readString(json))
                    return text;
                return std::nullopt;
            };
            // Picks the reader by key and runs just that one, since each branch reads from the
            // cursor when evaluated. The final false stands for an unknown key, whose value is
            // left unread because the cursor is given up anyway.
            const bool read = key == "alwaysHidden"_L1 ? readOnce(alwaysHidden, hidden)
                : key == "bundleIdentifier"_L1         ? readOnce(bundleIdentifier, string)
                : key == "customAlias"_L1              ? readOnce(customAlias, alias)
                : key == "hotkey"_L1
                ? readOnce(hotkey, [&] { return readNullable(json, KeyCombination::fromJson); })
                : key == "id"_L1               ? readOnce(id, [&] { return readStableItemID(json); })
                : key == "lastKnownAppName"_L1 ? readOnce(lastKnownAppName, string)
                : key == "rule"_L1    ? readOnce(rule, [&] { return readNullable(json, ItemRule::fromJson); })
                : key == "shelfID"_L1 ? readOnce(shelfID, string)
                : key == "sortOrder"_L1 ? readOnce(sortOrder, [&] { return json.readInteger(); })
                                        : false;
            if (!read)
                return std::nullopt;
        }
        // The alias, rule, hotkey and hidden flag may be missing; the other five members must be
        // there.
        if (json.failed() || !id || !shelfID || !sortOrder || !lastKnownAppName || !bundleIdentifier)
            return std::nullopt;
        // Looks like an assignment without effect, but QString shares its data on copying: the
        // field now points at the ID's text and its own equal copy is freed.
        if (*bundleIdentifier == id->bundleIdentifier())
            bundleIdentifier = id->bundleIdentifier();
        // A missing "rule" leaves the outer optional empty and "rule": null leaves the inner one
        // empty; value_or() turns both into no rule. The alias and the hotkey work the same way.
        return SavedItemAssignment { std::move(*id), std::move(*shelfID), *sortOrder,
            customAlias.value_or(std::nullopt), std::move(*lastKnownAppName), std::move(*bundleIdentifier),
            rule.value_or(std::nullopt), hotkey.value_or(std::nullopt), alwaysHidden.value_or(false) };
    }

    // Equal texts share one copy, as they do in a layout built by reconciling: a large layout is a third
    // smaller, and reconciling it reads less memory.
    std::optional<AssignmentMap> readAssignments(JsonCursor& json)
    {
        AssignmentMap assignments;
        QSet<QString> shelfIDs;
        QString rawID;
        if (!json.beginObject())
            return std::nullopt;
        while (json.nextKey(rawID)) {
            auto assignment = readAssignment(json);
            if (!assignment)
                return std::nullopt;
            // Inserting a text that the set already holds returns the element stored first, so all
            // the assignments of one shelf end up sharing that copy.
            assignment->shelfID = *shelfIDs.insert(assignment->shelfID);
            // When the member's key equals the ID's raw value, the map key shares that text. When
            // they differ, the key from the document is kept, as fromJsonTree() does.
            const QString& key = rawID == assignment->id.rawValue() ? assignment->id.rawValue() : rawID;
            // A repeated key refuses the document here, because the first value would win, whereas
            // the tree route keeps the last.
            if (!assignments.try_emplace(key, std::move(*assignment)).second)
                return std::nullopt;
        }
        if (json.failed())
            return std::nullopt;
        return assignments;
    }

} // namespace

// The bytes QJsonDocument would write for the whole state (toJson() of every record, pretty-printed),
// written directly: building a Qt JSON tree of every assignment first cost most of a save.
QByteArray PersistedShelfState::encode(qint64 schemaVersion, const QList<Shelf>& shelves,
    const AssignmentMap& assignments, const AppSettings& settings)
{
    // Sorting pointers leaves the map untouched and copies no assignment. The order makes the
    // bytes independent of how the map iterates, so equal states encode equally.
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
    // The four top-level members also follow key order: assignments, schemaVersion, settings,
    // shelves.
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
    // No result here does not mean a damaged file, only one the cursor would not vouch for. An
    // extra top-level member, for example, ends this route, while the tree route ignores it.
    if (auto state = fromWrittenJson(bytes))
        return state;
    return fromJsonTree(bytes);
}

std::optional<PersistedShelfState> PersistedShelfState::fromWrittenJson(QByteArrayView bytes)
{
    JsonCursor json(bytes);
    std::optional<AssignmentMap> assignments;
    std::optional<qint64> schemaVersion;
    std::optional<AppSettings> settings;
    std::optional<QList<Shelf>> shelves;
    QLatin1StringView key;
    if (!json.beginObject())
        return std::nullopt;
    while (json.nextPlainKey(key)) {
        const bool read = key == "assignments"_L1
            ? readOnce(assignments, [&] { return readAssignments(json); })
            : key == "schemaVersion"_L1 ? readOnce(schemaVersion, [&] { return json.readInteger(); })
            : key == "settings"_L1
            ? readOnce(settings, [&] { return AppSettings::fromJson(jsonTree(json.skipValue())); })
            : key == "shelves"_L1 ? readOnce(shelves, [&] { return readShelves(jsonTree(json.skipValue())); })
                                  : false;
        if (!read)
            return std::nullopt;
    }
    // Having failed, the cursor also fails atEnd(), so this one check covers both a syntax error
    // inside the object and stray text after it.
    if (!json.atEnd() || !assignments || !schemaVersion || !settings || !shelves)
        return std::nullopt;
    // The schema version is handed on as read; neither route compares it with a supported one.
    return PersistedShelfState { *schemaVersion, std::move(*shelves), std::move(*assignments), *settings };
}

std::optional<PersistedShelfState> PersistedShelfState::fromJsonTree(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject root = document.object();

    const auto schemaVersion = json::readInt64(root.value("schemaVersion"));
    auto shelves = readShelves(root.value("shelves"));
    const QJsonValue assignmentValue = root.value("assignments");
    const auto settings = AppSettings::fromJson(root.value("settings"));
    // Checked by type because toObject() would turn a missing or mistyped member into an empty
    // object, and the layout would load with no assignments.
    if (!schemaVersion || !shelves || !assignmentValue.isObject() || !settings)
        return std::nullopt;

    PersistedShelfState state { *schemaVersion, std::move(*shelves), {}, *settings };
    const QJsonObject assignmentObject = assignmentValue.toObject();
    state.assignments.reserve(size_t(assignmentObject.size()));
    for (auto it = assignmentObject.begin(); it != assignmentObject.end(); ++it) {
        auto assignment = SavedItemAssignment::fromJson(it.value());
        if (!assignment)
            return std::nullopt;
        // QJsonObject has already reduced repeated keys to one, so no entry is dropped here.
        state.assignments.emplace(it.key(), std::move(*assignment));
    }
    return state;
}

} // namespace tuckbay

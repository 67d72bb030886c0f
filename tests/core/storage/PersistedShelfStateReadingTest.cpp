// The layout is read straight from its text when it is laid out as Tuckbay writes it, and through Qt's
// JSON tree otherwise. Whichever reads it, the answer must be the tree's.
#include "core/storage/PersistedShelfState.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two empty optionals count as equal, so a refusal by both readers passes. Members are compared
// one at a time so that a failure names the part that differs.
void expectSameState(
    const std::optional<PersistedShelfState>& read, const std::optional<PersistedShelfState>& tree)
{
    // An ASSERT in a helper leaves only the helper, so the calling test goes on with its next
    // check. It must come before the dereferences below, because a state on one side only would
    // otherwise be read through an empty optional.
    ASSERT_EQ(read.has_value(), tree.has_value());
    if (!read)
        return;
    EXPECT_EQ(read->schemaVersion, tree->schemaVersion);
    EXPECT_EQ(read->shelves, tree->shelves);
    EXPECT_EQ(read->assignments, tree->assignments);
    EXPECT_EQ(read->settings, tree->settings);
}

// A small file around one assignment's members and the text after the assignments.
QByteArray layoutWith(const QByteArray& assignmentMembers, const QByteArray& rest = {})
{
    // The pieces are spliced in as raw bytes, without any checking, which lets a case build
    // damaged JSON. The members land inside the item's braces, so text containing "}, ... {" can
    // close that item and open a second one. The rest lands after the shelves array and before the
    // last brace, so it has to bring its own leading comma.
    return R"({"assignments": {"com.example.a::k": {)" + assignmentMembers
        + R"(}}, "schemaVersion": 2, "settings": {}, "shelves": [)"
          R"({"accent": "blue", "id": "always-visible", "isCollapsed": false, "kind": "alwaysVisible",)"
          R"( "name": "Always Visible", "showLabels": false}])"
        + rest + "}";
}

// The cases edit this text by search and replace, so it has to keep exactly one digit 3 (the sort
// order) and one "hidden" (the shelf). A second 3 anywhere would change along with the sort order.
// There is no trailing comma, so appended members start with one. Being const, it is copied before
// a replace, which works in place.
const QByteArray plainMembers = R"("bundleIdentifier": "com.example.a", "id": {"bundleIdentifier":)"
                                R"( "com.example.a", "itemKey": "k"}, "lastKnownAppName": "A",)"
                                R"( "shelfID": "hidden", "sortOrder": 3)";

} // namespace

// Builds a state with difficult strings and large numbers, writes it, and requires the direct
// reader to accept the result. Falling back to the tree would give the right state too, so
// fromWrittenJson is called here rather than fromJson, which would hide a fallback.
TEST(PersistedShelfStateReading, WrittenFilesAreReadDirectlyAsTheTreeReadsThem)
{
    PersistedShelfState state;
    state.shelves = Shelf::defaultBuiltInShelves() + Shelf::starterCustomShelves();
    state.settings.popoverWidth = 412.75;
    const QStringList texts = { "", "plain", "say \"hi\"\\/", QString("tab\tnew\nline\x01") + QChar(0x7f),
        "café 菜单栏 😀 👍🏽", QString(QChar(0xffff)) + QChar(0xe000), "com.example::odd%:" };
    qint64 order = std::numeric_limits<qint64>::min();
    for (const QString& text : texts) {
        // The suffix makes the item key differ from the bundle identifier, so a reader that mixed
        // up the two would be noticed.
        const StableItemID id { text, text + "-key" };
        state.assignments[id.rawValue()]
            = { id, "hidden", order, text.isEmpty() ? std::nullopt : std::optional(text), text, text,
                  std::nullopt, std::nullopt, false };
        // Halving before adding keeps the arithmetic within 64 bits and gives the seven items
        // different orders. The second item, for example, gets -9223372036854775808 / 2 + 7 =
        // -4611686018427387897, which has more digits than a double can hold exactly.
        order = order / 2 + 7;
    }
    // The largest 64-bit value replaces the order that the loop gave to the first entry of the
    // map. The rule and the hotkey below go on this same entry, while the always-hidden mark goes
    // on the next one.
    state.assignments.begin()->second.sortOrder = std::numeric_limits<qint64>::max();
    RuleCondition app;
    app.kind = RuleConditionKind::applicationRunning;
    app.bundleIdentifier = texts[4];
    state.assignments.begin()->second.rule = ItemRule { RuleMatch::all, { app } };
    state.assignments.begin()->second.hotkey = KeyCombination { 3, 0x0100 };
    std::next(state.assignments.begin())->second.alwaysHidden = true;
    state.shelves[2].hotkey = KeyCombination { 4, 0x0800 };

    const QByteArray indented = state.toJson();
    // Passing the bytes through Qt gives the same content without the line breaks and indentation,
    // so the direct reader is shown not to depend on the whitespace of the indented form.
    const QByteArray compact = QJsonDocument::fromJson(indented).toJson(QJsonDocument::Compact);
    for (const QByteArray& bytes : { indented, compact }) {
        const auto direct = PersistedShelfState::fromWrittenJson(bytes);
        ASSERT_TRUE(direct) << bytes.constData();
        expectSameState(direct, PersistedShelfState::fromJsonTree(bytes));
        // Comparing with the state that was written catches a mistake that both readers share,
        // which the comparison with the tree alone would let through.
        expectSameState(direct, state);
    }
}

// Anything the direct reading is not sure to read as Qt does goes to the tree; what neither can read is
// refused by both.
TEST(PersistedShelfStateReading, EveryFileReadsAsTheTreeReadsIt)
{
    // The rows come in three kinds: read directly, left to the tree, and refused by both. The sort
    // order shows the difference: 3 is read directly, 3.0 is left to the tree, which accepts it as
    // a whole number, and 3.5 is refused. No row is read directly yet unreadable to the tree,
    // since the direct reader may not accept more than Qt does.
    const struct {
        const char* what;
        QByteArray bytes;
        // Whether fromWrittenJson gives a state. False does not mean that the file is damaged,
        // only that this reader declines it.
        bool readDirectly;
        // Whether fromJsonTree gives a state, which is also what fromJson has to answer.
        bool readable;
    } cases[] = {
        { "plain", layoutWith(plainMembers), true, true },
        { "members in any order and odd spacing",
            R"( { "shelves":[] ,"settings" :{ },"schemaVersion":2,)"
            "\r\n\t"
            R"("assignments":{ } } )",
            true, true },
        { "a null alias", layoutWith(plainMembers + R"(, "customAlias": null)"), true, true },
        { "nulls for the marks",
            layoutWith(plainMembers + R"(, "rule": null, "hotkey": null, "alwaysHidden": null)"), true,
            true },
        { "marks",
            layoutWith(plainMembers
                + R"(, "rule": {"match": "any", "conditions": [{"kind": "timeOfDay", "startMinute": 0,)"
                  R"( "endMinute": 60}]}, "hotkey": {"keyCode": 3, "modifiers": 256}, "alwaysHidden": false)"),
            true, true },
        { "a rule with a member Qt ignores",
            layoutWith(plainMembers
                + R"(, "rule": {"match": "any", "conditions": [{"kind": "onBatteryPower",)"
                  R"( "later": 1}], "match": "all"})"),
            true, true },
        { "a repeated mark", layoutWith(plainMembers + R"(, "alwaysHidden": true, "alwaysHidden": false)"),
            false, true },
        { "a wrong mark", layoutWith(plainMembers + R"(, "alwaysHidden": 1)"), false, false },
        { "a damaged rule", layoutWith(plainMembers + R"(, "rule": {"match": "all", "conditions": []})"),
            false, false },
        { "a damaged hotkey", layoutWith(plainMembers + R"(, "hotkey": [3, 256])"), false, false },
        { "escapes, surrogate pairs and lone surrogates",
            layoutWith(
                plainMembers + R"(, "customAlias": "\u00e9\ud83d\ude00\ud800x\uDC00\"\\\/\b\f\n\r\t")"),
            true, true },
        { "a repeated member, whose last value counts",
            layoutWith(plainMembers + R"(, "shelfID": "always-visible")"), false, true },
        { "a repeated item",
            layoutWith(plainMembers + R"(}, "com.example.a::k": {)"
                + QByteArray(plainMembers).replace("hidden", "always-visible")),
            false, true },
        { "a repeated top-level member", layoutWith(plainMembers, R"(, "schemaVersion": 5)"), false, true },
        { "a member Qt ignores", layoutWith(plainMembers + R"(, "pinned": true)"), false, true },
        { "an unknown top-level member", layoutWith(plainMembers, R"(, "extra": [1, {"a": null}])"), false,
            true },
        { "an integral sort order with a fraction", layoutWith(QByteArray(plainMembers).replace("3", "3.0")),
            false, true },
        { "a sort order with an exponent", layoutWith(QByteArray(plainMembers).replace("3", "3e2")), false,
            true },
        { "a raw tab in a string", layoutWith(plainMembers + ", \"customAlias\": \"a\tb\""), false, true },
        { "an escape Qt reads loosely", layoutWith(plainMembers + R"(, "customAlias": "\x")"), false, true },
        { "a byte order mark in a string", layoutWith(plainMembers + ", \"customAlias\": \"\xEF\xBB\xBFz\""),
            false, true },
        { "an escaped member name",
            layoutWith(QByteArray(plainMembers).replace("\"shelfID", "\"shelf\\u0049D")), false, true },
        { "a sort order beyond 64 bits",
            layoutWith(QByteArray(plainMembers).replace("3", "9223372036854775808")), false, false },
        { "a fractional sort order", layoutWith(QByteArray(plainMembers).replace("3", "3.5")), false, false },
        { "a string sort order", layoutWith(QByteArray(plainMembers).replace("3", "\"3\"")), false, false },
        { "no shelf", layoutWith(QByteArray(plainMembers).replace(R"("shelfID": "hidden",)", "")), false,
            false },
        { "a wrong alias", layoutWith(plainMembers + R"(, "customAlias": 1)"), false, false },
        { "damaged settings", layoutWith(plainMembers).replace(R"("settings": {})", R"("settings": 1)"),
            false, false },
        { "no schema version", layoutWith(plainMembers).replace(R"("schemaVersion": 2,)", ""), false, false },
        { "invalid UTF-8", layoutWith(plainMembers + ", \"customAlias\": \"\xC3\""), false, false },
        { "a UTF-8 surrogate", layoutWith(plainMembers + ", \"customAlias\": \"\xED\xA0\x80\""), false,
            false },
        { "a leading zero", layoutWith(QByteArray(plainMembers).replace("3", "03")), false, false },
        { "a trailing comma", layoutWith(plainMembers + ","), false, false },
        { "a missing comma",
            layoutWith(QByteArray(plainMembers).replace(", \"lastKnownAppName", " \"lastKnownAppName")),
            false, false },
        { "text after the end", layoutWith(plainMembers) + " x", false, false },
        { "cut short", layoutWith(plainMembers).chopped(3), false, false },
        { "an array", "[]", false, false },
        { "empty", "", false, false },
    };
    for (const auto& [what, bytes, readDirectly, readable] : cases) {
        SCOPED_TRACE(what);
        const auto tree = PersistedShelfState::fromJsonTree(bytes);
        // Checks the table's own claim about Qt, so that a row with a wrong expectation fails here
        // and not as a difference between the readers.
        EXPECT_EQ(tree.has_value(), readable) << bytes.constData();
        // Pins down which way a file is read. Without this check, a direct reader that declined
        // everything would still pass, because the tree would supply the right answers.
        EXPECT_EQ(PersistedShelfState::fromWrittenJson(bytes).has_value(), readDirectly);
        // Uses the entry point that chooses between the readers. For an unreadable file both sides
        // are empty, so this also shows that fromJson does not invent a state after the direct
        // reader has given up.
        expectSameState(PersistedShelfState::fromJson(bytes), tree);
    }
}

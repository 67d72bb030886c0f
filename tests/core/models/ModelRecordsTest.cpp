/*
 * Pins the stored form of the model records: item identifiers, saved assignments, settings and
 * shelves, with the enumerations they use. Most tests turn a record into JSON and back, or change
 * one value of a good record and expect it to be refused. Optional fields are left out when unset,
 * and a null reads as unset. Settings fall back to defaults for missing keys, while assignments
 * and shelves need their required keys.
 */
#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/Shelf.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tuckbay;

namespace {

// Malformed text gives an empty object. As settings, that reads successfully as the defaults; as
// an assignment, it is refused for its missing keys.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(StableItemID, RawValueJoinsBothPartsEscapingOnlyABundleThatCouldPassForTheSeparator)
{
    // The key is kept as it is, so the bundle must not blur where the first separator stands.
    // Without escaping, bundle "a:" with key ":k" would give "a::::k", the same as bundle "a" with
    // key "::k"; escaped it gives "a%3A:::k". A percent sign becomes %25, so a bundle that really
    // contains "%3A" cannot match an escaped one. A single colon inside, as in "one:colon", needs
    // no escape.
    const struct {
        const char* bundle;
        const char* key;
        const char* raw;
    } cases[] = {
        { "com.example.cloudsync", "sync", "com.example.cloudsync::sync" },
        { "com.example.cloudsync", "", "com.example.cloudsync::" },
        { " spaced ", " key ", " spaced :: key " },
        { "one:colon", "k", "one:colon::k" },
        { "a", "b::c::d", "a::b::c::d" },
        { "a::b", "c::d", "a%3A%3Ab::c::d" },
        { "a:", ":k", "a%3A:::k" },
        { "a", "::k", "a::::k" },
        { "a%3A%3Ab", "c::d", "a%253A%253Ab::c::d" },
        { "100%", "k", "100%25::k" },
    };
    for (const auto& c : cases) {
        const StableItemID id { c.bundle, c.key };
        EXPECT_EQ(id.rawValue(), c.raw);
        EXPECT_EQ(id.description(), c.raw);
        // An item's id() must be the same string as its stable identifier's raw value, so either
        // can be used to look up the other.
        LiveMenuBarItem item;
        item.stableID = id;
        EXPECT_EQ(item.id(), c.raw);
    }
}

TEST(SavedItemAssignment, AliasIsOptionalOnReadingAndLeftOutOnWriting)
{
    const auto plain
        = SavedItemAssignment::fromJson(parse(R"({"id": {"bundleIdentifier": "b", "itemKey": "k"},
        "shelfID": "hidden", "sortOrder": 4, "lastKnownAppName": "Notes", "bundleIdentifier": "b"})"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->customAlias);
    // An unset alias is left out altogether, not written as null, although the null form below is
    // accepted on reading.
    EXPECT_FALSE(plain->toJson().contains("customAlias"));

    const auto nullAlias
        = SavedItemAssignment::fromJson(parse(R"({"id": {"bundleIdentifier": "b", "itemKey": "k"},
        "shelfID": "hidden", "sortOrder": 4, "lastKnownAppName": "Notes", "bundleIdentifier": "b",
        "customAlias": null})"));
    ASSERT_TRUE(nullAlias);
    EXPECT_FALSE(nullAlias->customAlias);

    SavedItemAssignment named = *plain;
    named.customAlias = QStringLiteral("My notes");
    EXPECT_EQ(SavedItemAssignment::fromJson(named.toJson()), named);
}

// Covers three optional fields that follow one pattern: absent or null means unset, and a value
// that is present must be right.
TEST(SavedItemAssignment, RuleHotkeyAndAlwaysHiddenAreWrittenOnlyWhenSet)
{
    const SavedItemAssignment plain { { "b", "k" }, "hidden", 4, std::nullopt, "Notes", "b", std::nullopt,
        std::nullopt, false };
    const QJsonObject plainJson = plain.toJson();
    // Keys come sorted. Neither the alias nor the three fields under test may appear while unset,
    // and alwaysHidden counts as unset when false.
    EXPECT_EQ(plainJson.keys(),
        QStringList({ "bundleIdentifier", "id", "lastKnownAppName", "shelfID", "sortOrder" }));

    SavedItemAssignment marked = plain;
    RuleCondition onBattery;
    onBattery.kind = RuleConditionKind::onBatteryPower;
    marked.rule = ItemRule { RuleMatch::any, { onBattery } };
    marked.hotkey = KeyCombination { 11, 0x0300 };
    marked.alwaysHidden = true;
    EXPECT_EQ(SavedItemAssignment::fromJson(marked.toJson()), marked);

    QJsonObject nulls = plainJson;
    for (const char* key : { "rule", "hotkey", "alwaysHidden" })
        nulls.insert(key, QJsonValue::Null);
    // Nulls must give the very same record as absent keys, with alwaysHidden false.
    EXPECT_EQ(SavedItemAssignment::fromJson(nulls), plain);
    // One wrong optional value fails the entire assignment instead of being dropped: a rule that
    // isn't an object or has no conditions, a bare number as hotkey, and 1 in place of true.
    for (const auto& [key, value] :
        std::initializer_list<std::pair<const char*, QJsonValue>> { { "rule", true },
            { "rule", QJsonObject { { "match", "all" } } }, { "hotkey", 46 }, { "alwaysHidden", 1 } }) {
        QJsonObject wrong = plainJson;
        wrong.insert(key, value);
        EXPECT_FALSE(SavedItemAssignment::fromJson(wrong)) << key;
    }
}

TEST(SavedItemAssignment, SortOrderKeepsAllSixtyFourBits)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; going through a
    // double would turn it into 9007199254740992. The two extremes check the rest of the 64-bit
    // range.
    for (const qint64 order : { qint64(9007199254740993), std::numeric_limits<qint64>::max(),
             std::numeric_limits<qint64>::min() }) {
        const SavedItemAssignment assignment { { "b", "k" }, "hidden", order, std::nullopt, "Notes", "b",
            std::nullopt, std::nullopt, false };
        // Goes through text and not just a QJsonObject, so that writing and parsing the digits is
        // covered too.
        const QByteArray text = QJsonDocument(assignment.toJson()).toJson();
        const auto read = SavedItemAssignment::fromJson(QJsonDocument::fromJson(text).object());
        ASSERT_TRUE(read) << text.constData();
        EXPECT_EQ(read->sortOrder, order);
    }
}

TEST(SavedItemAssignment, WrongTypesAndMissingKeysFailTheRecord)
{
    // Each text spoils one thing in an otherwise good record. 1e30 is a whole number but too large
    // for 64 bits, an id given as one joined string is not taken apart, and null is refused for a
    // required name.
    const char* cases[] = {
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "shelfID": "h", "sortOrder": "4", "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "shelfID": "h", "sortOrder": 4.5, "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "shelfID": "h", "sortOrder": 1e30, "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "shelfID": "h", "sortOrder": 4, "lastKnownAppName": "N", "bundleIdentifier": "b", "customAlias": 7})",
        R"({"id": {"bundleIdentifier": "b"}, "shelfID": "h", "sortOrder": 4, "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": "b::k", "shelfID": "h", "sortOrder": 4, "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "sortOrder": 4, "lastKnownAppName": "N", "bundleIdentifier": "b"})",
        R"({"id": {"bundleIdentifier": "b", "itemKey": "k"}, "shelfID": "h", "sortOrder": 4, "lastKnownAppName": null, "bundleIdentifier": "b"})",
    };
    for (const char* text : cases)
        EXPECT_FALSE(SavedItemAssignment::fromJson(parse(text))) << text;
}

TEST(AppSettings, EmptyObjectAndNullsReadAsTheDefaults)
{
    // Settings have no required keys. A missing key or a null takes the default, so settings
    // stored before a key existed can still be read.
    EXPECT_EQ(AppSettings::fromJson(QJsonObject()), AppSettings());
    EXPECT_EQ(AppSettings::fromJson(parse(R"({"popoverWidth": null, "hidingStrategy": null,
        "revealHoverDelay": null, "shelfHotkey": null})")),
        AppSettings());

    // These defaults are also what a missing key means on reading, so changing one changes the
    // behaviour of stored settings that lack the key.
    const AppSettings defaults;
    EXPECT_TRUE(defaults.autoCloseOnItemClick);
    EXPECT_EQ(defaults.newItemDestination, NewItemDestination::alwaysVisible);
    EXPECT_EQ(defaults.labeledLayout, LabeledShelfLayout::twoColumnTiles);
    EXPECT_TRUE(defaults.showHiddenCountBadge);
    EXPECT_FALSE(defaults.launchAtLogin);
    EXPECT_EQ(defaults.hidingStrategy, MenuBarHidingStrategy::nativeMacOS27);
    EXPECT_FALSE(defaults.showSystemItems);
    EXPECT_TRUE(defaults.showOfflineItemsInEditMode);
    EXPECT_EQ(defaults.popoverWidth, 396.0);
    EXPECT_FALSE(defaults.hasCompletedOnboarding);
    EXPECT_FALSE(defaults.revealOnHover || defaults.revealOnClick || defaults.revealOnScroll);
    EXPECT_EQ(defaults.shelfHotkey, (KeyCombination { 46, 0x0900 }));
}

TEST(AppSettings, RoundTripsEveryField)
{
    // The values are given by position, so a new or moved field must be matched here. They differ
    // from the defaults pinned above, so a field forgotten in writing would come back as its
    // default and break the comparison. The fractions are exact in binary, which allows a plain
    // equality check.
    const AppSettings settings { false, NewItemDestination::hidden, LabeledShelfLayout::iconGrid, false, true,
        MenuBarHidingStrategy::catalogOnly, true, false, 512.25, true, true, 0.25, true, true, 3.5,
        KeyCombination { 49, 0x1000 } };
    const QJsonObject json = settings.toJson();
    // One key for each field, written even when it holds its default. A new setting has to raise
    // this count.
    EXPECT_EQ(json.size(), 16);
    // The stored word is "grid", not the enumerator's name, so renaming the enumerator must not
    // change it.
    EXPECT_EQ(json.value("labeledLayout").toString(), "grid");
    EXPECT_EQ(AppSettings::fromJson(json), settings);
}

TEST(AppSettings, UnknownHidingStrategyFallsBackButOtherUnknownValuesFail)
{
    // An unknown strategy name turns into the default strategy without losing the rest:
    // showSystemItems from the same text is still read.
    const auto unknownStrategy
        = AppSettings::fromJson(parse(R"({"hidingStrategy": "magic", "showSystemItems": true})"));
    ASSERT_TRUE(unknownStrategy);
    EXPECT_EQ(unknownStrategy->hidingStrategy, MenuBarHidingStrategy::nativeMacOS27);
    EXPECT_TRUE(unknownStrategy->showSystemItems);

    // The fallback covers unknown strategy names, not a strategy of the wrong type, so 2 still
    // fails. As absent keys take defaults, each text fails because of its one bad value.
    const char* failing[] = {
        R"({"labeledLayout": "3col"})",
        R"({"newItemDestination": "utilities"})",
        R"({"newItemDestination": "AlwaysVisible"})",
        R"({"hidingStrategy": 2})",
        R"({"autoCloseOnItemClick": "true"})",
        R"({"popoverWidth": "396"})",
        R"({"hasCompletedOnboarding": 1})",
        R"({"revealOnHover": "yes"})",
        R"({"revealHideDelay": "1.5"})",
        R"({"shelfHotkey": {"keyCode": 46}})",
        R"({"shelfHotkey": {"keyCode": -1, "modifiers": 2304}})",
    };
    for (const char* text : failing)
        EXPECT_FALSE(AppSettings::fromJson(parse(text))) << text;
}

TEST(Shelf, ReadsItsOwnFormAndRejectsMissingAccentOrUnknownKind)
{
    const Shelf shelf { "dev", "Dev", ShelfKind::custom, true, false, ShelfAccentColor::sky, std::nullopt };
    EXPECT_EQ(Shelf::fromJson(shelf.toJson()), shelf);

    // Starting from a valid shelf, each copy gets a single change. Here no default accent or kind
    // steps in, and the match is case-sensitive, so "Sky" is not sky.
    QJsonObject noAccent = shelf.toJson();
    noAccent.remove("accent");
    EXPECT_FALSE(Shelf::fromJson(noAccent));
    QJsonObject smart = shelf.toJson();
    smart.insert("kind", "smart");
    EXPECT_FALSE(Shelf::fromJson(smart));
    QJsonObject upper = shelf.toJson();
    upper.insert("accent", "Sky");
    EXPECT_FALSE(Shelf::fromJson(upper));
}

TEST(Shelf, AHotkeyIsWrittenOnlyWhenSetAndMustReadWhenThere)
{
    Shelf shelf = Shelf::defaultHidden();
    EXPECT_FALSE(shelf.toJson().contains("hotkey"));
    shelf.hotkey = KeyCombination { 4, 0x0100 };
    EXPECT_EQ(Shelf::fromJson(shelf.toJson()), shelf);

    QJsonObject nullHotkey = shelf.toJson();
    nullHotkey.insert("hotkey", QJsonValue::Null);
    // The shelf had a hotkey before null replaced it. Equality with the default hidden shelf shows
    // that null means no hotkey and that nothing else changed.
    EXPECT_EQ(Shelf::fromJson(nullHotkey), Shelf::defaultHidden());
    QJsonObject wrong = shelf.toJson();
    wrong.insert("hotkey", "Cmd-H");
    EXPECT_FALSE(Shelf::fromJson(wrong));
}

TEST(Shelf, EqualityComparesEveryField)
{
    // A difference in isCollapsed alone makes two shelves unequal, so comparing identifiers would
    // not be enough.
    Shelf collapsed = Shelf::defaultHidden();
    collapsed.isCollapsed = true;
    EXPECT_NE(collapsed, Shelf::defaultHidden());
    EXPECT_EQ(Shelf::defaultHidden(), Shelf::defaultHidden());
}

TEST(Shelf, BuiltInAndStarterShelves)
{
    const QList<Shelf> builtIn = Shelf::defaultBuiltInShelves();
    // The order is part of what is checked: always visible first, then hidden. The identifier
    // "hidden" must also stay equal to what shelfID gives for the hidden destination, tested
    // further down.
    ASSERT_EQ(builtIn.size(), 2);
    EXPECT_EQ(builtIn[0],
        (Shelf { "always-visible", "Always Visible", ShelfKind::alwaysVisible, false, false,
            ShelfAccentColor::blue, std::nullopt }));
    EXPECT_EQ(builtIn[1],
        (Shelf {
            "hidden", "Hidden", ShelfKind::hidden, true, false, ShelfAccentColor::slate, std::nullopt }));
    EXPECT_TRUE(builtIn[0].isBuiltIn());
    const QList<Shelf> starters = Shelf::starterCustomShelves();
    ASSERT_EQ(starters.size(), 2);
    EXPECT_EQ(starters[0].name, "AI Agents");
    EXPECT_EQ(starters[1].accent, ShelfAccentColor::emerald);
    EXPECT_FALSE(starters[1].isBuiltIn());
}

TEST(ShelfAccentColor, NamesColoursAndTheSelectableList)
{
    EXPECT_EQ(customSelectableAccents.size(), 6u);
    EXPECT_EQ(customSelectableAccents.front(), ShelfAccentColor::violet);
    // Slate is the one accent of the seven that cannot be picked for a custom shelf; the built-in
    // hidden shelf uses it.
    EXPECT_EQ(
        std::count(customSelectableAccents.begin(), customSelectableAccents.end(), ShelfAccentColor::slate),
        0);
    EXPECT_EQ(allCases<ShelfAccentColor>().size(), 7u);
    EXPECT_EQ(displayName(ShelfAccentColor::emerald), "Emerald");
    const QColor rose = displayColor(ShelfAccentColor::rose);
    // QColor keeps each channel as a 16-bit integer, so 0.96 comes back slightly rounded and needs
    // a tolerance. Full alpha is stored exactly and can be compared directly.
    EXPECT_NEAR(rose.redF(), 0.96, 1e-3);
    EXPECT_NEAR(rose.greenF(), 0.25, 1e-3);
    EXPECT_NEAR(rose.blueF(), 0.37, 1e-3);
    EXPECT_EQ(rose.alphaF(), 1.0);
}

TEST(Enumerations, RawValuesMatchExactlyAndCaseSensitively)
{
    EXPECT_EQ(fromRawValue<LabeledShelfLayout>(u"1col"), LabeledShelfLayout::singleColumnList);
    // The raw value is "grid"; a capital letter gives no result instead of a near match.
    EXPECT_EQ(fromRawValue<LabeledShelfLayout>(u"Grid"), std::nullopt);
    EXPECT_EQ(rawValue(MenuBarHidingStrategy::spacerBarrier), "spacerBarrier");
    EXPECT_EQ(shelfID(NewItemDestination::hidden), "hidden");
    EXPECT_EQ(displayName(LabeledShelfLayout::singleColumnList), "1-Column Menu");
    EXPECT_EQ(displayName(MenuBarHidingStrategy::catalogOnly), "Shelf Launcher Only (Don't Hide)");
    EXPECT_TRUE(subtitle(MenuBarHidingStrategy::nativeMacOS27).contains(u"— instant, zero-flicker hiding."));
}

TEST(LiveMenuBarItem, DisplayNamePrefersATrimmedAlias)
{
    LiveMenuBarItem item;
    item.appName = QStringLiteral("Cloudsync");
    EXPECT_EQ(item.displayName(std::nullopt), "Cloudsync");
    // An alias made up of spaces, tabs and line breaks is empty once trimmed, so the app's name is
    // used as if there were no alias.
    EXPECT_EQ(item.displayName(QStringLiteral(" \n\t ")), "Cloudsync");
    EXPECT_EQ(item.displayName(QStringLiteral("  Sync  ")), "Sync");
}

// Copying an item copies the pointer to its element box, so both refer to one box, while plain
// fields such as isOnline and icon become independent.
TEST(LiveMenuBarItem, CopiesShareTheElementBoxButNotTheirMutableFields)
{
    LiveMenuBarItem item;
    item.axElementBox = std::make_shared<AXElementBox>(std::make_shared<AXElementHandle>());
    item.isOnline = true;
    LiveMenuBarItem copy = item;
    copy.isOnline = false;
    copy.icon = QImage(2, 2, QImage::Format_ARGB32);
    EXPECT_EQ(copy.axElementBox.get(), item.axElementBox.get());
    EXPECT_TRUE(item.isOnline);
    // The original never had an icon, so one appearing here would mean that the copy's change had
    // reached it.
    EXPECT_FALSE(item.icon);
}

#include "core/storage/PersistedShelfState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tuckbay;

namespace {

// What the layout file held before it was written directly: every record's JSON in a Qt JSON tree,
// pretty-printed by Qt. Files in users' hands look like this.
QByteArray qtEncoding(const PersistedShelfState& state)
{
    QJsonArray shelves;
    for (const Shelf& shelf : state.shelves)
        shelves.append(shelf.toJson());
    QJsonObject assignments;
    for (const auto& [rawID, assignment] : state.assignments)
        assignments.insert(rawID, assignment.toJson());
    const QJsonObject root { { "assignments", assignments }, { "schemaVersion", state.schemaVersion },
        { "settings", state.settings.toJson() }, { "shelves", shelves } };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

PersistedShelfState withTexts(const QStringList& texts)
{
    PersistedShelfState state;
    state.shelves = Shelf::defaultBuiltInShelves();
    qint64 order = 0;
    for (const QString& text : texts) {
        const StableItemID id { text, text };
        state.assignments[id.rawValue()]
            = { id, text, order++, text, text, text, std::nullopt, std::nullopt, false };
        state.shelves.append(
            { text, text, ShelfKind::custom, true, false, ShelfAccentColor::rose, std::nullopt });
    }
    return state;
}

QString fromUtf16(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar*>(units.begin()), qsizetype(units.size()));
}

void expectSameBytesAndReadBack(const PersistedShelfState& state, bool readsBack = true)
{
    const QByteArray written = state.toJson();
    EXPECT_EQ(written, qtEncoding(state)) << written.constData();
    if (!readsBack)
        return;
    const auto read = PersistedShelfState::fromJson(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->schemaVersion, state.schemaVersion);
    EXPECT_EQ(read->shelves, state.shelves);
    EXPECT_EQ(read->assignments, state.assignments);
    EXPECT_EQ(read->settings, state.settings);
}

} // namespace

TEST(PersistedShelfStateEncoding, EmptyContainersAreWrittenAsQtWritesThem)
{
    PersistedShelfState state;
    expectSameBytesAndReadBack(state);
    state.shelves = Shelf::defaultBuiltInShelves();
    expectSameBytesAndReadBack(state);
}

TEST(PersistedShelfStateEncoding, StringsAreEscapedAndEncodedAsQtDoes)
{
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    const QStringList texts = {
        "", "plain.ascii", "say \"hi\"", "back\\slash\\", controls, QString("del") + QChar(0x7f), "/slash/",
        "café ñ", "菜单栏", "emoji 😀 and 👍🏽", QString(QChar(0xe000)) + "private use",
        QString(QChar(0xffff)), fromUtf16({ u'a', 0xd83d }), // a high surrogate at the end
        fromUtf16({ 0xd83d, u'b' }), // a high surrogate before something else
        fromUtf16({ u'c', 0xde00, u'd' }), // a low surrogate alone
        fromUtf16({ 0xdbff, 0xdfff }), // the last code point
    };
    // Every text is a raw identifier too, so the order of members with such keys is checked as well.
    const PersistedShelfState state = withTexts(texts);
    // A lone surrogate reads back as something else, as it did with Qt's writer.
    expectSameBytesAndReadBack(withTexts(texts.mid(0, 12)));
    expectSameBytesAndReadBack(state, false);
}

// The writer sets aside room by the number of assignments; texts far longer than usual outgrow it.
TEST(PersistedShelfStateEncoding, DocumentsLargerThanTheirRoomAreWrittenWhole)
{
    expectSameBytesAndReadBack(withTexts({ QString(5000, u'x'), QString(20000, u'é') + "\n" }));
}

TEST(PersistedShelfStateEncoding, AliasesAppearOnlyWhenSet)
{
    PersistedShelfState state = withTexts({ "com.example.a", "com.example.b" });
    state.assignments.begin()->second.customAlias = "An alias";
    expectSameBytesAndReadBack(state);
}

TEST(PersistedShelfStateEncoding, RulesHotkeysAndMarksAppearOnlyWhenSet)
{
    PersistedShelfState state = withTexts({ "com.example.a", "com.example.b", "com.example.c" });
    RuleCondition command;
    command.kind = RuleConditionKind::commandSucceeds;
    command.command = QStringList { "/sbin/ping", "-c1", "host \"quoted\"", "é" };
    RuleCondition focus;
    focus.kind = RuleConditionKind::focusModeOn;
    auto assignment = state.assignments.begin();
    assignment->second.rule = ItemRule { RuleMatch::any, { command, focus } };
    assignment->second.hotkey = KeyCombination { 0, 0 };
    (++assignment)->second.alwaysHidden = true;
    state.shelves[1].hotkey = KeyCombination { 46, 0x0900 };
    state.settings.revealOnScroll = true;
    state.settings.revealHideDelay = 0.1;
    state.settings.shelfHotkey = KeyCombination { 49, 0x1200 };
    expectSameBytesAndReadBack(state);
}

TEST(PersistedShelfStateEncoding, NumbersAreWrittenAsQtWritesThem)
{
    const qint64 orders[] = { 0, -1, 1, 9007199254740993, std::numeric_limits<qint64>::max(),
        std::numeric_limits<qint64>::min() };
    for (const qint64 order : orders) {
        PersistedShelfState state = withTexts({ "com.example.a" });
        state.assignments.begin()->second.sortOrder = order;
        state.schemaVersion = order;
        SCOPED_TRACE(order);
        expectSameBytesAndReadBack(state);
    }

    const double widths[] = { 396, 396.5, 0.1, 1.0 / 3, 1e-7, -0.0, 1e21, 9007199254740992.0,
        9007199254740994.0, 1e300, std::numeric_limits<double>::denorm_min() };
    for (const double width : widths) {
        PersistedShelfState state;
        state.settings.popoverWidth = width;
        SCOPED_TRACE(width);
        expectSameBytesAndReadBack(state);
    }
    // Infinities and NaN have no JSON form; Qt writes null, which reads back as the default.
    for (const double width : { std::numeric_limits<double>::infinity(), std::nan("") }) {
        PersistedShelfState state;
        state.settings.popoverWidth = width;
        expectSameBytesAndReadBack(state, false);
    }
}

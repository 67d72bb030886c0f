#include "sim/MenuBarModel.h"

#include "support/QtPrinters.h"

#include <gmock/gmock.h>

using namespace tuckbay::sim;

namespace {

// A 400-point display with the app menus up to x = 100.
constexpr MenuBarGeometry narrow { 400, 24, 100, 8, 8 };

StatusItemEntry entry(quint64 key, const QString& id, double length, bool pinned = false)
{
    StatusItemEntry item;
    item.key = key;
    item.id = item.autosaveName = id;
    item.length = length;
    item.pinned = pinned;
    return item;
}

// Built left to right.
MenuBarModel modelOf(const std::vector<StatusItemEntry>& items)
{
    MenuBarModel model(narrow);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        model.insert(*it);
    return model;
}

QStringList order(const MenuBarModel& model)
{
    QStringList ids;
    for (const StatusItemEntry& item : model.items())
        ids.append(item.id);
    return ids;
}

const MenuBarModel::PresenceRule everyItem = [](const StatusItemEntry&) { return true; };

TEST(MenuBarModelTest, LaysItemsOutFromTheRightWithSpacingAndTheShownRule)
{
    const MenuBarModel model = modelOf({ entry(1, "far", 100), entry(2, "cut", 100), entry(3, "edge", 100),
        entry(4, "a", 20), entry(5, "empty", 0), entry(6, "c", 30), entry(7, "d", 40) });
    const std::vector<ItemPlacement> placements = model.layout(everyItem);

    struct Expected {
        double x, width;
        bool shown;
    };
    const std::vector<Expected> expected = {
        { -38, 100, false }, // pushed left past the screen edge: keeps its negative frame
        { 70, 100, false }, // starts inside the app menus
        { 178, 100, true }, { 286, 20, true },
        { 306, 0, false }, // a length of 0 takes neither space nor spacing
        { 314, 30, true }, { 352, 40, true }, // the rightmost item ends at width - rightInset
    };
    ASSERT_EQ(placements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(placements[i].entry->id.toStdString());
        EXPECT_EQ(placements[i].frame, QRectF(expected[i].x, 0, expected[i].width, 24));
        EXPECT_EQ(placements[i].shown, expected[i].shown);
    }
}

TEST(MenuBarModelTest, ItemsWithAnyPartUnderTheNotchAreNotShown)
{
    MenuBarGeometry notched = narrow;
    notched.notchX = 240; // to 280
    notched.notchWidth = 40;
    MenuBarModel model(notched);
    for (const StatusItemEntry& item : { entry(5, "d", 40), entry(4, "c", 30), entry(3, "under", 30),
             entry(2, "partly", 20), entry(1, "touching", 22) })
        model.insert(item);
    QStringList shown;
    for (const ItemPlacement& placement : model.layout(everyItem)) {
        if (placement.shown)
            shown.append(placement.entry->id);
    }
    // Laid out as without a notch: touching [218, 240), partly [248, 268), under [276, 306), c, d.
    EXPECT_EQ(shown, QStringList({ "touching", "c", "d" }));
}

TEST(MenuBarModelTest, AnItemThatIsNotPresentTakesNoSpace)
{
    const MenuBarModel model = modelOf({ entry(1, "a", 20), entry(2, "removed", 50), entry(3, "c", 20) });
    const auto placements = model.layout([](const StatusItemEntry& item) { return item.id != "removed"; });
    EXPECT_FALSE(placements[1].present);
    EXPECT_FALSE(placements[1].shown);
    EXPECT_EQ(placements[0].frame.x(), 344);
}

TEST(MenuBarModelTest, AVariableLengthFollowsImageAndTitle)
{
    StatusItemEntry item = entry(1, "own", -1);
    EXPECT_EQ(MenuBarModel::width(item), 8);
    item.image = QImage(18, 18, QImage::Format_ARGB32);
    item.title = " 12";
    EXPECT_EQ(MenuBarModel::width(item), 8 + 18 + 3 * 7);
}

TEST(MenuBarModelTest, HitTestingFindsOnlyShownItemsWithinTheBar)
{
    const MenuBarModel model = modelOf({ entry(1, "off", 300), entry(2, "a", 20), entry(3, "b", 20) });
    // b: [372, 392), a: [344, 364)
    EXPECT_EQ(model.itemAt({ 372, 0 }, model.layout(everyItem)), 3u);
    EXPECT_EQ(model.itemAt({ 391.9, 23.9 }, model.layout(everyItem)), 3u);
    EXPECT_EQ(model.itemAt({ 392, 10 }, model.layout(everyItem)), std::nullopt);
    EXPECT_EQ(model.itemAt({ 368, 10 }, model.layout(everyItem)), std::nullopt); // the gap between two items
    EXPECT_EQ(model.itemAt({ 350, 24 }, model.layout(everyItem)), std::nullopt); // just below the bar
    EXPECT_EQ(model.itemAt({ 100, 10 }, model.layout(everyItem)), std::nullopt); // "off" is not shown
}

TEST(MenuBarModelTest, ARemovedItemReturnsNextToItsRightHandNeighbour)
{
    MenuBarModel model = modelOf({ entry(1, "a", 20), entry(2, "b", 20), entry(3, "c", 20) });
    model.remove(2);
    model.remove(3); // the rightmost remembers the right end
    model.insert(entry(4, "new", 20));
    EXPECT_EQ(order(model), QStringList({ "new", "a" }));
    model.insert(entry(3, "c", 20));
    model.insert(entry(2, "b", 20));
    EXPECT_EQ(order(model), QStringList({ "new", "a", "b", "c" }));

    model.remove(4);
    model.remove(1); // the neighbour "new" remembered is gone, so "new" returns at the left end
    model.insert(entry(5, "x", 20));
    model.insert(entry(4, "new", 20));
    EXPECT_EQ(order(model), QStringList({ "new", "x", "b", "c" }));
}

TEST(MenuBarModelTest, NamingAnItemMovesItToThePlaceItsNameHad)
{
    MenuBarModel model = modelOf({ entry(1, "a", 20), entry(2, "trigger", 20), entry(3, "c", 20) });
    model.remove(2);
    StatusItemEntry fresh = entry(7, "fresh", 20);
    fresh.autosaveName.clear();
    model.insert(fresh);
    EXPECT_EQ(order(model), QStringList({ "fresh", "a", "c" }));
    model.setAutosaveName(7, "trigger");
    EXPECT_EQ(order(model), QStringList({ "a", "fresh", "c" }));
}

// Command-drag of "a" released at x, in a bar laid out as (after taking "a" out):
// b [316, 336), c [344, 364), clock [372, 392) pinned.
struct DropCase {
    double x;
    QStringList expected;
};

class DropTest : public testing::TestWithParam<DropCase> { };

TEST_P(DropTest, InsertsByTheHalfOfTheShownItemUnderTheDrop)
{
    MenuBarModel model
        = modelOf({ entry(1, "a", 20), entry(2, "b", 20), entry(3, "c", 20), entry(4, "clock", 20, true) });
    model.moveItem(1, GetParam().x, everyItem);
    EXPECT_EQ(order(model), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(MenuBarModelTest, DropTest,
    testing::Values(DropCase { 200, { "a", "b", "c", "clock" } }, // left of every shown item: the left end
        DropCase { 320, { "a", "b", "c", "clock" } }, // left half of b: before it
        DropCase { 326, { "b", "a", "c", "clock" } }, // the middle counts as the right half
        DropCase { 330, { "b", "a", "c", "clock" } }, // right half of b: after it
        DropCase { 340, { "b", "a", "c", "clock" } }, // the gap: before the next item
        DropCase { 360, { "b", "c", "a", "clock" } },
        DropCase { 375, { "b", "c", "a", "clock" } }, // left half of the pinned clock
        DropCase { 385, { "b", "c", "a", "clock" } }, // never right of a pinned item
        DropCase { 399, { "b", "c", "a", "clock" } })); // right of everything: after the last unpinned item

TEST(MenuBarModelTest, TheLeftEndIsLeftOfItemsPushedOffTheBar)
{
    MenuBarModel model = modelOf({ entry(1, "off", 300), entry(2, "a", 20), entry(3, "b", 20) });
    model.moveItem(3, 150, everyItem);
    EXPECT_EQ(order(model), QStringList({ "b", "off", "a" }));
}

} // namespace

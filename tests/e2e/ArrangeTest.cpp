#include "core/models/RawValueEnum.h"
#include "e2e/E2EFixture.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

namespace {

class ArrangeTest : public E2ETest, public testing::WithParamInterface<const char*> {
protected:
    // The application items the menu bar shows, left to right.
    QStringList shownOrder() const
    {
        QStringList ids;
        for (const QJsonValue& item : runner->platform().desktop().menuBarJson()) {
            if (item["shown"].toBool() && !item["id"].toString().startsWith("tuckbay::")
                && !item["id"].toString().startsWith("com.apple."))
                ids.append(item["id"].toString());
        }
        return ids;
    }

    QStringList alwaysVisibleOrder()
    {
        QStringList ids;
        for (const LiveMenuBarItem& item : store().items(Shelf::alwaysVisibleID, QString(), false))
            ids.append(item.id());
        return ids;
    }

    int commandDrags() const
    {
        int count = 0;
        for (const QJsonValue& event : events("mouse"))
            count += event["kind"] == "leftDown" && event["command"].toBool();
        return count;
    }
};

} // namespace

// The whole program under each strategy: a new order of the Always Visible shelf arranges the menu bar once
// the shelf has closed; the user's own Command-drag there then becomes the shelf's order, found by the next
// refresh, and the syncs that follow leave it where the user put it.
TEST_P(ArrangeTest, TheMenuBarFollowsTheShelfsOrderAndTheShelfTheUsersDrags)
{
    start(desktop(), layout(strategy(GetParam()), { { cobalt, "hidden" } }));
    const QStringList rotated { beacon, anvil };
    ASSERT_EQ(shownOrder().filter("cobalt").isEmpty(), std::string(GetParam()) != "catalogOnly");

    tuckbay({ { "tuckbay", "openShelf" } });
    store().arrangeShelf(Shelf::alwaysVisibleID, rotated);
    wait(1);
    EXPECT_NE(shownOrder().filter(QRegularExpression("anvil|beacon")), rotated) << "moved under the pointer";
    tuckbay({ { "tuckbay", "closeShelf" } });
    wait(2);
    EXPECT_EQ(shownOrder().filter(QRegularExpression("anvil|beacon")), rotated);

    step(sim::step::CommandDragItem { anvil, beacon });
    tuckbay({ { "tuckbay", "refresh" } });
    wait(1);
    EXPECT_EQ(alwaysVisibleOrder(), QStringList({ anvil, beacon }));

    const int before = commandDrags();
    tuckbay({ { "tuckbay", "sync" } });
    wait(2);
    EXPECT_EQ(shownOrder().filter(QRegularExpression("anvil|beacon")), QStringList({ anvil, beacon }));
    EXPECT_EQ(commandDrags(), before);
}

INSTANTIATE_TEST_SUITE_P(EachStrategy, ArrangeTest,
    testing::Values("nativeMacOS27", "spacerBarrier", "catalogOnly"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

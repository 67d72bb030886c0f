#include "e2e/E2EFixture.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelController.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

namespace {

// A 1512-point laptop display with a camera housing over [668, 844) and the app menus up to x = 420, and
// forty applications of one 24-point item each: about half of them fit, some to each side of the notch.
// Tuckbay's own item comes in at the left end, beyond them all.
QJsonObject crowdedDesktop(const char* menuBarClientCore = "objectParams")
{
    QJsonArray apps;
    for (int a = 0; a < 40; ++a)
        apps.append(QJsonObject { { "pid", 600 + a },
            { "bundleIdentifier", QStringLiteral("com.example.app%1").arg(a) },
            { "name", QStringLiteral("App %1").arg(a) },
            { "items", QJsonArray { QJsonObject { { "identifier", "i" }, { "width", 24 } } } } });
    apps.append(QJsonObject { { "pid", 700 }, { "bundleIdentifier", "com.apple.controlcenter" },
        { "name", "Control Centre" }, { "system", true },
        { "items",
            QJsonArray {
                QJsonObject { { "identifier", "clock" }, { "width", 80 }, { "pinned", true } } } } });
    return { { "displays",
                 QJsonArray { QJsonObject { { "width", 1512 }, { "height", 982 }, { "menuBarHeight", 37 },
                     { "notch", QJsonObject { { "x", 668 }, { "width", 176 } } } } } },
        { "appMenuWidth", 420 }, { "os", QJsonObject { { "menuBarClientCore", menuBarClientCore } } },
        { "apps", apps } };
}

const QString trigger = QStringLiteral("tuckbay::trigger");

class CrowdedMenuBar : public E2ETest, public testing::WithParamInterface<const char*> {
protected:
    // The application items the simulated menu bar shows now.
    int shownApplicationItems() const
    {
        int count = 0;
        for (const QJsonValue& item : runner->platform().desktop().menuBarJson())
            count += item["id"].toString().startsWith("com.example.") && item["shown"].toBool();
        return count;
    }

    std::optional<LiveMenuBarItem> firstCrowdedOutItem()
    {
        for (const LiveMenuBarItem& item : store().liveItems()) {
            if (!item.isShownInMenuBar)
                return item;
        }
        return std::nullopt;
    }
};

} // namespace

// Tuckbay moves its own item where it can be seen, counts only what the menu bar really shows, and a click
// on an Always Visible item that does not fit still opens that item's menu.
TEST_P(CrowdedMenuBar, KeepsTheTriggerInSightCountsWhatIsShownAndOpensAnItemThatDoesNotFit)
{
    start(crowdedDesktop(), layout(strategy(GetParam())));
    wait(2);
    EXPECT_TRUE(shown(trigger));
    EXPECT_TRUE(coordinator().isTriggerInSight());
    tuckbay({ { "tuckbay", "refresh" } });
    wait(1);
    const int shownItems = shownApplicationItems();
    EXPECT_LT(shownItems, 40);
    EXPECT_EQ(store().visibleItemCount(), shownItems);
    EXPECT_EQ(store().tuckedItemCount(), 0);

    const std::optional<LiveMenuBarItem> crowdedOut = firstCrowdedOutItem();
    ASSERT_TRUE(crowdedOut);
    EXPECT_FALSE(shown(crowdedOut->id()));
    const QJsonValue cursorBefore = runner->output()["cursor"];
    clickTile(crowdedOut->id());
    wait(0.5);
    EXPECT_EQ(menusOpened(crowdedOut->id()), 1);
    EXPECT_EQ(events("menuOpened").size(), 1);
    EXPECT_TRUE(events("appActivated").isEmpty());
    EXPECT_EQ(runner->output()["cursor"], cursorBefore);
    EXPECT_TRUE(app().toasts().isEmpty()) << app().toasts().join("\n").toStdString();

    // Once the reveal is over the menu bar is as the layout has it again, the trigger still in sight.
    wait(7);
    EXPECT_FALSE(shown(crowdedOut->id()));
    EXPECT_EQ(shownApplicationItems(), shownItems);
    EXPECT_TRUE(shown(trigger));
}

// The spec's reveal is not enough when the bar is simply full: the allowlist plus that application, or
// the barrier collapsed, still leaves the leftmost item out.
TEST_P(CrowdedMenuBar, AHiddenItemThatWouldNotFitEvenRevealedOpensItsMenu)
{
    const QString leftmost = QStringLiteral("com.example.app0::i");
    start(crowdedDesktop(), layout(strategy(GetParam()), { { leftmost, "hidden" } }));
    wait(2);
    clickTile(leftmost);
    wait(0.5);
    EXPECT_EQ(menusOpened(leftmost), 1);
    EXPECT_EQ(events("menuOpened").size(), 1);
    wait(7);
    EXPECT_FALSE(shown(leftmost));
    EXPECT_TRUE(shown(trigger));
}

INSTANTIATE_TEST_SUITE_P(EachStrategy, CrowdedMenuBar,
    testing::Values("nativeMacOS27", "spacerBarrier", "catalogOnly"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Without the system's allowlist nothing can be left out to reach the trigger: Tuckbay says so, and the
// shelf opens where it can be seen rather than under an item that is off screen.
TEST_F(E2ETest, ATriggerThatCannotBeBroughtIntoSightIsReportedAndTheShelfOpensOnScreen)
{
    start(crowdedDesktop("absent"), layout(strategy("catalogOnly")));
    wait(2);
    EXPECT_FALSE(shown(trigger));
    EXPECT_FALSE(coordinator().isTriggerInSight());
    const QString notice = "Tuckbay's icon doesn't fit in the menu bar — press ⌥⌘M to open the shelf";
    EXPECT_TRUE(app().toasts().contains(notice));

    tuckbay({ { "tuckbay", "openShelf" } });
    EXPECT_EQ(coordinator().statusToast(), notice);
    // 16 points in from the right edge, as when the item has no window at all.
    const QRect panel = app().shelf()->panel()->contentGeometry();
    EXPECT_GE(panel.left(), 0);
    EXPECT_EQ(panel.left() + panel.width(), 1512 - 16);
}

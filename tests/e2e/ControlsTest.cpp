/*
 * Drives scripted steps such as renameShelf or setSetting through the simulated application and
 * checks the state they leave behind. Parameterised cases pair one step with a predicate over the
 * running application, evaluated before and after the step, with the shelf first closed and then
 * open. The remaining tests cover steps that must change nothing, the text that ends up in the
 * store, and quitting. Each test has to call start() before it sends steps or reads the store.
 */
#include "core/permissions/PermissionManager.h"
#include "e2e/E2EFixture.h"
#include "tuckbay/AppDelegate.h"
#include "ui/settings/SettingsWindowController.h"

#include <QWidget>
#include <functional>

using namespace tuckbay;
using namespace tuckbay::e2e;

namespace {

struct ControlCase {
    // Doubles as the suffix of the generated test name, so it must be unique among the cases and
    // hold only characters GoogleTest accepts there.
    const char* name;
    QJsonObject step;
    // Reads the state afresh from the application passed in, because the test restarts between
    // runs; it must be false before the step and true after it.
    std::function<bool(SimulatedTuckbay&)> happened;

    // GoogleTest finds this through argument-dependent lookup; without it a failing case would be
    // printed as raw bytes.
    friend void PrintTo(const ControlCase& param, std::ostream* out) { *out << param.name; }
};

// Null when no shelf has the ID, which is how the deleteShelf case recognises its success.
const Shelf* shelfWithID(SimulatedTuckbay& app, const char* id)
{
    return app.system().store().shelfWithID(QString::fromLatin1(id));
}

const AppSettings& settings(SimulatedTuckbay& app)
{
    return app.system().store().settings();
}

QJsonObject setting(const char* key, const QJsonValue& value)
{
    return { { "tuckbay", "setSetting" }, { "key", key }, { "value", value } };
}

class StepThroughControls : public E2ETest, public testing::WithParamInterface<ControlCase> {
protected:
    // A settings window that has no widget counts as not shown, as does one that exists but is
    // hidden.
    bool settingsShown()
    {
        const QWidget* window = app().delegate().settingsWindowController()->window();
        return window && window->isVisible();
    }
};

} // namespace

// Each step reaches its control from wherever the person left Tuckbay, and leaves the shelf and the
// settings window as it found them.
TEST_P(StepThroughControls, HasItsEffectAndLeavesTheWindowsAsTheyWere)
{
    for (const bool shelfOpen : { false, true }) {
        SCOPED_TRACE(shelfOpen ? "shelf open" : "shelf closed");
        start(desktop(), layout(strategy("nativeMacOS27"), { { cobalt, "dev" } }));
        if (shelfOpen)
            tuckbay({ { "tuckbay", "openShelf" } });
        // Guards against an empty pass: if the starting state already satisfied the predicate, the
        // check after the step would prove nothing.
        ASSERT_FALSE(GetParam().happened(app()));

        tuckbay(GetParam().step);
        EXPECT_TRUE(GetParam().happened(app()));
        EXPECT_EQ(coordinator().isShelfOpen(), shelfOpen);
        EXPECT_FALSE(settingsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(EachControl, StepThroughControls,
    testing::Values(
        ControlCase { "renameShelf", { { "tuckbay", "renameShelf" }, { "id", "dev" }, { "name", "Tools" } },
            [](SimulatedTuckbay& app) { return shelfWithID(app, "dev")->name == "Tools"; } },
        ControlCase { "deleteShelf", { { "tuckbay", "deleteShelf" }, { "id", "dev" } },
            [](SimulatedTuckbay& app) { return shelfWithID(app, "dev") == nullptr; } },
        ControlCase { "runDiagnostics", { { "tuckbay", "runDiagnostics" } },
            [](SimulatedTuckbay& app) { return app.system().coordinator().diagnosticReport().has_value(); } },
        ControlCase { "labeledLayout", setting("labeledLayout", "grid"),
            [](SimulatedTuckbay& app) {
                return settings(app).labeledLayout == LabeledShelfLayout::iconGrid;
            } },
        ControlCase { "newItemDestination", setting("newItemDestination", "hidden"),
            [](SimulatedTuckbay& app) {
                return settings(app).newItemDestination == NewItemDestination::hidden;
            } },
        ControlCase { "autoCloseOnItemClick", setting("autoCloseOnItemClick", false),
            [](SimulatedTuckbay& app) { return !settings(app).autoCloseOnItemClick; } },
        ControlCase { "launchAtLogin", setting("launchAtLogin", true),
            [](SimulatedTuckbay& app) {
                // The stored setting alone is not enough; the permission manager must report the
                // login item as enabled too.
                return settings(app).launchAtLogin && app.system().permissions().isLaunchAtLoginEnabled();
            } },
        ControlCase { "hidingStrategy", setting("hidingStrategy", "catalogOnly"),
            [](SimulatedTuckbay& app) {
                return settings(app).hidingStrategy == MenuBarHidingStrategy::catalogOnly;
            } }),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// The built-in shelves have no rename or delete button; what no control offers does not happen.
TEST_F(E2ETest, StepsWithoutAControlOnScreenChangeNothing)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { cobalt, "dev" } }));
    // Both snapshots are copies, so the comparisons at the end are against the state before the
    // steps.
    const QList<Shelf> shelves = store().shelves();
    const auto assignments = store().assignments();

    tuckbay({ { "tuckbay", "renameShelf" }, { "id", "hidden" }, { "name", "Tucked" } });
    tuckbay({ { "tuckbay", "deleteShelf" }, { "id", "hidden" } });
    // This shelf can be renamed, but a name of nothing but spaces must leave the old one in place.
    tuckbay({ { "tuckbay", "renameShelf" }, { "id", "dev" }, { "name", "   " } });
    tuckbay({ { "tuckbay", "clickTile" }, { "rawID", "com.example.ghost::g" } });
    EXPECT_EQ(store().shelves(), shelves);
    EXPECT_EQ(store().assignments(), assignments);
    EXPECT_FALSE(coordinator().isShelfOpen());
}

// Whatever the script, a text reaches the store as typed; the one-line fields take line breaks and tabs
// as spaces.
TEST_F(E2ETest, TypedTextsReachTheStoreInAnyScriptOnOneLine)
{
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        { "Café", "Café" },
        { "仕事", "仕事" },
        { "Ракета 🚀", "Ракета 🚀" },
        { "Cafe\u0301", "Cafe\u0301" },
        { "Two\nLines", "Two Lines" },
        { "Two\r\nLines", "Two Lines" },
        { "Tab\tStop", "Tab Stop" },
    };
    start(desktop(), layout(strategy("nativeMacOS27"), { { cobalt, "dev" } }));
    // All cases share one running application, so each overwrites the previous alias and name and
    // adds one more shelf.
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        tuckbay({ { "tuckbay", "setAlias" }, { "rawID", cobalt }, { "alias", typed } });
        EXPECT_EQ(store().alias(StableItemID("com.example.cobalt", "c")), stored);
        tuckbay({ { "tuckbay", "renameShelf" }, { "id", "dev" }, { "name", typed } });
        EXPECT_EQ(shelfWithID(app(), "dev")->name, stored);
        tuckbay({ { "tuckbay", "createShelf" }, { "name", typed } });
        // The new shelf bears the same name as the renamed one, so it is told apart by its place
        // at the end of the list.
        EXPECT_EQ(store().shelves().last().name, stored);
    }
}

// Quit is in the status item's menu, which a right-click on the trigger opens.
TEST_F(E2ETest, QuitGoesThroughTheStatusItemsMenu)
{
    start();
    tuckbay({ { "tuckbay", "quit" } });
    EXPECT_EQ(app().shelf(), nullptr);
    const QJsonArray mice = events("mouse");
    ASSERT_FALSE(mice.isEmpty());
    // The last mouse event is the release of the right button, which shows that the step went by
    // way of the right-click.
    EXPECT_EQ(mice.last()["kind"], "rightUp");
}

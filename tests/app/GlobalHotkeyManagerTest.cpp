#include "app/GlobalHotkeyManager.h"

#include "support/SimFixture.h"

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

struct HotkeyFixture : SimFixture {
    using SimFixture::SimFixture;

    bool press() { return platform.hotKeys().pressOptionCommandM(); }

    GlobalHotkeyManager manager { platform.ports().hotKeys };
    int first = 0;
    int second = 0;
};

} // namespace

TEST(GlobalHotkeyManager, APressRunsTheActionInATaskOfItsOwn)
{
    HotkeyFixture fixture;
    fixture.manager.registerDefaultToggleHotkey([&] { ++fixture.first; });

    EXPECT_TRUE(fixture.press());
    EXPECT_EQ(fixture.first, 0); // not inside the system's handler
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 1);

    fixture.press();
    fixture.press();
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 3);
}

TEST(GlobalHotkeyManager, RegisteringAgainLeavesOneHandlerWithTheNewAction)
{
    HotkeyFixture fixture;
    fixture.manager.registerDefaultToggleHotkey([&] { ++fixture.first; });
    fixture.manager.registerDefaultToggleHotkey([&] { ++fixture.second; });

    fixture.press();
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 0);
    EXPECT_EQ(fixture.second, 1); // a second handler would have run it twice
}

TEST(GlobalHotkeyManager, NothingRunsOnceUnregisteredEvenForAPressAlreadyUnderWay)
{
    HotkeyFixture fixture;
    fixture.manager.unregister(); // nothing registered yet
    fixture.manager.registerDefaultToggleHotkey([&] { ++fixture.first; });

    EXPECT_TRUE(fixture.press());
    fixture.manager.unregister();
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 0);

    EXPECT_FALSE(fixture.press());
    fixture.manager.unregister();
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 0);
}

TEST(GlobalHotkeyManager, AShortcutHeldByAnotherApplicationFailsSilently)
{
    HotkeyFixture fixture(scenarioWith({ { "permissions", QJsonObject { { "hotkeyTaken", true } } } }));
    fixture.manager.registerDefaultToggleHotkey([&] { ++fixture.first; });

    EXPECT_FALSE(fixture.press());
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.first, 0);
}

TEST(GlobalHotkeyManager, DestroyingTheManagerReleasesTheShortcut)
{
    SimFixture fixture;
    int presses = 0;
    auto manager = std::make_unique<GlobalHotkeyManager>(fixture.platform.ports().hotKeys);
    manager->registerDefaultToggleHotkey([&] { ++presses; });
    EXPECT_TRUE(fixture.platform.hotKeys().pressOptionCommandM());
    manager.reset(); // the press under way is dropped with the manager

    EXPECT_FALSE(fixture.platform.hotKeys().pressOptionCommandM());
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(presses, 0);
}

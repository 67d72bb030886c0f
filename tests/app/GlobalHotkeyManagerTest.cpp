/*
 * Drives a GlobalHotkeyManager against simulated hot keys: a test registers combinations, has the
 * platform press them, drains the task queue and then looks at which actions ran. A press only
 * queues its action, so the record stays empty until runReadyTasks is called. The press itself
 * reports whether a registration received it, which tells a released combination from one whose
 * queued action was dropped.
 */
#include "app/GlobalHotkeyManager.h"

#include "support/SimFixture.h"

#include <QSignalSpy>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The tests expect this default to print as ⌥⌘M, so a change of the default also changes their
// expected strings.
const KeyCombination optionCommandM = KeyCombination::shelfToggleDefault();
// Key code 18 prints as 1 and 111 as F12, which is why ⌃⌥1 and ⌘F12 stand for these two in the
// expected texts.
const KeyCombination controlOption1 { 18, controlKeyModifier | optionKeyModifier };
const KeyCombination commandF12 { 111, cmdKeyModifier };

struct HotkeyFixture : SimFixture {
    using SimFixture::SimFixture;

    bool press(const KeyCombination& combination) { return platform.hotKeys().press(combination); }

    // The platform lives in the base class, so it is built before the manager that takes its hot
    // keys and is destroyed after it.
    GlobalHotkeyManager manager { platform.ports().hotKeys };
    QStringList ran;
};

} // namespace

TEST(GlobalHotkeyManager, EachPressRunsItsOwnActionInATaskOfItsOwn)
{
    HotkeyFixture fixture;
    fixture.manager.registerToggleHotkey(optionCommandM, [&] { fixture.ran << "toggle"; });
    const auto first = fixture.manager.registerHotkey(controlOption1, [&] { fixture.ran << "first"; });
    const auto second = fixture.manager.registerHotkey(commandF12, [&] { fixture.ran << "second"; });
    EXPECT_TRUE(fixture.manager.isRegistered(first));
    EXPECT_TRUE(fixture.manager.isRegistered(second));

    EXPECT_TRUE(fixture.press(commandF12));
    EXPECT_TRUE(fixture.ran.isEmpty()); // not inside the system's handler
    fixture.press(optionCommandM);
    fixture.press(controlOption1);
    fixture.press(commandF12);
    fixture.tasks.runReadyTasks();
    // Four presses give four entries in the order of pressing, so two presses of one combination
    // are not merged into one.
    EXPECT_EQ(fixture.ran, QStringList({ "second", "toggle", "first", "second" }));
}

TEST(GlobalHotkeyManager, TheShelfsShortcutIsReplacedAndItsTextFollows)
{
    HotkeyFixture fixture;
    QSignalSpy changed(&fixture.manager, &GlobalHotkeyManager::toggleCombinationChanged);
    EXPECT_EQ(fixture.manager.toggleShortcutText(), "⌥⌘M"); // before any registration
    EXPECT_TRUE(fixture.manager.registerToggleHotkey(optionCommandM, [&] { fixture.ran << "old"; }));
    // The first registration uses the combination the manager already reports, so nothing has
    // changed and no signal is sent. The move to ⌃⌥1 sends the first one.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(fixture.manager.registerToggleHotkey(controlOption1, [&] { fixture.ran << "new"; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fixture.manager.toggleShortcutText(), "⌃⌥1");
    EXPECT_EQ(fixture.manager.toggleKeyCaps(), QStringList({ "⌃", "⌥", "1" }));
    // The text needs no registration: ⌘F12 is not registered in this test.
    EXPECT_EQ(fixture.manager.shortcutText(commandF12), "⌘F12"); // a named key runs on after the glyphs

    EXPECT_FALSE(fixture.press(optionCommandM)) << "the old combination is let go of";
    EXPECT_TRUE(fixture.press(controlOption1));
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(fixture.ran, QStringList({ "new" })); // a second handler would have run it twice
}

TEST(GlobalHotkeyManager, NothingRunsOnceLetGoOfEvenForAPressAlreadyUnderWay)
{
    HotkeyFixture fixture;
    fixture.manager.unregister(); // nothing registered yet
    fixture.manager.registerToggleHotkey(optionCommandM, [&] { fixture.ran << "toggle"; });
    const auto item = fixture.manager.registerHotkey(controlOption1, [&] { fixture.ran << "item"; });

    // The press arrives while the hot key is still registered, so it counts as received, but its
    // action is still queued when the registration goes. The queue must then drop it.
    EXPECT_TRUE(fixture.press(controlOption1));
    fixture.manager.unregisterHotkey(item);
    EXPECT_TRUE(fixture.press(optionCommandM));
    fixture.manager.unregister();
    fixture.tasks.runReadyTasks();
    EXPECT_TRUE(fixture.ran.isEmpty());

    EXPECT_FALSE(fixture.press(optionCommandM));
    EXPECT_FALSE(fixture.press(controlOption1));
    EXPECT_FALSE(fixture.manager.isToggleHotkeyRegistered());
    EXPECT_EQ(fixture.manager.toggleShortcutText(), "⌥⌘M") << "still what the menus name";
}

TEST(GlobalHotkeyManager, ACombinationAnotherApplicationHoldsIsKeptUnregisteredWithItsHolder)
{
    // Sets up two kinds of refusal: hotkeyTaken makes ⌥⌘M fail with no holder known, while
    // heldHotkeys names the application that has ⌃⌥1.
    HotkeyFixture fixture(scenarioWith({ { "permissions", QJsonObject { { "hotkeyTaken", true } } },
        { "heldHotkeys", QJsonObject { { "⌃⌥1", "Clipnote" } } } }));
    EXPECT_FALSE(fixture.manager.registerToggleHotkey(optionCommandM, [&] { fixture.ran << "toggle"; }));
    // A refused registration still returns an identifier, so the outcome has to be asked of
    // isRegistered. registerToggleHotkey reports it directly.
    const auto held = fixture.manager.registerHotkey(controlOption1, [&] { fixture.ran << "item"; });
    const auto free = fixture.manager.registerHotkey(commandF12, [&] { fixture.ran << "free"; });
    EXPECT_FALSE(fixture.manager.isRegistered(held));
    EXPECT_TRUE(fixture.manager.isRegistered(free));
    EXPECT_EQ(fixture.manager.holderOf(controlOption1), "Clipnote");
    EXPECT_EQ(fixture.manager.holderOf(optionCommandM), std::nullopt);

    fixture.press(optionCommandM);
    fixture.press(controlOption1);
    fixture.tasks.runReadyTasks();
    EXPECT_TRUE(fixture.ran.isEmpty());
    fixture.manager.unregisterHotkey(held); // harmless for one the system refused
}

TEST(GlobalHotkeyManager, DestroyingTheManagerReleasesItsShortcuts)
{
    SimFixture fixture;
    int presses = 0;
    // Held by pointer, so that the manager can be destroyed in the middle of the test while the
    // platform lives on to be pressed again.
    auto manager = std::make_unique<GlobalHotkeyManager>(fixture.platform.ports().hotKeys);
    manager->registerToggleHotkey(optionCommandM, [&] { ++presses; });
    manager->registerHotkey(controlOption1, [&] { ++presses; });
    EXPECT_TRUE(fixture.platform.hotKeys().press(optionCommandM));
    manager.reset(); // the press under way is dropped with the manager

    EXPECT_FALSE(fixture.platform.hotKeys().press(optionCommandM));
    EXPECT_FALSE(fixture.platform.hotKeys().press(controlOption1));
    fixture.tasks.runReadyTasks();
    EXPECT_EQ(presses, 0);
}

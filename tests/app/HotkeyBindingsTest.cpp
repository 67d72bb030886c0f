/*
 * Checks that the shortcuts stored in a shelf layout stay registered with the system while the
 * bindings are started. A test changes the ShelfStore, the HotkeyBindings follow through a
 * GlobalHotkeyManager, and the manager's calls pass a counting wrapper on their way to the
 * simulated platform. Results are read at both ends: the actions that presses run and the calls
 * that reach the system, along with the signals and texts of the bindings. Nothing is registered
 * before start, and stop releases what is.
 */
#include "app/HotkeyBindings.h"

#include "core/storage/FileOperations.h"
#include "core/storage/ShelfStore.h"
#include "support/LiveItems.h"
#include "support/SimFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

const KeyCombination optionCommandM = KeyCombination::shelfToggleDefault();
const KeyCombination controlOption1 { 18, controlKeyModifier | optionKeyModifier };
const KeyCombination controlOption2 { 19, controlKeyModifier | optionKeyModifier };
const KeyCombination commandF12 { 111, cmdKeyModifier };

// The desktop's hot keys, counting what reaches the system.
struct CountingHotKeys final : HotKeys {
    explicit CountingHotKeys(HotKeys& system)
        : system(system)
    {
    }

    std::optional<EventHandlerRef> installHotKeyPressedHandler(std::function<void(HotKeyID)> handler) override
    {
        return system.installHotKeyPressedHandler(std::move(handler));
    }
    std::optional<HotKeyRef> registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id) override
    {
        // Counted before the call is forwarded, so an attempt that the system refuses counts too.
        ++registered;
        return system.registerEventHotKey(keyCode, modifiers, id);
    }
    void unregisterEventHotKey(HotKeyRef ref) override
    {
        ++unregistered;
        system.unregisterEventHotKey(ref);
    }
    void removeEventHandler(EventHandlerRef ref) override { system.removeEventHandler(ref); }
    QStringList keyCaps(quint32 keyCode, quint32 modifiers) const override
    {
        return system.keyCaps(keyCode, modifiers);
    }
    std::optional<QString> holderOf(quint32 keyCode, quint32 modifiers) const override
    {
        return system.holderOf(keyCode, modifiers);
    }

    // Not owned: the wrapped hot keys must outlive this object.
    HotKeys& system;
    int registered = 0;
    int unregistered = 0;
};

// A layout with one live item (Alpha's), one offline item (Beta's) and a custom shelf.
struct BindingsFixture {
    explicit BindingsFixture(const QByteArray& scenario = standardScenario)
        : sim(scenario)
    {
        // Both items are reported online first so that the store gets to know them. The second
        // call leaves out Beta's, which turns it offline but keeps its place in the layout.
        store.reconcile(
            { onlineItem(101, "com.example.alpha", "a1"), onlineItem(102, "com.example.beta", "b") }, {}, {});
        store.reconcile({ onlineItem(101, "com.example.alpha", "a1") }, {}, {});
        // The alias is the name a conflict later gives for this item's shortcut.
        store.setCustomAlias(alpha, QStringLiteral("Sync"));
        customShelf = store.createCustomShelf(QStringLiteral("Work"), ShelfAccentColor::sky)->id;
    }

    // Runs the queue straight after the press, so a test can read actions at once. The result
    // still says only whether the press was received.
    bool press(const KeyCombination& combination)
    {
        const bool reached = sim.platform.hotKeys().press(combination);
        sim.tasks.runReadyTasks();
        return reached;
    }

    // The order of these members matters. Each is built from ones above it, and the bindings are
    // destroyed before the manager, the store and the platform they work on.
    SimFixture sim;
    CountingHotKeys hotKeys { sim.platform.ports().hotKeys };
    QTemporaryDir dir;
    // The layout is kept in the temporary directory and the time comes from the virtual clock, so
    // the outcome depends neither on a user's own layout nor on the real date.
    ShelfStore store { dir.filePath("shelves.json"), false, [this] { return sim.clock.currentDateTime(); },
        std::make_unique<FileOperations>() };
    GlobalHotkeyManager manager { hotKeys };
    QStringList actions;
    // Each callback leaves its own word and the identifier it was given, so the record shows both
    // which action ran and for which owner.
    HotkeyBindings bindings { store, manager,
        { [this] { actions << "openShelf"; }, [this](const QString& id) { actions << "shelf " + id; },
            [this](const QString& id) { actions << "item " + id; } } };
    // The two arguments given to onlineItem joined by two colons: com.example.alpha and a1 make
    // com.example.alpha::a1.
    const QString alpha = QStringLiteral("com.example.alpha::a1");
    const QString beta = QStringLiteral("com.example.beta::b");
    QString customShelf;
};

} // namespace

TEST(HotkeyBindings, EachShortcutOfTheLayoutCallsItsActionWithItsOwner)
{
    BindingsFixture fixture;
    fixture.store.setItemHotkey(fixture.alpha, controlOption1);
    fixture.store.setItemHotkey(fixture.beta, controlOption2); // offline, still reachable
    fixture.store.setShelfHotkey(fixture.customShelf, commandF12);
    EXPECT_FALSE(fixture.press(optionCommandM)) << "nothing before the start";

    // Picks up the shortcuts that were set before it, so the order of filling the layout and
    // starting does not matter.
    fixture.bindings.start();
    EXPECT_TRUE(fixture.press(optionCommandM));
    EXPECT_TRUE(fixture.press(controlOption1));
    EXPECT_TRUE(fixture.press(controlOption2));
    EXPECT_TRUE(fixture.press(commandF12));
    EXPECT_EQ(fixture.actions,
        QStringList({ "openShelf", "item " + fixture.alpha, "item " + fixture.beta,
            "shelf " + fixture.customShelf }));

    // Changed while started: the old combinations go, the new ones come.
    fixture.actions.clear();
    // Key 46 with control alone prints as ⌃M: the letter stays and only the modifiers change, yet
    // the old ⌥⌘M has to stop working.
    fixture.store.updateSettings([](AppSettings& settings) {
        settings.shelfHotkey = { 46, controlKeyModifier };
    });
    fixture.store.setItemHotkey(fixture.alpha, std::nullopt);
    // The third way to lose a shortcut: the first was replaced, the second cleared, and this one
    // goes with the shelf that owned it.
    fixture.store.deleteCustomShelf(fixture.customShelf);
    EXPECT_FALSE(fixture.press(optionCommandM));
    EXPECT_FALSE(fixture.press(controlOption1));
    EXPECT_FALSE(fixture.press(commandF12));
    EXPECT_TRUE(fixture.press({ 46, controlKeyModifier }));
    EXPECT_EQ(fixture.actions, QStringList({ "openShelf" }));
    EXPECT_EQ(fixture.manager.toggleShortcutText(), "⌃M");

    fixture.bindings.stop();
    fixture.bindings.stop(); // harmless a second time
    EXPECT_FALSE(fixture.press({ 46, controlKeyModifier }));
    // Beta's shortcut was left alone by the changes above, so it is stop that releases it.
    EXPECT_FALSE(fixture.press(controlOption2));
    EXPECT_FALSE(fixture.bindings.isRegistered(HotkeyBindings::Owner::shelfToggle()));
}

TEST(HotkeyBindings, AChangeRegistersAgainOnlyTheShortcutsItChanged)
{
    BindingsFixture fixture;
    fixture.store.setItemHotkey(fixture.alpha, controlOption1);
    fixture.store.setShelfHotkey(fixture.customShelf, commandF12);
    fixture.bindings.start();
    // One registration each for the shelf toggle, Alpha's item and the custom shelf.
    EXPECT_EQ(fixture.hotKeys.registered, 3);
    QSignalSpy registrations(&fixture.bindings, &HotkeyBindings::registrationsChanged);

    // The numbers are totals since the fixture was built, not the difference from the previous
    // check.
    const auto expectCalls = [&](int registered, int unregistered) {
        EXPECT_EQ(fixture.hotKeys.registered, registered);
        EXPECT_EQ(fixture.hotKeys.unregistered, unregistered);
    };
    // A name, an alias and an unrelated setting change the store but no combination, so no call
    // reaches the system and no signal is sent.
    fixture.store.renameShelf(fixture.customShelf, QStringLiteral("Desk"));
    fixture.store.setCustomAlias(fixture.alpha, QStringLiteral("Cloud"));
    fixture.store.updateSettings([](AppSettings& settings) { settings.revealOnClick = true; });
    expectCalls(3, 0);
    EXPECT_EQ(registrations.count(), 0);

    fixture.store.setItemHotkey(fixture.beta, controlOption2);
    expectCalls(4, 0);
    // Replacing a shortcut costs one release and one registration: 4 becomes 5 and 0 becomes 1.
    // The other shortcuts are not touched.
    fixture.store.setShelfHotkey(fixture.customShelf, KeyCombination { 120, cmdKeyModifier });
    expectCalls(5, 1);
    EXPECT_EQ(registrations.count(), 2);

    // Two items trade their shortcuts: each lets go before either takes the other's.
    const auto withHotkey = [&](const QString& rawID, const KeyCombination& hotkey) {
        // Works on a copy of the stored assignment, so everything but the shortcut goes back as it
        // was.
        SavedItemAssignment assignment = fixture.store.assignments().at(rawID);
        assignment.hotkey = hotkey;
        return std::optional(assignment);
    };
    // Both halves of the trade arrive as one change. Two calls of setItemHotkey would pass through
    // a state in which both items have the same combination.
    fixture.store.restore(fixture.store.shelves(),
        { { fixture.alpha, withHotkey(fixture.alpha, controlOption2) },
            { fixture.beta, withHotkey(fixture.beta, controlOption1) } });
    EXPECT_TRUE(fixture.bindings.isRegistered(HotkeyBindings::Owner::item(fixture.alpha)));
    EXPECT_TRUE(fixture.bindings.isRegistered(HotkeyBindings::Owner::item(fixture.beta)));
    // ⌃⌥1 was Alpha's before the trade, so an action for Beta alone shows that the old binding is
    // gone and the new one works.
    fixture.press(controlOption1);
    EXPECT_EQ(fixture.actions, QStringList({ "item " + fixture.beta }));
}

TEST(HotkeyBindings, AConflictNamesWhatHoldsTheCombination)
{
    // ⌘F1 is how key code 122 with command prints, the combination one of the cases below asks
    // about.
    BindingsFixture fixture(scenarioWith({ { "heldHotkeys", QJsonObject { { "⌘F1", "Clipnote" } } } }));
    fixture.store.setItemHotkey(fixture.alpha, controlOption1);
    fixture.store.setShelfHotkey(fixture.customShelf, commandF12);
    fixture.bindings.start();
    using Owner = HotkeyBindings::Owner;
    const Owner alpha = Owner::item(fixture.alpha);
    const Owner beta = Owner::item(fixture.beta);
    const Owner work = Owner::shelf(fixture.customShelf);

    struct Case {
        KeyCombination combination;
        // The owner that wants the combination. It matters to the answer: ⌃⌥1 is a conflict for
        // Beta but not for Alpha, who already has it.
        Owner owner;
        // Empty when the owner may take the combination.
        std::optional<QString> holder;
    };
    // Holders inside the layout are given by the name a user knows: the title of the toggle's
    // action, an item's alias or a shelf's name.
    for (const Case& c : {
             Case { optionCommandM, beta, "Open Tuckbay" },
             Case { controlOption1, beta, "Sync" }, // the item's alias
             Case { controlOption1, Owner::shelfToggle(), "Sync" }, Case { commandF12, alpha, "Work" },
             Case { { 122, cmdKeyModifier }, work, "Clipnote" }, // another application's
             Case { controlOption1, alpha, std::nullopt }, // its own
             Case { optionCommandM, Owner::shelfToggle(), std::nullopt },
             Case { controlOption2, alpha, std::nullopt }, // free
         }) {
        SCOPED_TRACE(fixture.manager.shortcutText(c.combination).toStdString());
        EXPECT_EQ(fixture.bindings.conflict(c.combination, c.owner), c.holder);
    }
}

TEST(HotkeyBindings, AShelfShortcutTheSystemRefusesIsReportedUntilOneIsTaken)
{
    // The default combination is refused with no holder known and ⌃⌥1 with a named one, so both
    // wordings of the problem come up.
    BindingsFixture fixture(scenarioWith({ { "permissions", QJsonObject { { "hotkeyTaken", true } } },
        { "heldHotkeys", QJsonObject { { "⌃⌥1", "Clipnote" } } } }));
    // Set up before start, because the first problem already arises there.
    QSignalSpy problem(&fixture.bindings, &HotkeyBindings::shelfHotkeyProblemChanged);
    fixture.bindings.start();
    EXPECT_EQ(fixture.bindings.shelfHotkeyProblem(),
        "⌥⌘M can't be used: another application may hold it. Choose another shortcut.");
    EXPECT_FALSE(fixture.bindings.isRegistered(HotkeyBindings::Owner::shelfToggle()));

    fixture.store.updateSettings([](AppSettings& settings) { settings.shelfHotkey = controlOption1; });
    EXPECT_EQ(fixture.bindings.shelfHotkeyProblem(),
        "⌃⌥1 is used by Clipnote, so it can't open Tuckbay. Choose another shortcut.");

    fixture.store.updateSettings([](AppSettings& settings) { settings.shelfHotkey = commandF12; });
    EXPECT_EQ(fixture.bindings.shelfHotkeyProblem(), "");
    EXPECT_TRUE(fixture.bindings.isRegistered(HotkeyBindings::Owner::shelfToggle()));
    // One change when start fails, one when the text turns to that of ⌃⌥1, and one when ⌘F12 is
    // accepted and the text is cleared.
    EXPECT_EQ(problem.count(), 3);

    // The refused default is chosen again so that there is a problem to clear. Without this the
    // empty text could be left over from ⌘F12.
    fixture.store.updateSettings([](AppSettings& settings) { settings.shelfHotkey = optionCommandM; });
    fixture.bindings.stop();
    EXPECT_EQ(fixture.bindings.shelfHotkeyProblem(), "") << "nothing is asked of the system once stopped";
}

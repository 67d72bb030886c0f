/*
 * Works the simulated Mac's control window through its own widgets and checks the simulated
 * desktop behind it. Each test builds a SimFixture, opens a SimulatedMacWindow on its platform and
 * looks the widgets up by object name. Changes are then followed both ways: a click or a new value
 * must reach the desktop or the permissions, and a change made there must show in the widgets. The
 * fixture is declared before the window in each test, so the platform outlives the window that
 * refers to it.
 */
#include "sim/SimulatedMacWindow.h"

#include "support/SimFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

using namespace tuckbay::sim;

namespace {

TEST(SimulatedMacWindow, LaunchesAndQuitsApplicationsAndSetsPermissions)
{
    SimFixture sim;
    SimulatedMacWindow window(sim.platform);
    window.show();
    // The object name ends in the process identifier. The label "Launch" tells that 105 is not
    // running on the standard desktop, so the first click starts it and the second quits it.
    auto* late = window.findChild<QPushButton*>("launch:105");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->text(), "Launch");

    late->click();
    EXPECT_TRUE(sim.platform.desktop().isRunning(105));
    EXPECT_EQ(late->text(), "Quit");
    late->click();
    EXPECT_FALSE(sim.platform.desktop().isRunning(105));
    EXPECT_EQ(late->text(), "Launch");

    auto* accessibility = window.findChild<QCheckBox*>("accessibility");
    // A click toggles the box, so it has to start checked for the next click to withdraw the
    // permission.
    ASSERT_TRUE(accessibility->isChecked());
    accessibility->click();
    EXPECT_FALSE(sim.platform.permissions().isProcessTrusted());
    window.findChild<QCheckBox*>("screenRecording")->click();
    EXPECT_FALSE(sim.platform.permissions().preflightScreenCaptureAccess());

    // A grant made elsewhere shows the next time the window opens.
    sim.platform.permissions().setGranted(PermissionKind::accessibility, true);
    // The same check box pointer is read after reopening, so the window has to refresh its widgets
    // and not replace them.
    window.hide();
    window.show();
    EXPECT_TRUE(accessibility->isChecked());
}

} // namespace

namespace {

TEST(SimulatedMacWindow, ManyApplicationsScrollWithinAWindowThatFitsTheScreen)
{
    QJsonArray apps;
    // Eighty applications, 1000 to 1079, which is why the last button looked up below is
    // "launch:1079".
    for (int pid = 1000; pid < 1080; ++pid)
        apps.append(QJsonObject { { "pid", pid }, { "name", QStringLiteral("Application %1").arg(pid) } });
    SimFixture sim(tuckbay::sim::scenarioWith({ { "apps", apps } }));
    SimulatedMacWindow window(sim.platform);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_LE(window.height(), screen.height());

    auto* list = window.findChild<QScrollArea*>("applications");
    ASSERT_NE(list, nullptr);
    auto* last = window.findChild<QPushButton*>("launch:1079");
    ASSERT_NE(last, nullptr);
    list->ensureWidgetVisible(last);
    // A value above 0 shows the list really had to scroll to reach the last button. The visible
    // region below would be empty if the scroll area still clipped it.
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(last->visibleRegion().isEmpty());
}

} // namespace

namespace {

// Keeps the order in which the desktop reports its items, which the drag test compares as the
// order from left to right. Items that are in the list but not shown are left out.
QStringList shownIDs(const SimFixture& sim)
{
    QStringList ids;
    for (const QJsonValue& item : sim.platform.desktop().menuBarJson()) {
        if (item["shown"].toBool())
            ids.append(item["id"].toString());
    }
    return ids;
}

// The person's Command-drag, chosen by the items' names: it lands before the chosen item or at the right
// end, and the lists follow the menu bar as it is then.
TEST(SimulatedMacWindow, CommandDragsAnItemBeforeAnotherOrToTheRightEnd)
{
    SimFixture sim;
    SimulatedMacWindow window(sim.platform);
    window.show();
    auto* item = window.findChild<QComboBox*>("dragItem");
    auto* before = window.findChild<QComboBox*>("dropBefore");
    auto* drag = window.findChild<QPushButton*>("commandDragItem");
    ASSERT_TRUE(item && before && drag);
    EXPECT_EQ(item->count(), 5); // the items the bar shows
    // The five items take indexes 0 to 4, so the extra entry stands at 5.
    EXPECT_EQ(before->itemText(5), "Right end");

    // Items are picked by the identifier stored as data, since the text is a name. An unknown
    // identifier would give -1 and clear the selection.
    item->setCurrentIndex(item->findData("com.example.mute::m"));
    before->setCurrentIndex(before->findData("com.example.alpha::item-1"));
    drag->click();
    EXPECT_EQ(shownIDs(sim),
        QStringList({ "com.example.mute::m", "com.example.alpha::item-1", "com.example.beta::b",
            "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock" }));
    // The drag changed the order the lists follow, yet the chosen item stays chosen, so the second
    // drag needs only a new target.
    EXPECT_EQ(item->currentData(), "com.example.mute::m");

    before->setCurrentIndex(before->findText("Right end"));
    drag->click();
    // The right end is left of the clock, which keeps the last place.
    EXPECT_EQ(shownIDs(sim),
        QStringList({ "com.example.alpha::item-1", "com.example.beta::b", "com.apple.controlcenter::wifi",
            "com.example.mute::m", "com.apple.controlcenter::clock" }));
    EXPECT_EQ(sim.eventsOfType("mouse").size(), 8);
}

} // namespace

namespace {

TEST(SimulatedMacWindow, SetsAndFollowsWhatRulesWatch)
{
    // en0 gives no "up" value and counts as up, while utun3 starts down. Ticking utun3 therefore
    // makes two interfaces up below.
    SimFixture sim(scenarioWith({ { "battery", QJsonObject { { "percent", 50 }, { "onBattery", false } } },
        { "networkInterfaces",
            QJsonArray { QJsonObject { { "name", "en0" } },
                QJsonObject { { "name", "utun3" }, { "up", false } } } } }));
    SimulatedDesktop& desktop = sim.platform.desktop();
    SimulatedMacWindow window(sim.platform);
    window.show();
    auto* level = window.findChild<QSlider*>("batteryLevel");
    auto* vpn = window.findChild<QCheckBox*>("interface:utun3");
    auto* focus = window.findChild<QComboBox*>("focusMode");
    auto* frontmost = window.findChild<QComboBox*>("frontmostApp");
    ASSERT_TRUE(level && vpn && focus && frontmost);
    EXPECT_EQ(level->value(), 50);
    EXPECT_FALSE(vpn->isChecked());

    level->setValue(15);
    window.findChild<QCheckBox*>("onBattery")->click();
    EXPECT_EQ(desktop.battery(), (tuckbay::BatteryState { 15, true }));
    vpn->click();
    EXPECT_EQ(desktop.networkInterfacesUp().size(), 2);
    // Setting the index from code emits currentIndexChanged but not activated, so the choice
    // reaches the desktop only if the window acts on the former.
    focus->setCurrentIndex(focus->findText("Work"));
    EXPECT_EQ(desktop.focusMode(), "Work");
    frontmost->setCurrentIndex(frontmost->findText("Beta"));
    EXPECT_EQ(desktop.frontmostApplication().processIdentifier, 102);

    // What changes elsewhere shows, and sets nothing back.
    desktop.setNetworkInterfaceUp("utun3", false);
    // No focus mode is std::nullopt on the desktop and "Off" in the list. The window stays open
    // here, so it must follow these changes without being shown again.
    desktop.setFocusMode(std::nullopt);
    desktop.quit(102);
    EXPECT_FALSE(vpn->isChecked());
    EXPECT_EQ(focus->currentText(), "Off");
    EXPECT_EQ(frontmost->currentText(), "Desktop");
    EXPECT_EQ(frontmost->findText("Beta"), -1);
    // Moving the list to "Off" must not be taken for a person's choice and written back as a mode.
    EXPECT_EQ(desktop.focusMode(), std::nullopt);
}

// The combination is recorded from the keyboard as Qt names a Mac's keys, and pressed with the button.
TEST(SimulatedMacWindow, PressesTheCombinationRecordedInItsField)
{
    SimFixture sim;
    tuckbay::HotKeys& hotKeys = sim.platform.ports().hotKeys;
    std::vector<quint32> pressed;
    hotKeys.installHotKeyPressedHandler([&](tuckbay::HotKeyID id) { pressed.push_back(id.id); });
    hotKeys.registerEventHotKey(
        tuckbay::keyCodeM, tuckbay::cmdKeyModifier | tuckbay::optionKeyModifier, { 0, 1 });
    // 18 is the key code that the digit 1 recorded below has to come to for this second hot key to
    // fire.
    hotKeys.registerEventHotKey(18, tuckbay::controlKeyModifier | tuckbay::optionKeyModifier, { 0, 2 });
    SimulatedMacWindow window(sim.platform);
    window.show();
    auto* press = window.findChild<QPushButton*>("pressHotkey");
    auto* keys = window.findChild<QKeySequenceEdit*>("hotkeyKeys");
    ASSERT_TRUE(press && keys);

    press->click(); // Option-Command-M until another is recorded
    // On a Mac, Qt's Meta is the Control key and its Alt is Option, so this is Control-Option-1,
    // the combination registered with ID 2.
    keys->setKeySequence(QKeySequence(QKeyCombination(Qt::MetaModifier | Qt::AltModifier, Qt::Key_1)));
    press->click();
    EXPECT_EQ(pressed, (std::vector<quint32> { 1, 2 }));
}

} // namespace

/*
 * Drives the settings form through its own widgets and checks what reaches the store, the
 * permission manager, the coordinator and the recording menu bar controller. A test builds a Form,
 * finds controls by object name, clicks them or sends keys, and reads the effect back from the
 * store, the recorded calls or the form itself. Coordinator work runs as tasks on a simulated
 * clock, so a test that waits for such work calls settle() between the click and the check. The
 * opposite direction is covered too: changes made straight to the store or to the simulated
 * permissions have to appear in the widgets.
 */
#include "ui/settings/SettingsView.h"

#include "core/menubar/MenuBarHidingEngine.h"
#include "support/CoordinatorWorld.h"
#include "support/FixedHidingStatus.h"
#include "support/LiveItems.h"
#include "ui/common/Symbols.h"
#include "ui/settings/HidingStrategyRow.h"
#include "ui/settings/PermissionCard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

// The engine as the coordinator sees it, writing down what it is asked.
class RecordingMenuBarController final : public MenuBarControllerProtocol {
public:
    QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) override
    {
        // Keeps the flag of each call in order, so a test sees both how often discovery ran and
        // with which value of the system-items setting.
        discoveries << includeSystemItems;
        co_return { onlineItem(101, "com.example.alpha", "a1") };
    }
    QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) override
    {
        // Counted apart from discoveries, because a test expects a discovery and an icon refresh
        // to come as a pair. The items go back unchanged.
        ++iconRefreshes;
        co_return items;
    }
    std::optional<QImage> cachedIcon(const QString&) const override { return std::nullopt; }
    QCoro::Task<bool> triggerItem(LiveMenuBarItem, bool) override { co_return true; }
    QCoro::Task<bool> triggerHiddenItem(LiveMenuBarItem, bool, MenuBarHidingStrategy, bool) override
    {
        co_return true;
    }
    QCoro::Task<bool> applyVisibility(QStringList, QSet<QString>, QList<LiveMenuBarItem>,
        MenuBarHidingStrategy strategy, TriggerFrameSource, QSet<QString>) override
    {
        // One entry for each call, repeats included: applying the same strategy twice has to show
        // as two entries.
        applied << strategy;
        co_return false;
    }
    QSet<QString> itemsThatCannotStay() const override { return {}; }
    QStringList barOrder(const QStringList&, const QList<LiveMenuBarItem>&) const override { return {}; }
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource) override
    {
        co_return TriggerPlace::inSight;
    }
    void configureBarrierItem() override { }
    void tearDownHiding() override { }
    QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool) override
    {
        // Fixed contents, so running diagnostics needs no real menu bar to have something to
        // report.
        MenuBarDiagnosticReport report;
        report.osVersion = "Version 27.0";
        report.discoveredCount = 1;
        report.lines = { "com.example.alpha::a1 (810,0 20x24)" };
        co_return report;
    }
    const HidingStatus& hidingStatus() const override { return fixedHidingStatus; }
    // hidingStatus() hands out a reference to this member, so the reference is good for as long as
    // the controller lives.
    FixedHidingStatus fixedHidingStatus;

    QList<bool> discoveries;
    int iconRefreshes = 0;
    QList<MenuBarHidingStrategy> applied;
};

// The settings form over a real store, permission manager and coordinator on the simulated desktop.
struct Form : CoordinatorWorld<RecordingMenuBarController> {
    // Takes the scenario as JSON bytes. A test that needs other permissions builds its own with
    // scenarioWith(); the rest run on the standard one.
    explicit Form(const QByteArray& scenario = standardScenario)
        : CoordinatorWorld(scenario)
    {
    }

    // Looks the child up by object name and type together, so the right name on another widget
    // class counts as missing. A miss is reported with EXPECT because ASSERT's plain return cannot
    // be used in a function that returns a value; the null pointer is then handed to the caller,
    // so names passed here must exist.
    template <typename T> T* find(const QString& name) const
    {
        T* child = view.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    // isVisibleTo answers whether the widget would be on screen if the view were, so the form need
    // not be shown as a window for this to work.
    bool shows(const QString& name) const { return find<QWidget>(name)->isVisibleTo(&view); }
    QString text(const QString& name) const { return find<QLabel>(name)->text(); }

    // Lets the coordinator's tasks run to their end.
    void settle() { sim.clock.advance(1s); }

    // Declared before the view, which is given it on construction. Members are destroyed in
    // reverse order, so the view goes before the engine, and both go before the world in the base
    // class.
    MenuBarHidingEngine engine { ports };
    // The inner parentheses make this a comma expression: the icon theme is set first, then
    // coordinator becomes the argument. The theme is therefore in place before the view builds its
    // first symbol.
    SettingsView view { (Symbols::useIconTheme(), coordinator), engine };
};

TEST(SettingsView, EachToggleWritesItsSettingAndShowsWhatTheStoreThenHolds)
{
    // Each case reads its setting through a function, because app names are a property of the
    // Always Visible shelf while the others are fields of the settings.
    const struct {
        const char* toggle;
        std::function<bool(const ShelfStore&)> setting;
        bool refreshes;
    } cases[] = {
        { "autoCloseToggle", [](const ShelfStore& s) { return s.settings().autoCloseOnItemClick; }, false },
        { "hiddenCountBadgeToggle", [](const ShelfStore& s) { return s.settings().showHiddenCountBadge; },
            false },
        { "appNamesToggle",
            [](const ShelfStore& s) { return s.shelfWithID(Shelf::alwaysVisibleID)->showLabels; }, false },
        { "systemItemsToggle", [](const ShelfStore& s) { return s.settings().showSystemItems; }, true },
        { "offlineItemsToggle", [](const ShelfStore& s) { return s.settings().showOfflineItemsInEditMode; },
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toggle);
        // A new form for each case, so the recorded calls start empty and no toggle inherits a
        // change made by the one before.
        Form form;
        auto* toggle = form.find<QCheckBox>(c.toggle);
        // Everything below is relative to this value, so the test does not depend on the defaults.
        // If the system-items setting starts false, the click makes it true and the recorded
        // discoveries must be exactly { true }: discovery gets the new value, not the old one.
        const bool before = c.setting(form.store);
        // Fatal, because a toggle that starts out of step with the store would make the checks
        // after the click meaningless.
        ASSERT_EQ(toggle->isChecked(), before);
        EXPECT_EQ(toggle->accessibleName(), toggle->text());

        toggle->click();
        form.settle();
        EXPECT_EQ(c.setting(form.store), !before);
        EXPECT_EQ(toggle->isChecked(), !before);
        // Discovery reads the system-items setting, so only that toggle looks at the menu bar again, with
        // live icons.
        EXPECT_EQ(form.controller.discoveries, c.refreshes ? QList { !before } : QList<bool> {});
        EXPECT_EQ(form.controller.iconRefreshes, c.refreshes ? 1 : 0);

        // The second click has to bring the setting back, which shows that the toggle writes its
        // new state rather than a constant.
        toggle->click();
        form.settle();
        EXPECT_EQ(c.setting(form.store), before);
    }
}

TEST(SettingsView, TogglesAndPickersFollowChangesMadeElsewhere)
{
    // The changes go straight to the store, without a click and without settle(), so the widgets
    // have to follow as part of the store's own change notification.
    Form form;
    form.store.updateSettings([](AppSettings& settings) {
        settings.autoCloseOnItemClick = false;
        settings.labeledLayout = LabeledShelfLayout::iconGrid;
    });
    form.store.setShelfLabels(Shelf::alwaysVisibleID, true);
    EXPECT_FALSE(form.find<QCheckBox>("autoCloseToggle")->isChecked());
    EXPECT_EQ(form.find<QComboBox>("labeledLayoutPicker")->currentText(), "Icon Grid");
    EXPECT_TRUE(form.find<QCheckBox>("appNamesToggle")->isChecked());
    EXPECT_EQ(
        form.find<QCheckBox>("appNamesToggle")->toolTip(), "Main macOS menu bar always stays icons-only.");
}

TEST(SettingsView, PickersOfferTheCasesInOrderAndWriteTheChosenOne)
{
    Form form;
    auto* destination = form.find<QComboBox>("newItemDestinationPicker");
    auto* layout = form.find<QComboBox>("labeledLayoutPicker");
    // Collects the entries in display order, so the comparisons below catch a reordered entry as
    // well as a missing or renamed one.
    const auto options = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(options(destination), QStringList({ "Always Visible", "Hidden" }));
    EXPECT_EQ(options(layout), QStringList({ "2-Column Tiles", "1-Column Menu", "Icon Grid" }));
    EXPECT_EQ(destination->width(), 155);

    // A closed combo box moves its current entry by one on Down or Up. This goes through the
    // widget as a user would, where setting the index in code would not prove that the keyboard
    // works.
    QTest::keyClick(destination, Qt::Key_Down);
    EXPECT_EQ(form.store.settings().newItemDestination, NewItemDestination::hidden);
    QTest::keyClick(layout, Qt::Key_Down);
    // The second Down reaches index 2, "Icon Grid", the last entry; the Up further on goes back to
    // index 1, "1-Column Menu", which is stored as singleColumnList.
    QTest::keyClick(layout, Qt::Key_Down);
    EXPECT_EQ(form.store.settings().labeledLayout, LabeledShelfLayout::iconGrid);
    QTest::keyClick(layout, Qt::Key_Up);
    EXPECT_EQ(form.store.settings().labeledLayout, LabeledShelfLayout::singleColumnList);
}

// The toggle shows the login item's real state; the stored setting keeps what the user asked for.
TEST(SettingsView, LaunchAtLoginKeepsTheRequestWhileTheToggleShowsTheSystemsAnswer)
{
    // Both answers of the system start from a toggle that is off. In the refused case the click
    // itself checks the box, so the form has to clear it again once the registration has failed.
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        Form form(scenarioWith({ { "permissions", QJsonObject { { "loginItemRegisterFails", refused } } } }));
        auto* toggle = form.find<QCheckBox>("launchAtLoginToggle");
        ASSERT_FALSE(toggle->isChecked());
        toggle->click();
        // Expected to be true in both cases: this is the request, while the two checks after it
        // follow the answer. No settle() comes in between, so all three must hold when click()
        // returns.
        EXPECT_TRUE(form.store.settings().launchAtLogin);
        EXPECT_EQ(form.permissions.isLaunchAtLoginEnabled(), !refused);
        EXPECT_EQ(toggle->isChecked(), !refused);
    }
}

TEST(SettingsView, ChoosingAStrategyStoresItAndAppliesTheLayoutAlsoWhenAlreadyChosen)
{
    Form form;
    // Returns every selected row, not just the first, so that two rows selected at once, or none,
    // fail the comparison.
    const auto selected = [&form] {
        QStringList rows;
        for (const HidingStrategyRow* row : form.view.findChildren<HidingStrategyRow*>())
            if (row->isSelected())
                rows << row->objectName();
        return rows;
    };
    EXPECT_EQ(selected(), QStringList { "strategy:nativeMacOS27" });

    form.find<HidingStrategyRow>("strategy:spacerBarrier")->click();
    form.settle();
    EXPECT_EQ(form.store.settings().hidingStrategy, MenuBarHidingStrategy::spacerBarrier);
    EXPECT_EQ(selected(), QStringList { "strategy:spacerBarrier" });
    EXPECT_EQ(form.controller.applied, QList { MenuBarHidingStrategy::spacerBarrier });

    // The setting does not change this time, so a form that applied the layout merely on a changed
    // setting would leave the count at 1.
    form.find<HidingStrategyRow>("strategy:spacerBarrier")->click();
    form.settle();
    EXPECT_EQ(form.controller.applied.size(), 2);

    form.find<QPushButton>("applyNowButton")->click();
    form.settle();
    // Parentheses choose the constructor that takes a count and a value: three equal entries, one
    // for each of the three clicks so far.
    EXPECT_EQ(form.controller.applied, QList<MenuBarHidingStrategy>(3, MenuBarHidingStrategy::spacerBarrier));

    EXPECT_TRUE(form.text("hidingNote").endsWith("is hidden from the main menu bar."));
    // Written to the store directly, so the selected row and the note must follow the setting and
    // not just a click on a row.
    form.store.updateSettings(
        [](AppSettings& settings) { settings.hidingStrategy = MenuBarHidingStrategy::catalogOnly; });
    EXPECT_EQ(selected(), QStringList { "strategy:catalogOnly" });
    EXPECT_EQ(form.text("hidingNote"),
        "Nothing is hidden: every item stays in the main menu bar, whichever shelf it is on.");
}

TEST(SettingsView, TheButtonsOfUpdatesAndSetupReachTheCoordinator)
{
    Form form;
    EXPECT_EQ(form.text("versionLabel"), "Tuckbay " + form.updates.currentVersion());

    QSignalSpy onboarding(&form.coordinator, &AppCoordinator::showOnboardingRequested);
    form.find<QPushButton>("setupWalkthroughButton")->click();
    // Checked straight after the click: the request is a signal passed on at once, not a task that
    // needs the clock.
    EXPECT_EQ(onboarding.count(), 1);

    QSignalSpy checked(&form.updates, &UpdateChecker::stateChanged);
    form.find<QPushButton>("checkForUpdatesButton")->click();
    form.settle();
    // At least one, since a check may pass through several states and their number does not matter
    // here.
    EXPECT_GE(checked.count(), 1);
}

TEST(SettingsView, PermissionCardsFollowThePermissionManager)
{
    // Both permissions start out denied, so each card is first seen in its ungranted wording:
    // "Required" for the one and "Optional" for the other.
    Form form(scenarioWith(
        { { "permissions", QJsonObject { { "accessibility", false }, { "screenRecording", false } } } }));
    // A card's parts are named after the card, with "Badge" and "Button" added. Badge and button
    // are compared as a pair, so one that changes without the other fails.
    const auto card = [&form](const QString& name) {
        return std::pair { form.text(name + "Badge"), form.find<QPushButton>(name + "Button")->text() };
    };
    using Card = std::pair<QString, QString>;
    EXPECT_EQ(card("accessibilityCard"), Card("Required", "Grant Access…"));
    EXPECT_EQ(card("screenRecordingCard"), Card("Optional", "Enable…"));
    EXPECT_EQ(card("menuBarCard"), Card("System Setting", "Open Menu Bar Settings"));

    // This changes the simulated platform; refresh() then has the permission manager read it, and
    // the cards must be right when that call returns.
    form.sim.platform.permissions().setGranted(PermissionKind::screenRecording, true);
    form.permissions.refresh();
    EXPECT_EQ(card("accessibilityCard"), Card("Required", "Grant Access…"));
    EXPECT_EQ(card("screenRecordingCard"), Card("Granted", "Open Settings"));

    form.sim.platform.permissions().setGranted(PermissionKind::accessibility, true);
    // One permission is granted and the other withdrawn before a single refresh, so both
    // directions are seen at once and a card that can only move to "Granted" fails.
    form.sim.platform.permissions().setGranted(PermissionKind::screenRecording, false);
    form.permissions.refresh();
    EXPECT_EQ(card("accessibilityCard"), Card("Granted", "Open Settings"));
    EXPECT_EQ(card("screenRecordingCard"), Card("Optional", "Enable…"));
    EXPECT_EQ(card("menuBarCard"), Card("System Setting", "Open Menu Bar Settings"));
}

TEST(SettingsView, EachCardsButtonAsksThePermissionManagerWhateverItsLabel)
{
    const struct {
        const char* card;
        QString url;
    } cases[] = {
        { "accessibilityCard",
            "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility" },
        { "screenRecordingCard",
            "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture" },
        { "menuBarCard", "x-apple.systempreferences:com.apple.ControlCenter-Settings.extension" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        Form form;
        form.find<QPushButton>(QString(c.card) + "Button")->click();
        const QJsonArray opened = form.sim.eventsOfType("urlOpened");
        // Fatal, because the first event is read next. The exact count also catches a click that
        // opens a second page.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0]["url"].toString(), c.url);
    }
}

TEST(SettingsView, DiagnosticsShowOnceRunAndCopyAsPlainText)
{
    Form form;
    // Choosing the tab first matters: on another page both widgets would count as not visible
    // anyway, and the two checks below would say nothing about the missing report.
    form.view.setSelectedTab(SettingsTab::permissions);
    EXPECT_FALSE(form.shows("copyDiagnosticsButton"));
    EXPECT_FALSE(form.shows("diagnosticReport"));

    form.find<QPushButton>("runDiagnosticsButton")->click();
    form.settle();
    // Fatal, because the report is dereferenced on the next line.
    ASSERT_TRUE(form.coordinator.diagnosticReport());
    const QString report = form.coordinator.diagnosticReport()->formattedText();
    EXPECT_TRUE(form.shows("copyDiagnosticsButton"));
    auto* text = form.find<QPlainTextEdit>("diagnosticReport");
    EXPECT_TRUE(form.shows("diagnosticReport"));
    EXPECT_EQ(text->toPlainText(), report);
    EXPECT_EQ(text->height(), 120);

    // The clipboard is shared by the whole process, so it is given other text first; otherwise a
    // report left over from earlier could pass for a fresh copy.
    QGuiApplication::clipboard()->setText("something else");
    form.find<QPushButton>("copyDiagnosticsButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);

    // The text itself can be selected and copied too.
    QGuiApplication::clipboard()->clear();
    text->selectAll();
    text->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
}

TEST(SettingsView, EveryControlHasAnAccessibleName)
{
    Form form;
    // Run first so that the report and its copy button are visible on their page and are examined
    // along with the rest.
    form.coordinator.runDiagnostics();
    form.settle();
    for (const SettingsTab tab : allCases<SettingsTab>()) {
        form.view.setSelectedTab(tab);
        for (QWidget* control : form.view.findChildren<QWidget*>()) {
            // Skips what cannot take the focus and what sits on a page that is not current.
            // Widgets of the other pages get their turn when the outer loop selects their tab.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&form.view))
                continue;
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
}

} // namespace

/*
 * Runs the whole simulated application and checks the settings window around the form: how it is
 * made, shown again, restored and closed by keyboard, and how it keeps up with the hiding engine
 * and the permission poll. The fixture prepares a scenario runner, lets two virtual seconds pass,
 * and then makes the window controller from the running system's coordinator. Tests act on the
 * window's widgets and call wait(), which advances virtual time and then handles Qt's pending
 * events, before they read results that arrive later. Two tests ahead of the fixture cover the tab
 * names and the navigation state by themselves.
 */
#include "ui/settings/SettingsWindowController.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/menubar/MenuBarControllerProtocol.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioRunner.h"
#include "support/SimFixture.h"
#include "ui/common/Symbols.h"
#include "ui/settings/HidingStrategyRow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

TEST(SettingsTab, IsNamedByItsRawValueAndNothingElse)
{
    EXPECT_EQ(fromRawValue<SettingsTab>(u"General"), SettingsTab::general);
    EXPECT_EQ(fromRawValue<SettingsTab>(u"Hiding"), SettingsTab::hiding);
    EXPECT_EQ(fromRawValue<SettingsTab>(u"Permissions"), SettingsTab::permissions);
    // The match is exact: "hiding" differs from "Hiding" in one letter's case and still names no
    // tab, as does the empty string.
    for (const char16_t* other : { u"hiding", u"Advanced", u"" })
        EXPECT_EQ(fromRawValue<SettingsTab>(other), std::nullopt);
}

TEST(SettingsNavigationState, StartsOnGeneralAndTellsOnlyRealChanges)
{
    SettingsNavigationState nav;
    EXPECT_EQ(nav.selectedTab(), SettingsTab::general);
    QSignalSpy changed(&nav, &SettingsNavigationState::selectedTabChanged);
    // Setting the tab that is already selected must emit nothing, so the count moves from 0 to 1
    // at the first real change.
    nav.setSelectedTab(SettingsTab::general);
    EXPECT_EQ(changed.count(), 0);
    nav.setSelectedTab(SettingsTab::hiding);
    EXPECT_EQ(changed.count(), 1);
}

// The whole of Tuckbay on the standard simulated desktop, on virtual time, with the settings window the
// application delegate makes.
class SettingsWindowControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Comes before any widget is made, so that symbols are looked up in the icon theme from
        // the start.
        Symbols::useIconTheme();
        sim::ScenarioReader::Result read = sim::ScenarioReader::read(sim::standardScenario);
        // Fatal, because the scenario is dereferenced next. GoogleTest skips the test body when
        // SetUp fails this way, so no test runs on a half-built fixture.
        ASSERT_TRUE(read.scenario) << read.error.toStdString();
        runner
            = std::make_unique<sim::ScenarioRunner>(*read.scenario, dataDir.path(), &SimulatedTuckbay::start);
        ASSERT_TRUE(runner->prepare()) << runner->error().toStdString();
        // Gives the application two virtual seconds to start before the window controller is made
        // on top of it.
        wait(2);
        settings = std::make_unique<SettingsWindowController>(system().coordinator());
    }

    // Runs what the clock and the main loop have due, as the event loop would.
    void wait(double seconds)
    {
        runner->runStep(sim::step::Wait { seconds });
        QCoreApplication::processEvents();
    }

    // The cast holds because the runner was given SimulatedTuckbay::start as the function that
    // starts the application. It needs a runner whose prepare() has succeeded.
    TuckbaySystem& system() { return static_cast<SimulatedTuckbay*>(runner->tuckbay())->system(); }

    // Searches below the window, which is null until the first show(), so a test must show the
    // window before it looks for a widget.
    template <typename T> T* find(const QString& name) const
    {
        T* child = settings->window()->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    // The page on screen, as the picker and the pages both show it.
    QString page() const
    {
        const int picked = find<QTabBar>("tabPicker")->currentIndex();
        const int shown = find<QStackedWidget>("pages")->currentIndex();
        // The indices can be compared because tabs and pages stand in the same order. A mismatch
        // is reported here, and the caller then gets the picker's title.
        EXPECT_EQ(picked, shown);
        return find<QTabBar>("tabPicker")->tabText(picked);
    }

    // Members are destroyed in reverse order: the window controller first, then the runner with
    // the system whose coordinator it uses, and the data directory last.
    QTemporaryDir dataDir;
    std::unique_ptr<sim::ScenarioRunner> runner;
    std::unique_ptr<SettingsWindowController> settings;
};

TEST_F(SettingsWindowControllerTest, TheWindowIsMadeOnceAndComesBackOnThePageItShowedLast)
{
    EXPECT_EQ(settings->window(), nullptr);
    settings->show();
    QWidget* window = settings->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tuckbay Settings");
    EXPECT_EQ(window->size(), QSize(580, 500));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(page(), "General");

    // The user picks Permissions, closes the window and opens it again from the shelf.
    find<QTabBar>("tabPicker")->setCurrentIndex(3);
    // The choice must also reach the navigation state, which page() does not look at.
    EXPECT_EQ(settings->nav().selectedTab(), SettingsTab::permissions);
    window->close();
    EXPECT_FALSE(window->isVisible());
    settings->show();
    // The same pointer as before: closing hides the window and keeps it, so the widgets in it
    // survive as well.
    EXPECT_EQ(settings->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(page(), "Permissions");

    settings->show(SettingsTab::hiding);
    EXPECT_EQ(page(), "Hiding");
    // General is also the tab a new navigation state starts on, so this shows that asking for it
    // by name is not taken for naming no tab.
    settings->show(SettingsTab::general);
    EXPECT_EQ(page(), "General");
}

// Also without a window manager, whose title bar would hold the close button.
TEST_F(SettingsWindowControllerTest, CommandWAndEscapeCloseTheWindowButEscapeInAPopUpOnlyThePopUp)
{
    for (const QKeyCombination keys : { QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W }) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        settings->show();
        wait(0); // the window becomes the active one
        QTest::keyClick(settings->window(), keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(settings->window()->isVisible());
    }

    settings->show();
    auto* picker = find<QComboBox>("newItemDestinationPicker");
    picker->showPopup();
    QWidget* popUp = QApplication::activePopupWidget();
    ASSERT_NE(popUp, nullptr);
    // The key goes to the pop-up's focus widget if there is one, and otherwise to the pop-up
    // itself, since the list inside may be what handles Escape.
    QTest::keyClick(popUp->focusWidget() ? popUp->focusWidget() : popUp, Qt::Key_Escape);
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_TRUE(settings->window()->isVisible());
}

// "Settings…" finds the window wherever the user left it, in the Dock too.
TEST_F(SettingsWindowControllerTest, ShowBringsAMinimisedWindowBack)
{
    settings->show();
    settings->window()->showMinimized();
    ASSERT_TRUE(settings->window()->isMinimized());
    // One call has two things to do here: restore the window and change the page.
    settings->show(SettingsTab::hiding);
    EXPECT_FALSE(settings->window()->isMinimized());
    EXPECT_TRUE(settings->window()->isVisible());
    EXPECT_EQ(page(), "Hiding");
}

TEST_F(SettingsWindowControllerTest, TheEngineStatusFollowsTheStrategyChosenInTheWindow)
{
    settings->show(SettingsTab::hiding);
    // Held by reference, so each later statusSummary() describes the engine as it is at that
    // moment.
    const HidingStatus& engine = system().menuBarController().hidingStatus();
    QLabel* status = find<QLabel>("engineStatus");
    EXPECT_EQ(status->text(), "Engine Status: " + engine.statusSummary());

    find<HidingStrategyRow>("strategy:catalogOnly")->click();
    wait(2);
    EXPECT_EQ(status->text(), "Engine Status: Catalog Only (hiding disabled)");

    find<HidingStrategyRow>("strategy:spacerBarrier")->click();
    wait(2);
    // Just the beginning is fixed, because the rest of the summary may vary; the next check
    // compares the label with the whole of it.
    EXPECT_TRUE(engine.statusSummary().startsWith("Spacer barrier"));
    EXPECT_EQ(status->text(), "Engine Status: " + engine.statusSummary());
}

TEST_F(SettingsWindowControllerTest, APermissionRevokedWhileTheWindowIsOpenShowsOnItsCardByThePoll)
{
    settings->show(SettingsTab::permissions);
    QLabel* badge = find<QLabel>("accessibilityCardBadge");
    ASSERT_EQ(badge->text(), "Granted");
    // Changes the platform and tells nobody: no refresh() follows, so the card can only catch up
    // through the poll that falls within the 3.5 virtual seconds.
    runner->platform().permissions().setGranted(sim::PermissionKind::accessibility, false);
    wait(3.5);
    EXPECT_EQ(badge->text(), "Required");
    EXPECT_EQ(find<QPushButton>("accessibilityCardButton")->text(), "Grant Access…");
}

} // namespace

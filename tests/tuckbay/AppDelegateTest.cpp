/*
 * Checks what a launch of Tuckbay shows and saves, and what reopening it, finishing the onboarding
 * and quitting do. Each test calls launch(), which turns a layout into a scenario, prepares a
 * runner for it and starts an AppDelegate on the runner's platform and tasks. From then on the
 * test acts through runner steps, the coordinator's signals or the delegate itself. The data
 * folder and user defaults last as long as the test, so they carry over from one launch to the
 * next within it.
 */
#include "tuckbay/AppDelegate.h"

#include "app/AppCoordinator.h"
#include "core/storage/ShelfStore.h"
#include "core/updates/UpdateChecker.h"
#include "e2e/E2EFixture.h"
#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "ui/common/Symbols.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/shelf/ShelfPanelController.h"

#include <QMenu>
#include <QSettings>
#include <QSignalSpy>

using namespace tuckbay;

namespace {

const QString finishAfterRelaunch = QString::fromLatin1(AppCoordinator::finishOnboardingAfterRelaunchKey);

// Tuckbay launched as the application launches it, on the simulated desktop and virtual time, with its
// layout and user defaults in a fresh folder.
class AppDelegateTest : public testing::Test {
protected:
    void launch(const QJsonValue& layoutFile = QJsonValue::Null, bool relaunched = false)
    {
        ui::Symbols::useIconTheme();
        QJsonObject scenario = e2e::desktop();
        scenario.insert("layoutFile", layoutFile);
        sim::ScenarioReader::Result read = sim::ScenarioReader::read(QJsonDocument(scenario).toJson());
        ASSERT_TRUE(read.scenario) << read.error.toStdString();
        // The runner is prepared before the delegate is made, because the delegate takes its
        // ports, tasks and layout path from it.
        runner = std::make_unique<sim::ScenarioRunner>(*read.scenario, dataDir.path());
        ASSERT_TRUE(runner->prepare()) << runner->error().toStdString();
        // Set before the delegate exists, as the launch reads this key and removes it.
        if (relaunched)
            userDefaults.setValue(finishAfterRelaunch, true);
        delegate = std::make_unique<AppDelegate>(runner->platform().ports(), runner->tasks(), http, alerts,
            userDefaults,
            TuckbaySystem::Settings { runner->layoutFilePath(), UpdateChecker::defaultFeedURL() });
        delegate->applicationDidFinishLaunching();
        wait(0);
    }

    void wait(double seconds) { runner->runStep(sim::step::Wait { seconds }); }
    AppCoordinator& coordinator() { return delegate->system().coordinator(); }
    // The controller may not exist, may have no window yet, or may have a hidden one; all three
    // count as not shown.
    bool onboardingShown() const
    {
        return delegate->onboardingController() && delegate->onboardingController()->window()
            && delegate->onboardingController()->window()->isVisible();
    }
    // Reads the file and not the store, so it shows what has really been written. A missing key
    // gives an empty object, whose flags read as false.
    QJsonObject savedSettings() const
    {
        QFile file(runner->layoutFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll())["settings"].toObject();
    }

    // Declared so that the delegate is destroyed first, then the runner whose platform and tasks
    // it uses, and last the alerts, network, defaults and folder.
    QTemporaryDir dataDir;
    QSettings userDefaults { dataDir.filePath("settings.ini"), QSettings::IniFormat };
    OfflineHttpClient http;
    UnattendedAlertPresenter alerts;
    std::unique_ptr<sim::ScenarioRunner> runner;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(AppDelegateTest, TheOnboardingDecision)
{
    // `completed` is what the saved layout says and `relaunched` whether the user defaults hold
    // the key; the last two are the outcome. Onboarding shows only when both are false, and the
    // shelf opens by itself only after a relaunch.
    const struct {
        const char* what;
        bool completed;
        bool relaunched;
        bool onboarding;
        bool shelfOpensSoon;
    } cases[] = {
        { "a first launch", false, false, true, false },
        { "onboarding done", true, false, false, false },
        { "a relaunch during onboarding", false, true, false, true },
        { "a relaunch after onboarding", true, true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The defaults outlive each round, so a key left from one case would turn the next into a
        // relaunch.
        userDefaults.clear();
        launch(e2e::layout(QJsonObject { { "hasCompletedOnboarding", c.completed } }), c.relaunched);
        EXPECT_NE(delegate->shelfPanelController(), nullptr) << "the status item is there";
        EXPECT_EQ(onboardingShown(), c.onboarding);
        EXPECT_FALSE(userDefaults.contains(finishAfterRelaunch));
        // A relaunch counts as finishing: in the third case the layout says false, yet the store
        // and the file must both say true.
        EXPECT_EQ(delegate->system().store().settings().hasCompletedOnboarding, c.completed || c.relaunched);
        EXPECT_EQ(savedSettings()["hasCompletedOnboarding"].toBool(), c.completed || c.relaunched);
        // The shelf opens after a delay: still closed at 0.3 seconds, open by 0.4 where it is due.
        wait(0.3);
        EXPECT_FALSE(coordinator().isShelfOpen());
        wait(0.1);
        EXPECT_EQ(coordinator().isShelfOpen(), c.shelfOpensSoon);
        // The delegate goes before the runner it works on. Left to the next launch(), the old
        // runner would be replaced while the old delegate still used it.
        delegate.reset();
        runner.reset();
    }
}

TEST_F(AppDelegateTest, ALaunchOfTheRunningApplicationOpensTheShelf)
{
    // With onboarding done and no relaunch the shelf stays closed by itself, so the reopening is
    // what opens it.
    launch(e2e::layout(QJsonObject { { "hasCompletedOnboarding", true } }));
    EXPECT_TRUE(delegate->applicationShouldHandleReopen());
    EXPECT_TRUE(coordinator().isShelfOpen());
}

TEST_F(AppDelegateTest, OnboardingAskedAgainIsTheSameWalkthroughAndFinishingItOpensTheShelf)
{
    launch();
    ui::OnboardingWindowController* onboarding = delegate->onboardingController();
    ASSERT_NE(onboarding, nullptr);
    emit coordinator().showOnboardingRequested();
    // The same pointer shows that no second walkthrough was made beside the first.
    EXPECT_EQ(delegate->onboardingController(), onboarding);
    // Emitted directly, in place of clicking through the pages.
    emit onboarding->completed();
    EXPECT_TRUE(coordinator().isShelfOpen());
}

// Quit stops the coordinator from the menu, and termination stops it again: the second finds nothing to undo.
TEST_F(AppDelegateTest, QuitFromTheMenuThenTerminationStopsOnceHarmlessly)
{
    launch(e2e::layout(QJsonObject { { "hasCompletedOnboarding", true } }));
    wait(2);
    QSignalSpy quit(delegate.get(), &AppDelegate::quitRequested);
    QSignalSpy relaunch(delegate.get(), &AppDelegate::relaunchRequested);
    runner->runStep(sim::step::PressHotkey {});
    // Without this check, the last one would also pass for a hotkey that had never worked.
    ASSERT_TRUE(coordinator().isShelfOpen()) << "the hotkey works before quitting";

    // Closed again, so that only the second key press could leave the shelf open at the end.
    delegate->shelfPanelController()->closeShelf();
    const QRectF trigger = *delegate->shelfPanelController()->triggerFrame();
    runner->runStep(sim::step::Click { trigger.center(), MouseButton::right, false });
    QMenu* menu = delegate->shelfPanelController()->contextMenu();
    ASSERT_NE(menu, nullptr);
    // Quit is taken by its place as the menu's last entry, so an entry added below it would be
    // triggered instead.
    menu->actions().last()->trigger();
    EXPECT_EQ(quit.count(), 1);
    delegate->applicationWillTerminate();
    EXPECT_EQ(relaunch.count(), 0);

    runner->runStep(sim::step::PressHotkey {});
    EXPECT_FALSE(coordinator().isShelfOpen()) << "the hotkey is gone";
}

} // namespace

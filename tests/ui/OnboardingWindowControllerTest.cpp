/*
 * Runs the walkthrough over the whole system on a simulated desktop, finds its widgets by object
 * name, and checks the window, the stored settings, the permissions and the signals. show() makes
 * the window, and closing or finishing ends it, after which window() is null. Finishing emits
 * completed, closing only marks onboarding as done, and a relaunch has a signal of its own.
 * Permissions are polled on the virtual clock, so that polling moves on only when a test advances
 * it.
 */
#include "ui/onboarding/OnboardingWindowController.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"
#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "support/SimFixture.h"
#include "ui/common/Symbols.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/StepDots.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVariantAnimation>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

const QJsonObject nothingGranted { { "accessibility", false }, { "screenRecording", false } };

// Works on its own copy, so the shared constant stays as it is. A key in both objects takes the
// value from the changes.
QJsonObject withPermissions(QJsonObject permissions, const QJsonObject& changes)
{
    for (auto change = changes.begin(); change != changes.end(); ++change)
        permissions.insert(change.key(), change.value());
    return permissions;
}

// The whole system on the simulated desktop, on virtual time, with the walkthrough's controller over it and
// user defaults in a file of the test's own.
struct Onboarding {
    // The comma operator runs useIconTheme() before the scenario and the first member are built;
    // the constructor's body would be too late for that.
    explicit Onboarding(const QJsonObject& permissions = nothingGranted)
        : sim((Symbols::useIconTheme(), scenarioWith({ { "permissions", permissions } })))
    {
    }

    // Call this only while the walkthrough is open. A failed EXPECT is recorded but does not stop
    // the dereference that follows, so after a close the tests ask controller.window() instead.
    OnboardingView& view() const
    {
        EXPECT_NE(controller.window(), nullptr);
        return *controller.window();
    }

    // Both the type and the object name have to match. A miss is recorded with the name, and the
    // caller gets null.
    template <typename T> T* find(const QString& name) const
    {
        T* child = view().findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    // Asks whether the widget shows within the window, and counts a missing one as not shown.
    bool shows(const QString& name) const
    {
        const QWidget* widget = view().findChild<QWidget*>(name);
        return widget && widget->isVisibleTo(&view());
    }

    QString text(const QString& name) const { return find<QLabel>(name)->text(); }
    void click(const QString& name) const { find<QPushButton>(name)->click(); }

    // The dots where the spring brings them.
    StepDots& dots() const
    {
        // Jumping to the end of the animation gives the final widths at once, with no real time
        // spent.
        auto* spring = find<QVariantAnimation>("dotsSpring");
        spring->setCurrentTime(spring->totalDuration());
        return *find<StepDots>("stepDots");
    }

    // Reads through this process's own settings object, which also knows values not yet written to
    // disk. An invalid result means the key is not there.
    QVariant relaunchFlag() const { return defaults.value(AppCoordinator::finishOnboardingAfterRelaunchKey); }

    // As the next instance of Tuckbay finds it, which may start before this one has ended.
    bool relaunchFlagOnDisk() const
    {
        // Reads the raw file because the settings object would answer from memory and hide a
        // missing sync(). A file that cannot be opened counts as no flag.
        QFile file(defaultsPath);
        return file.open(QIODevice::ReadOnly)
            && file.readAll().contains(
                QByteArray(AppCoordinator::finishOnboardingAfterRelaunchKey) + "=true");
    }

    bool hasCompletedOnboarding() const { return system.store().settings().hasCompletedOnboarding; }
    PermissionManager& permissions() const { return system.permissions(); }

    // The order of members matters: the system is built from those above it and the controller
    // from the system. They are destroyed in reverse, so the controller goes before what it works
    // on.
    SimFixture sim;
    QTemporaryDir dir;
    const QString defaultsPath = dir.filePath("defaults.ini");
    OfflineHttpClient network;
    UnattendedAlertPresenter alerts;
    mutable QSettings defaults { defaultsPath, QSettings::IniFormat };
    mutable TuckbaySystem system { sim.platform.ports(), sim.tasks, network, alerts, defaults,
        { dir.filePath("shelves.json"), QUrl("https://updates.example.com") } };
    OnboardingWindowController controller { system.coordinator(), sim.clock };
};

TEST(Onboarding, ShowOpensTheRequestedStepHeldToTheSteps)
{
    // Requests outside the steps 0 to 2 are moved to the nearest one: -1 opens step 0 and 5 opens
    // step 2.
    const struct {
        int requested;
        int step;
        const char* title;
        const char* counter;
        const char* primary;
    } cases[] = {
        { -1, 0, "Welcome to Tuckbay", "1 of 3", "Get Started →" },
        { 0, 0, "Welcome to Tuckbay", "1 of 3", "Get Started →" },
        { 1, 1, "Open at Login", "2 of 3", "Continue →" },
        { 5, 2, "Menu Bar Permissions", "3 of 3", "Start Using Tuckbay" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Each row needs a new system, since show() on an open walkthrough would not change its
        // step.
        Onboarding onboarding;
        onboarding.controller.show(c.requested);
        EXPECT_EQ(onboarding.view().step(), c.step);
        EXPECT_EQ(onboarding.view().windowTitle(), "Welcome to Tuckbay");
        EXPECT_EQ(onboarding.view().size(), QSize(520, 470));
        EXPECT_EQ(onboarding.text("stepTitle"), c.title);
        EXPECT_EQ(onboarding.text("stepCounter"), c.counter);
        EXPECT_EQ(onboarding.find<QPushButton>("primaryButton")->text(), c.primary);
        EXPECT_EQ(onboarding.shows("backButton"), c.step > 0);
        // The current step's dot is 18 wide and the others 7, so step 1 gives 7, 18, 7.
        for (int dot = 0; dot < OnboardingView::stepCount; ++dot)
            EXPECT_EQ(onboarding.dots().dotWidth(dot), dot == c.step ? 18 : 7) << dot;
    }
}

TEST(Onboarding, PrimaryAndBackMoveOneStepAndTheCounterAndDotsFollow)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    const QColor accent = onboarding.view().palette().color(QPalette::Highlight);
    QColor faint = onboarding.view().palette().color(QPalette::WindowText);
    // The alpha is multiplied and not set, so a text colour that is already translucent gets
    // fainter still; an opaque one ends at 0.18.
    faint.setAlphaF(faint.alphaF() * 0.18f);

    onboarding.click("primaryButton");
    EXPECT_EQ(onboarding.view().step(), 1);
    EXPECT_TRUE(onboarding.shows("loginStep"));
    EXPECT_EQ(onboarding.text("stepCounter"), "2 of 3");
    EXPECT_EQ(onboarding.dots().dotWidth(0), 7);
    EXPECT_EQ(onboarding.dots().dotColor(0), faint);
    EXPECT_EQ(onboarding.dots().dotWidth(1), 18);
    EXPECT_EQ(onboarding.dots().dotColor(1), accent);

    onboarding.click("primaryButton");
    EXPECT_EQ(onboarding.view().step(), 2);
    EXPECT_TRUE(onboarding.shows("permissionsStep"));

    onboarding.click("backButton");
    onboarding.click("backButton");
    EXPECT_EQ(onboarding.view().step(), 0);
    EXPECT_TRUE(onboarding.shows("welcomeStep"));
    EXPECT_EQ(onboarding.text("stepCounter"), "1 of 3");
    EXPECT_EQ(onboarding.dots().dotWidth(0), 18);
    EXPECT_EQ(onboarding.dots().dotColor(0), accent);
    EXPECT_EQ(onboarding.dots().dotWidth(1), 7);

    // Invisible and inert on the first step, while it keeps its place.
    auto* back = onboarding.find<QPushButton>("backButton");
    EXPECT_FALSE(back->isEnabled());
    // click() on a disabled button does nothing, so the step cannot fall below 0.
    back->click();
    EXPECT_EQ(onboarding.view().step(), 0);
}

// The dots spring: past their new width and back, ending exactly on it.
TEST(Onboarding, TheDotsSpringIntoTheirNewWidths)
{
    // The dots are used without a window here, starting on the first of three.
    StepDots dots(3, 0);
    dots.setStep(1);
    auto* spring = dots.findChild<QVariantAnimation*>("dotsSpring");
    double widest = 0;
    // The time is set by hand every 10 ms, so the result does not depend on how fast the test
    // runs. The widest value shows the overshoot, which has to stay between 18 and 18.5.
    for (int time = 0; time <= spring->totalDuration(); time += 10) {
        spring->setCurrentTime(time);
        widest = std::max(widest, dots.dotWidth(1));
    }
    EXPECT_GT(widest, 18);
    EXPECT_LT(widest, 18.5);
    EXPECT_EQ(dots.dotWidth(1), 18);
    EXPECT_EQ(dots.dotWidth(0), 7);
}

TEST(Onboarding, ReturnTriggersThePrimaryButtonOnEveryStepWhereverTheKeyboardIs)
{
    Onboarding onboarding;
    QSignalSpy completed(&onboarding.controller, &OnboardingWindowController::completed);
    onboarding.controller.show(0);
    // The three presses go to the window, the switch and the Back button in turn. The last one is
    // the keypad's Enter, and it must finish the walkthrough even though Back is the widget that
    // gets it.
    QTest::keyClick(&onboarding.view(), Qt::Key_Return);
    EXPECT_EQ(onboarding.view().step(), 1);
    QTest::keyClick(onboarding.find<QCheckBox>("openAtLoginSwitch"), Qt::Key_Return);
    EXPECT_EQ(onboarding.view().step(), 2);
    QTest::keyClick(onboarding.find<QPushButton>("backButton"), Qt::Key_Enter);
    EXPECT_EQ(completed.count(), 1);
}

TEST(Onboarding, TheLoginSwitchStartsOnForAFirstRunElseShowsTheLoginItem)
{
    // On a first run the switch is on although no login item is registered. Later it shows what
    // the system has, and an item still waiting for approval counts as off.
    const struct {
        bool completedBefore;
        const char* loginItem;
        bool on;
        const char* status;
    } cases[] = {
        { false, "notRegistered", true, "Enabled · Launches quietly in your menu bar" },
        { true, "notRegistered", false, "Off · Open Tuckbay manually from Applications" },
        { true, "requiresApproval", false, "Off · Open Tuckbay manually from Applications" },
        { true, "enabled", true, "Enabled · Launches quietly in your menu bar" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completedBefore << " " << c.loginItem);
        Onboarding onboarding(withPermissions(nothingGranted, { { "loginItem", c.loginItem } }));
        // Has to come before show(), because the switch takes its first state from this setting.
        onboarding.system.store().updateSettings(
            [&](AppSettings& settings) { settings.hasCompletedOnboarding = c.completedBefore; });
        onboarding.controller.show(1);
        EXPECT_EQ(onboarding.find<QCheckBox>("openAtLoginSwitch")->isChecked(), c.on);
        EXPECT_EQ(onboarding.text("loginStatus"), c.status);
    }
}

// The switch alone changes nothing; Continue applies it, and the setting keeps the choice even when the
// system refuses.
TEST(Onboarding, ContinueOnTheLoginStepAppliesTheSwitch)
{
    const struct {
        const char* loginItem;
        bool registerFails;
        bool on;
        bool enabledAfter;
    } cases[] = {
        { "enabled", false, false, false },
        { "notRegistered", false, true, true },
        { "notRegistered", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loginItem << " fails " << c.registerFails << " on " << c.on);
        Onboarding onboarding(withPermissions(
            nothingGranted, { { "loginItem", c.loginItem }, { "loginItemRegisterFails", c.registerFails } }));
        onboarding.controller.show(1);
        const bool enabledBefore = onboarding.permissions().isLaunchAtLoginEnabled();
        auto* toggle = onboarding.find<QCheckBox>("openAtLoginSwitch");
        // The first call puts the switch in the opposite state, so the second is always a real
        // change; setting a box to the state it already has sends no signal. For the first row
        // this means on, then off.
        toggle->setChecked(!c.on);
        toggle->setChecked(c.on);
        EXPECT_EQ(onboarding.text("loginStatus"),
            c.on ? "Enabled · Launches quietly in your menu bar"
                 : "Off · Open Tuckbay manually from Applications");
        // Still the state from before the switch was touched, as Continue has not been pressed.
        EXPECT_EQ(onboarding.permissions().isLaunchAtLoginEnabled(), enabledBefore);

        onboarding.click("primaryButton");
        EXPECT_EQ(onboarding.permissions().isLaunchAtLoginEnabled(), c.enabledAfter);
        // In the last row the system refuses: the login item stays off, the setting says on, and
        // the walkthrough moves on to step 2 regardless.
        EXPECT_EQ(onboarding.system.store().settings().launchAtLogin, c.on);
        EXPECT_EQ(onboarding.view().step(), 2);
    }
}

// Permissions change in the system's settings; the last step reads them every second, the others not.
TEST(Onboarding, ThePermissionTilesFollowThePermissionsOnTheLastStep)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    // Changes the simulated system only. The permission manager learns of it at its next reading,
    // and two seconds on each of the first two steps bring none.
    onboarding.sim.platform.permissions().setGranted(PermissionKind::accessibility, true);
    onboarding.sim.clock.advance(2s);
    onboarding.click("primaryButton");
    onboarding.sim.clock.advance(2s);
    EXPECT_FALSE(onboarding.permissions().isAccessibilityGranted());

    // Closed first, because show() on the open window would leave it on step 1.
    onboarding.view().close();
    onboarding.controller.show(2);
    // The permission has been granted for a while, yet the tile still says "Required": opening the
    // step does not read the permissions, the first tick a second later does.
    EXPECT_EQ(onboarding.text("accessibilityTileBadge"), "Required");
    EXPECT_TRUE(onboarding.shows("grantAccessibilityButton"));
    EXPECT_EQ(onboarding.text("screenRecordingTileBadge"), "Optional");
    EXPECT_TRUE(onboarding.shows("enableLiveIconsButton"));

    onboarding.sim.clock.advance(1s);
    EXPECT_EQ(onboarding.text("accessibilityTileBadge"), "Granted ✓");
    EXPECT_FALSE(onboarding.shows("grantAccessibilityButton"));

    // One permission is taken away and the other given before the same tick, so the tiles must
    // follow changes in both directions.
    onboarding.sim.platform.permissions().setGranted(PermissionKind::accessibility, false);
    onboarding.sim.platform.permissions().setGranted(PermissionKind::screenRecording, true);
    onboarding.sim.clock.advance(1s);
    EXPECT_EQ(onboarding.text("accessibilityTileBadge"), "Required");
    EXPECT_TRUE(onboarding.shows("grantAccessibilityButton"));
    EXPECT_EQ(onboarding.text("screenRecordingTileBadge"), "Granted ✓");
    EXPECT_FALSE(onboarding.shows("enableLiveIconsButton"));
}

TEST(Onboarding, GrantAccessibilityAsksTheSystem)
{
    // With grantOnPrompt the simulated system grants the permission as soon as it is asked.
    Onboarding onboarding(withPermissions(nothingGranted, { { "grantOnPrompt", true } }));
    onboarding.controller.show(2);
    onboarding.click("grantAccessibilityButton");
    EXPECT_EQ(onboarding.sim.eventsOfType("permissionPrompt").size(), 1);
    // The clock was not advanced, so the click itself has to bring the tile up to date.
    EXPECT_EQ(onboarding.text("accessibilityTileBadge"), "Granted ✓");
    EXPECT_FALSE(onboarding.shows("grantAccessibilityButton"));
}

// Asking for Screen Recording may make the system restart Tuckbay, so it counts as done at once and the
// relaunch flag is written through; the relaunch row stays until the permission is there.
TEST(Onboarding, EnableLiveIconsMarksOnboardingDoneAndOffersTheRelaunchUntilGranted)
{
    Onboarding onboarding;
    onboarding.controller.show(2);
    EXPECT_FALSE(onboarding.shows("relaunchRow"));

    // The simulated system does not grant on a prompt here, so the permission stays off and the
    // relaunch row has a reason to appear.
    onboarding.click("enableLiveIconsButton");
    EXPECT_TRUE(onboarding.view().requestedScreenRecording());
    EXPECT_TRUE(onboarding.hasCompletedOnboarding());
    // The test calls no sync() of its own, so the click must have written the flag to disk.
    EXPECT_TRUE(onboarding.relaunchFlagOnDisk());
    EXPECT_EQ(onboarding.sim.eventsOfType("permissionPrompt").size(), 1);
    EXPECT_TRUE(onboarding.shows("relaunchRow"));
    EXPECT_EQ(onboarding.find<QPushButton>("relaunchButton")->accessibleName(), "Relaunch & Finish");

    // A reading that finds the permission still missing must keep the row; only the one after the
    // grant removes it.
    onboarding.sim.clock.advance(1s);
    EXPECT_TRUE(onboarding.shows("relaunchRow"));
    onboarding.sim.platform.permissions().setGranted(PermissionKind::screenRecording, true);
    onboarding.sim.clock.advance(1s);
    EXPECT_FALSE(onboarding.shows("relaunchRow"));
    EXPECT_EQ(onboarding.text("screenRecordingTileBadge"), "Granted ✓");
}

TEST(Onboarding, RelaunchAndFinishSavesTheFlagAndAsksForTheRelaunch)
{
    Onboarding onboarding;
    QSignalSpy relaunch(&onboarding.controller, &OnboardingWindowController::relaunchRequested);
    QSignalSpy completed(&onboarding.controller, &OnboardingWindowController::completed);
    onboarding.controller.show(2);
    onboarding.click("enableLiveIconsButton");
    // The click before has already written the flag. Removing it, on disk too, makes sure that the
    // flag found below comes from the relaunch button.
    onboarding.defaults.remove(AppCoordinator::finishOnboardingAfterRelaunchKey);
    onboarding.defaults.sync();

    onboarding.click("relaunchButton");
    EXPECT_EQ(relaunch.count(), 1);
    EXPECT_TRUE(onboarding.relaunchFlagOnDisk());
    EXPECT_TRUE(onboarding.hasCompletedOnboarding());
    // A relaunch does not count as completing, so a listener gets one signal or the other.
    EXPECT_EQ(completed.count(), 0);
}

TEST(Onboarding, FinishingRemovesTheFlagMarksOnboardingDoneClosesAndCompletes)
{
    Onboarding onboarding;
    QSignalSpy completed(&onboarding.controller, &OnboardingWindowController::completed);
    onboarding.controller.show(2);
    onboarding.click("enableLiveIconsButton");
    // Enabling live icons has already marked onboarding as done. Taking that back lets the check
    // below show that finishing sets it by itself, while the flag from that click remains to be
    // removed.
    onboarding.system.store().updateSettings(
        [](AppSettings& settings) { settings.hasCompletedOnboarding = false; });

    onboarding.click("primaryButton");
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(onboarding.relaunchFlag().isValid());
    EXPECT_TRUE(onboarding.hasCompletedOnboarding());
    EXPECT_EQ(onboarding.controller.window(), nullptr);
}

// Closing is not finishing: onboarding counts as done, the login item and the flag stay as they were, and
// the next show() starts a new walkthrough.
TEST(Onboarding, ClosingTheWindowMarksOnboardingDoneWithoutCompleting)
{
    Onboarding onboarding(withPermissions(nothingGranted, { { "loginItem", "enabled" } }));
    QSignalSpy completed(&onboarding.controller, &OnboardingWindowController::completed);
    // Written ahead so that the test can see closing leave it alone, where finishing would remove
    // it.
    onboarding.defaults.setValue(AppCoordinator::finishOnboardingAfterRelaunchKey, true);
    onboarding.defaults.sync();
    onboarding.controller.show(1);
    // The login item is enabled and the switch now says off. Since Continue is not pressed, the
    // choice must be dropped when the window closes.
    onboarding.find<QCheckBox>("openAtLoginSwitch")->setChecked(false);

    onboarding.view().close();
    EXPECT_EQ(onboarding.controller.window(), nullptr);
    EXPECT_TRUE(onboarding.hasCompletedOnboarding());
    EXPECT_EQ(completed.count(), 0);
    EXPECT_TRUE(onboarding.permissions().isLaunchAtLoginEnabled());
    EXPECT_TRUE(onboarding.relaunchFlagOnDisk());

    onboarding.controller.show(1);
    // The new walkthrough shows the login item, which is still on, and not the off left in the
    // closed window.
    EXPECT_TRUE(onboarding.find<QCheckBox>("openAtLoginSwitch")->isChecked());
}

// The walkthrough has no title bar to close it by: the keys close it as its close button would.
TEST(Onboarding, CommandWAndEscapeCloseTheWalkthroughAsClosingItDoes)
{
    for (const QKeyCombination keys : { QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W }) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        Onboarding onboarding;
        QSignalSpy completed(&onboarding.controller, &OnboardingWindowController::completed);
        onboarding.controller.show(1);
        QCoreApplication::processEvents(); // the window becomes the active one
        // The keys go to a widget inside the window, so closing has to work from wherever the
        // keyboard is.
        QTest::keyClick(
            onboarding.find<QCheckBox>("openAtLoginSwitch"), keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(onboarding.controller.window(), nullptr);
        EXPECT_TRUE(onboarding.hasCompletedOnboarding());
        EXPECT_EQ(completed.count(), 0);
    }
}

// Quitting, a relaunch included, ends the controller with the walkthrough still open: the window goes
// with it, and as nobody closed it, it opens again on the next start.
TEST(Onboarding, TheWalkthroughOpenAtTheEndGoesWithItsController)
{
    Onboarding onboarding;
    // A second controller on the same system, held by pointer so that the test can end it while
    // the system lives on. The fixture's own controller never shows a window here.
    auto controller
        = std::make_unique<OnboardingWindowController>(onboarding.system.coordinator(), onboarding.sim.clock);
    controller->show(2);
    // A QPointer turns null when its object is destroyed; a plain pointer would keep the old
    // address and prove nothing.
    const QPointer<OnboardingView> window = controller->window();
    controller.reset();
    EXPECT_EQ(window, nullptr);
    // Here the end differs from a close, which would have marked onboarding as done.
    EXPECT_FALSE(onboarding.hasCompletedOnboarding());
}

// A Qt message handler is a plain function and cannot capture anything, so what it collects has to
// live outside the test. It is cleared before use.
QStringList warnings;

// Keeps warnings alone and drops every other kind of message while it is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings.append(message);
}

// The window itself says it was closed. A controller filtering the window's events would be handed the
// window while it is being destroyed, as what it no longer is. Qt names a filter it skips for living in
// another thread, which shows whether the controller is one.
TEST(Onboarding, TheControllerFiltersNoneOfTheWindowsEvents)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    // The thread is never started; it only has to be a different one for the controller to belong
    // to.
    QThread elsewhere;
    onboarding.controller.moveToThread(&elsewhere);
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    // sendEvent() runs the event filters before it returns, so the handler is needed just around
    // this one call and the earlier one is put back right after.
    QEvent nudge(QEvent::User);
    QCoreApplication::sendEvent(onboarding.controller.window(), &nudge);
    qInstallMessageHandler(before);
    // Only warnings that speak of an event filter count, so an unrelated one does not fail the
    // test.
    EXPECT_TRUE(warnings.filter("event filter").isEmpty()) << warnings.join('\n').toStdString();
}

TEST(Onboarding, ShowWhileOpenOnlyBringsTheWindowToTheFront)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    OnboardingView* window = onboarding.controller.window();
    onboarding.click("primaryButton");

    // Asks for step 2 while step 1 is open: the same window must stay, and on step 1.
    onboarding.controller.show(2);
    EXPECT_EQ(onboarding.controller.window(), window);
    EXPECT_EQ(window->step(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST(Onboarding, ANewPaletteRedrawsEverythingAndKeepsTheWalkthrough)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    onboarding.click("primaryButton");
    // Off is not what a first run starts with, so a page built anew for the palette would give
    // itself away by showing on.
    onboarding.find<QCheckBox>("openAtLoginSwitch")->setChecked(false);

    // A copy of the window's palette with two colours changed, so the rest, such as the highlight,
    // stays as it was.
    QPalette dark = onboarding.view().palette();
    dark.setColor(QPalette::WindowText, QColor(235, 235, 240));
    dark.setColor(QPalette::Window, QColor(40, 40, 44));
    onboarding.view().setPalette(dark);

    EXPECT_EQ(onboarding.view().step(), 1);
    EXPECT_FALSE(onboarding.find<QCheckBox>("openAtLoginSwitch")->isChecked());
    EXPECT_EQ(onboarding.text("loginStatus"), "Off · Open Tuckbay manually from Applications");
    const QColor title = onboarding.find<QLabel>("stepTitle")->palette().color(QPalette::WindowText);
    // rgb() leaves out the alpha, so a title drawn with some transparency still matches.
    EXPECT_EQ(title.rgb(), QColor(235, 235, 240).rgb());
    EXPECT_EQ(onboarding.dots().dotWidth(1), 18);
}

TEST(Onboarding, EveryControlHasAnObjectAndAnAccessibleName)
{
    Onboarding onboarding;
    onboarding.controller.show(0);
    for (int step = 0; step < OnboardingView::stepCount; ++step) {
        // Brings up the relaunch row, so its button is checked along with the others on the last
        // step.
        if (step == 2)
            onboarding.click("enableLiveIconsButton");
        for (const QAbstractButton* control : onboarding.view().findChildren<QAbstractButton*>()) {
            // Controls that are hidden at this point, such as Back on the first step, are passed
            // over.
            if (!control->isVisibleTo(&onboarding.view()))
                continue;
            EXPECT_FALSE(control->objectName().isEmpty()) << control->text().toStdString();
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
        }
        // Not pressed on the last step, where the primary button finishes the walkthrough and
        // closes the window.
        if (step < 2)
            onboarding.click("primaryButton");
    }
}

} // namespace

/*
 * Builds a menu bar controller on simulated platform services and checks the diagnostic report it
 * generates, both its fields and its formatted text. The fixture wires up the controller, and
 * diagnose() drives the asynchronous report to its end so that tests can read it as a plain value.
 * Permissions or screens are set before that call. The last test fills in a report by hand and
 * needs no fixture.
 */
#include "core/async/DetachedTask.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "support/SimFixture.h"

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// Given no screen, it reports neither a main screen nor any in the list, which lets a test reach
// the fallback height.
class FixedScreen final : public Screens {
public:
    explicit FixedScreen(std::optional<Screen> screen)
        : m_screen(screen)
    {
    }
    std::optional<Screen> mainScreen() override { return m_screen; }
    QList<Screen> screens() override { return m_screen ? QList<Screen> { *m_screen } : QList<Screen> {}; }

private:
    std::optional<Screen> m_screen;
};

struct DiagnosticsFixture : SimFixture {
    explicit DiagnosticsFixture(Screens* screens = nullptr)
    {
        PlatformPorts p = platform.ports();
        // Only discovery and icon capture receive the replacement; the dispatcher and the hiding
        // engine keep the simulated platform's screens.
        Screens& chosen = screens ? *screens : p.screens;
        controller = std::make_unique<MacOSMenuBarController>(
            std::make_unique<MenuBarDiscoveryService>(p.accessibility, p.permissions, p.workspace, chosen),
            std::make_unique<IconCaptureService>(p.permissions, p.screenCapture, chosen),
            std::make_unique<InteractionDispatcher>(
                p.accessibility, p.hidEvents, p.workspace, p.screens, p.clock),
            std::make_unique<MenuBarHidingEngine>(p), tasks);
    }

    // If the report does not finish, this records a failure and returns a default report, so the
    // caller can go on without reading an empty optional.
    MenuBarDiagnosticReport diagnose()
    {
        std::optional<MenuBarDiagnosticReport> report;
        startDetached([&]() -> QCoro::Task<> { report = co_await controller->generateDiagnostics(true); });
        tasks.runReadyTasks();
        EXPECT_TRUE(report);
        return report.value_or(MenuBarDiagnosticReport {});
    }

    std::unique_ptr<MacOSMenuBarController> controller;
};

} // namespace

TEST(Diagnostics, ListsEveryItemUnderTheHidingEngineLine)
{
    DiagnosticsFixture fixture;
    fixture.controller->hidingEngine().configureBarrierItem();
    bool applied = false;
    startDetached([&]() -> QCoro::Task<> {
        co_await fixture.controller->applyVisibility({}, {}, MenuBarHidingStrategy::spacerBarrier, {}, {});
        applied = true;
    });
    // Nothing has driven the runner or the clock since the start, so this apply must finish
    // without suspending.
    ASSERT_TRUE(applied);

    const MenuBarDiagnosticReport report = fixture.diagnose();
    EXPECT_EQ(report.osVersion, "Version 27.0 (Build 27A5)");
    EXPECT_EQ(report.menuBarHeight, 24);
    ASSERT_GE(report.lines.size(), 2);
    EXPECT_EQ(report.lines[0], "Hiding Engine: Spacer barrier idle");
    EXPECT_TRUE(report.lines.contains("[Beta] id=com.example.beta::b pid=102 frame=(838,0 30x24)"))
        << qPrintable(report.lines.join('\n'));
    // The first line is the hiding engine's; each further line stands for one item.
    EXPECT_EQ(report.discoveredCount, report.lines.size() - 1);
    const QStringList text = report.formattedText().split('\n');
    EXPECT_EQ(text.mid(0, 6),
        QStringList({ "OS: Version 27.0 (Build 27A5)", "Accessibility: Granted", "Screen Recording: Granted",
            "Menu Bar Height: 24 pt",
            QStringLiteral("Discovered Status Items: %1").arg(report.discoveredCount), "---" }));
}

TEST(Diagnostics, WithoutAccessibilityExplainsWhatToGrant)
{
    DiagnosticsFixture fixture;
    fixture.platform.permissions().setGranted(PermissionKind::accessibility, false);
    const MenuBarDiagnosticReport report = fixture.diagnose();
    EXPECT_EQ(report.discoveredCount, 0);
    // The explanation takes the place of the items after the engine line and is not counted as
    // one.
    ASSERT_EQ(report.lines.size(), 2);
    EXPECT_TRUE(report.lines[1].startsWith("Accessibility permission is not granted yet."));
    EXPECT_EQ(report.formattedText().split('\n')[1], "Accessibility: Not Granted");
}

TEST(Diagnostics, MenuBarHeightComesFromTheMainScreen)
{
    // The first height is what the second rectangle leaves of the first: 982 − 944.5 = 37.5. Equal
    // rectangles leave 0, and that case, like a missing screen, falls back to 24.
    const struct {
        std::optional<Screen> screen;
        double height;
    } cases[] = {
        { Screen { QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944.5), 2 }, 37.5 },
        { Screen { QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 982), 2 }, 24 },
        { std::nullopt, 24 },
    };
    for (const auto& c : cases) {
        // Declared before the fixture so that it outlives the services that are handed it by
        // reference.
        FixedScreen screens(c.screen);
        DiagnosticsFixture fixture(&screens);
        EXPECT_EQ(fixture.diagnose().menuBarHeight, c.height);
    }
}

TEST(Diagnostics, FormattedTextTruncatesTowardZero)
{
    MenuBarDiagnosticReport report;
    report.osVersion = "Version 27.0";
    report.menuBarHeight = 37.5;
    // Rounding down would turn -12.7 into -13, and rounding to nearest would turn 22.9 into 23.
    EXPECT_EQ(MenuBarDiagnosticReport::frameText(QRectF(-12.7, 0, 22.9, 24)), "(-12,0 22x24)");
    // Values without a usable integer still print: NaN becomes 0, 1e300 is capped, and -0.5 loses
    // its sign along with its fraction.
    EXPECT_EQ(
        MenuBarDiagnosticReport::frameText(QRectF(qQNaN(), 1e300, -0.5, 3)), "(0,9000000000000000000 0x3)");
    EXPECT_EQ(report.formattedText(),
        "OS: Version 27.0\nAccessibility: Not Granted\nScreen Recording: Not Granted\nMenu Bar Height: 37 "
        "pt\n"
        "Discovered Status Items: 0\n---");
}

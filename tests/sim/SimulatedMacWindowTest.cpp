#include "sim/SimulatedMacWindow.h"

#include "support/SimFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace tuckbay::sim;

namespace {

TEST(SimulatedMacWindow, LaunchesAndQuitsApplicationsAndSetsPermissions)
{
    SimFixture sim;
    SimulatedMacWindow window(sim.platform);
    window.show();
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
    ASSERT_TRUE(accessibility->isChecked());
    accessibility->click();
    EXPECT_FALSE(sim.platform.permissions().isProcessTrusted());
    window.findChild<QCheckBox*>("screenRecording")->click();
    EXPECT_FALSE(sim.platform.permissions().preflightScreenCaptureAccess());

    // A grant made elsewhere shows the next time the window opens.
    sim.platform.permissions().setGranted(PermissionKind::accessibility, true);
    window.hide();
    window.show();
    EXPECT_TRUE(accessibility->isChecked());
}

} // namespace

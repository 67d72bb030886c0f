#include "linux/DesktopSystemState.h"

#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::xdg;

namespace {

// The loopback interface is up on every Linux machine; the Mac's other facts are unknown here.
TEST(DesktopSystemStateTest, ListsTheInterfacesThatAreUpAndKnowsNothingElse)
{
    DesktopSystemState state;
    const QList<NetworkInterface> up = state.networkInterfacesUp();
    const auto loopback = std::ranges::find(up, QString("lo"), &NetworkInterface::name);
    ASSERT_NE(loopback, up.end());
    EXPECT_FALSE(loopback->displayName.isEmpty());
    EXPECT_EQ(state.battery(), std::nullopt);
    EXPECT_EQ(state.focusMode(), std::nullopt);
    EXPECT_EQ(state.frontmostApplication(), std::nullopt);
}

} // namespace

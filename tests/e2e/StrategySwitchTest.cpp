#include "core/menubar/MenuBarControllerProtocol.h"
#include "e2e/E2EFixture.h"

using namespace tuckbay;
using namespace tuckbay::e2e;

// Anvil relaunched under the allowlist, which kept it from discovery; it returned to its old place right of
// the trigger. Once the allowlist is gone, Anvil must be found and pushed out by the barrier.
TEST_F(E2ETest, SwitchingFromTheAllowlistToTheBarrierHidesWhatTheAllowlistHid)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    step(sim::step::Quit { 401 });
    wait(1);
    step(sim::step::Launch { 401 });
    wait(2);
    ASSERT_FALSE(shown(anvil));
    ASSERT_TRUE(liveIDs().contains(anvil));

    tuckbay({ { "tuckbay", "setSetting" }, { "key", "hidingStrategy" }, { "value", "spacerBarrier" } });
    wait(2);
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(beacon));
    EXPECT_TRUE(shown(cobalt));
    EXPECT_EQ(app().system().menuBarController().hidingStatus().statusSummary(), "Spacer barrier expanded");
}

#include "core/async/DetachedTask.h"
#include "e2e/E2EFixture.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

using namespace tuckbay;
using namespace tuckbay::e2e;

// The second refresh is dropped, not queued: the running one already reads the newest state.
TEST_F(E2ETest, RefreshRequestedDuringARefreshIsDropped)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));
    QSignalSpy reconciled(&store(), &ShelfStore::liveItemsChanged);
    QSignalSpy refreshing(&coordinator(), &AppCoordinator::isRefreshingChanged);

    // Both start before either has run its discovery: every worker waits until then, or a discovery
    // finished before its refresh awaits it would let that refresh end at once.
    QSemaphore gate;
    const int workers = QThread::idealThreadCount();
    for (int i = 0; i < workers; ++i)
        runner->tasks().runInBackground([&gate] { gate.acquire(); });
    AppCoordinator* coordinator = &this->coordinator();
    startDetached([coordinator] { return coordinator->refreshMenuBarItems(false); });
    EXPECT_TRUE(coordinator->isRefreshing());
    startDetached([coordinator] { return coordinator->refreshMenuBarItems(true); });
    gate.release(workers);
    runner->tasks().runReadyTasks();
    wait(1);

    EXPECT_EQ(reconciled.size(), 1);
    EXPECT_EQ(refreshing.size(), 2);
    EXPECT_FALSE(coordinator->isRefreshing());
    // The refresh after it is not dropped.
    tuckbay({ { "tuckbay", "refresh" } });
    wait(1);
    EXPECT_EQ(reconciled.size(), 2);
}

// Two syncs started together under the barrier: the layout ends as asked, with the pointer back where
// it was.
TEST_F(E2ETest, LayoutSyncsRacingEachOtherEndInTheAskedLayout)
{
    start(desktop(), layout(strategy("spacerBarrier"), { { anvil, "hidden" } }));
    const QJsonValue cursorBefore = runner->output()["cursor"];
    store().moveItem(beacon, "hidden");

    AppCoordinator* coordinator = &this->coordinator();
    startDetached([coordinator] { return coordinator->syncMenuBarLayout(QSet<QString>()); });
    startDetached([coordinator] { return coordinator->syncMenuBarLayout(QSet<QString>()); });
    runner->tasks().runReadyTasks();
    wait(3);

    EXPECT_FALSE(shown(anvil));
    EXPECT_FALSE(shown(beacon));
    EXPECT_TRUE(shown(cobalt));
    EXPECT_TRUE(shown("tuckbay::trigger"));
    EXPECT_EQ(runner->output()["cursor"], cursorBefore);
}

TEST_F(E2ETest, SyncRacingANewApplicationsEarlySyncKeepsBothRight)
{
    start(desktop(), layout(strategy("nativeMacOS27"), { { anvil, "hidden" } }));

    store().moveItem(beacon, "hidden");
    tuckbay({ { "tuckbay", "sync" } });
    step(sim::step::Launch { 404 });
    wait(0.05);
    EXPECT_TRUE(shown(dynamo));
    wait(0.95);

    EXPECT_TRUE(shown(dynamo));
    EXPECT_FALSE(shown(beacon));
    EXPECT_FALSE(shown(anvil));
    EXPECT_TRUE(shown(cobalt));
}

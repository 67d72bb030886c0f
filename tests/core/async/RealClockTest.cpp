/*
 * Exercises sleeping, cancellation, clock destruction and repeating timers in real time on a Qt
 * event loop. Three tests start their work through runEventLoopUntilQuit, which hands them a quit
 * action to call once the awaited thing has happened. The other destroys the clock directly and
 * needs no loop.
 */
#include "core/async/RealClock.h"

#include "core/async/DetachedTask.h"

#include <QEventLoop>
#include <QTimer>
#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace tuckbay {
namespace {

    // Runs the event loop until `start` calls its quit action. The watchdog only turns a hang into a
    // failure; a passing test never waits for it.
    bool runEventLoopUntilQuit(const std::function<void(std::function<void()>)>& start)
    {
        QEventLoop loop;
        bool quitByTest = false;
        // The loop is also the timer's context, so a watchdog still pending on return dies with
        // it.
        QTimer::singleShot(10s, &loop, &QEventLoop::quit);
        start([&] {
            quitByTest = true;
            loop.quit();
        });
        // The quit action may already have run inside `start`. exec() would forget that early quit
        // and wait for the watchdog, so it is skipped.
        if (!quitByTest)
            loop.exec();
        return quitByTest;
    }

    TEST(RealClock, SleepEndsAfterItsDurationOnTheEventLoop)
    {
        RealClock clock;
        bool ranToEnd = false;
        Clock::Duration sleptFrom {};
        const bool ended = runEventLoopUntilQuit([&](auto quit) {
            // `quit` is copied because the outer lambda's parameter is gone by the time the sleep
            // ends.
            startDetached([&, quit]() -> QCoro::Task<> {
                sleptFrom = clock.now();
                ranToEnd = co_await clock.sleep(2ms);
                quit();
            });
        });
        ASSERT_TRUE(ended);
        EXPECT_TRUE(ranToEnd);
        EXPECT_GE(clock.now() - sleptFrom, 2ms);
    }

    TEST(RealClock, CancelledSleepEndsEarlyAndUnfinished)
    {
        RealClock clock;
        Cancellation cancellation;
        std::optional<bool> ranToEnd;
        const bool ended = runEventLoopUntilQuit([&](auto quit) {
            startDetached([&, quit]() -> QCoro::Task<> {
                // A day is far beyond the 10 s watchdog, so only the cancellation can end this
                // sleep in time.
                ranToEnd = co_await clock.sleep(24h, cancellation);
                quit();
            });
            cancellation.cancel();
        });
        ASSERT_TRUE(ended);
        EXPECT_EQ(ranToEnd, false);
    }

    TEST(RealClock, ASleepPendingWhenItsClockGoesFreesItsTaskWithoutRunningOn)
    {
        auto clock = std::make_unique<RealClock>();
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = captured;
        bool ranOn = false;
        // The closure becomes the only owner of the int, so an expired `watch` proves that the
        // suspended task's captures were destroyed.
        startDetached([&, captured = std::move(captured)]() -> QCoro::Task<> {
            co_await clock->sleep(24h);
            ranOn = true;
        });

        clock.reset();
        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(ranOn);
    }

    TEST(RealClock, RepeatingTimerRepeatsUntilItsHandleIsDestroyedInItsCallback)
    {
        RealClock clock;
        std::unique_ptr<RepeatingTimer> timer;
        int firings = 0;
        const bool ended = runEventLoopUntilQuit([&](auto quit) {
            timer = clock.startRepeating(1ms, [&, quit] {
                if (++firings == 3) {
                    timer.reset();
                    quit();
                }
            });
        });
        ASSERT_TRUE(ended);
        EXPECT_EQ(firings, 3);
    }

} // namespace
} // namespace tuckbay

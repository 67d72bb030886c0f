/*
 * Checks that startDetached keeps a callable's captures until its coroutine ends, and that an
 * exception leaving the coroutine ends the program.
 */
#include "core/async/DetachedTask.h"

#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"

#include <gmock/gmock.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace tuckbay {
namespace {

    TEST(DetachedTask, KeepsTheCapturesAliveWhileSuspendedAndReleasesThemAtTheEnd)
    {
        TaskRunner tasks;
        ManualClock clock(tasks);
        auto payload = std::make_shared<int>(7);
        const std::weak_ptr<int> watch = payload;
        int seen = 0;

        // The pointer is moved in, which leaves the task as the only owner, so the weak pointer
        // expires when the captures are freed.
        startDetached([&clock, &seen, payload = std::move(payload)]() -> QCoro::Task<> {
            co_await clock.sleep(1s);
            seen = *payload;
        });
        EXPECT_FALSE(watch.expired());

        clock.advance(1s);
        EXPECT_EQ(seen, 7);
        EXPECT_TRUE(watch.expired());
    }

    TEST(DetachedTaskDeathTest, AnExceptionLeavingTheTaskEndsTheProgram)
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(startDetached([]() -> QCoro::Task<> {
            throw std::runtime_error("lost in a detached task");
            // Not reached, but it makes the lambda a coroutine. Without it the exception would
            // leave a plain call, before there was any task.
            co_return;
        }),
            "lost in a detached task");
    }

} // namespace
} // namespace tuckbay

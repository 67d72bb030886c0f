/*
 * Checks when, and on which thread, coroutines resume after handing work to a TaskRunner. Each
 * test starts a detached task, which runs up to its first wait, and then drives it with
 * runReadyTasks() or by advancing the manual clock. The clock is built on the same runner, so
 * advancing it also completes background work. The tasks write to locals of the test by reference
 * and therefore have to finish before it returns.
 */
#include "core/async/TaskRunner.h"

#include "core/async/DetachedTask.h"
#include "core/async/ManualClock.h"

#include <QCoroFuture>
#include <QSemaphore>
#include <gmock/gmock.h>
#include <thread>

using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace tuckbay {
namespace {

    class TaskRunnerTest : public ::testing::Test {
    protected:
        TaskRunner tasks;
        // Must stay below `tasks`: members are built in declaration order, and the clock is
        // constructed from the runner.
        ManualClock clock { tasks };
    };

    TEST_F(TaskRunnerTest, AwaitedWorkRunsOnAWorkerAndResumesOnTheMainThreadWhenReadyTasksRun)
    {
        QSemaphore mayFinish;
        std::thread::id workedOn;
        std::thread::id resumedOn;
        int result = 0;
        startDetached([&]() -> QCoro::Task<> {
            result = co_await tasks.runInBackground([&] {
                mayFinish.acquire();
                workedOn = std::this_thread::get_id();
                return 42;
            });
            resumedOn = std::this_thread::get_id();
        });
        // The worker is held at the semaphore, so the result is still 0 here whatever the thread
        // timing.
        EXPECT_EQ(result, 0);

        // The worker is still running when runReadyTasks() starts: it must be waited for, not missed.
        mayFinish.release();
        tasks.runReadyTasks();

        EXPECT_EQ(result, 42);
        EXPECT_NE(workedOn, std::this_thread::get_id());
        EXPECT_EQ(resumedOn, std::this_thread::get_id());
    }

    TEST_F(TaskRunnerTest, OneCallRunsChainsOfWorkAndPostedEventsToTheEnd)
    {
        std::vector<std::string> steps;
        QObject context;
        startDetached([&]() -> QCoro::Task<> {
            steps.push_back(co_await tasks.runInBackground([] { return std::string("first work"); }));
            QMetaObject::invokeMethod(
                &context,
                [&] {
                    steps.push_back("posted");
                    startDetached([&]() -> QCoro::Task<> {
                        steps.push_back(
                            co_await tasks.runInBackground([] { return std::string("second work"); }));
                    });
                },
                Qt::QueuedConnection);
        });

        // Each stage creates the next: a worker's result posts an event, and that event starts
        // another worker. A single pass over workers or events would leave the chain half done.
        tasks.runReadyTasks();
        EXPECT_THAT(steps, ElementsAre("first work", "posted", "second work"));
    }

    TEST_F(TaskRunnerTest, BackgroundWorkBetweenSleepsTakesNoVirtualTime)
    {
        std::vector<Clock::Duration> wakes;
        startDetached([&]() -> QCoro::Task<> {
            co_await clock.sleep(0.4s);
            co_await tasks.runInBackground([] {});
            wakes.push_back(clock.now());
            co_await clock.sleep(0.5s);
            wakes.push_back(clock.now());
        });

        // The wakes fall at 0.4 s and 0.4 + 0 + 0.5 = 0.9 s; any time charged for the work would
        // shift both.
        clock.advance(1s);
        EXPECT_THAT(wakes, ElementsAre(400ms, 900ms));
    }

    TEST_F(TaskRunnerTest, WorkStartedBeforeAdvanceFinishesBeforeTimeMoves)
    {
        // Negative, so a task that never resumed cannot pass for one that resumed at time zero.
        Clock::Duration resumedAt = -1s;
        startDetached([&]() -> QCoro::Task<> {
            co_await tasks.runInBackground([] {});
            resumedAt = clock.now();
        });
        clock.advance(1s);
        EXPECT_EQ(resumedAt, 0s);
    }

} // namespace
} // namespace tuckbay

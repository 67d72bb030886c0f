/*
 * Pins down how the virtual clock treats sleeps, repeating timers, cancellation and blocking. Time
 * moves only through advance or blockingSleep, and advance takes the due deadlines one by one,
 * letting a woken coroutine run on before the next. The fixture's log holds each wake-up with its
 * virtual time, so order and timing are compared together. A cancel queues its wake-up, which runs
 * with the ready tasks or during an advance.
 */
#include "core/async/ManualClock.h"

#include "core/async/DetachedTask.h"
#include "core/async/TaskRunner.h"

#include <QCoroFuture>
#include <cmath>
#include <gmock/gmock.h>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace tuckbay {
namespace {

    class ManualClockTest : public ::testing::Test {
    protected:
        // What happened, and when on the virtual clock, as "what@milliseconds".
        void record(const std::string& what)
        {
            // A wake-up at 0.3s is logged as 300. Anything below a millisecond is cut off.
            log.push_back(what + "@"
                + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count()));
        }

        // A task that sleeps the given pauses one after another and records each wake-up with its result.
        void startSleeper(
            std::string name, std::vector<Clock::Seconds> pauses, Cancellation cancellation = {})
        {
            // The arguments are captured by value, because the task goes on after this function
            // has returned.
            startDetached([this, name, pauses, cancellation]() -> QCoro::Task<> {
                for (const auto pause : pauses) {
                    // False means the sleep was cancelled. The loop still goes on to the next
                    // pause.
                    const bool ranToEnd = co_await clock.sleep(pause, cancellation);
                    record(name + (ranToEnd ? "" : " cancelled"));
                }
            });
        }

        // Declared before the clock that uses it, so it is destroyed after the clock.
        TaskRunner tasks;
        ManualClock clock { tasks };
        std::vector<std::string> log;
    };

    TEST_F(ManualClockTest, FiresInDeadlineOrderAndTiesInSchedulingOrder)
    {
        // The longest sleep is scheduled first, and 200ms comes up three times: as a sleep, as a
        // timer and written as 0.2s. Neither kind nor unit may affect the order.
        startSleeper("c", { 0.3s });
        startSleeper("a", { 100ms });
        startSleeper("b1", { 200ms });
        const auto timer = clock.startRepeating(200ms, [this] { record("timer"); });
        startSleeper("b2", { 0.2s });

        clock.advance(250ms);
        EXPECT_THAT(log, ElementsAre("a@100", "b1@200", "timer@200", "b2@200"));
        EXPECT_EQ(clock.now(), 250ms);

        clock.advance(50ms); // a deadline equal to the target still fires
        EXPECT_THAT(log, ElementsAre("a@100", "b1@200", "timer@200", "b2@200", "c@300"));
    }

    TEST_F(ManualClockTest, ContinuationsScheduleTheirNextSleepBeforeTheNextFiring)
    {
        // The second pause is only scheduled at 400 and ends at 900, ahead of the other sleep's
        // 950 that was there from the start. The third is due at 1200, past the end of the first
        // advance.
        startSleeper("task", { 0.4s, 0.5s, 0.3s });
        startSleeper("other", { 0.95s });

        clock.advance(1s);
        EXPECT_THAT(log, ElementsAre("task@400", "task@900", "other@950"));

        clock.advance(0.2s);
        EXPECT_THAT(log, ElementsAre("task@400", "task@900", "other@950", "task@1200"));
    }

    TEST_F(ManualClockTest, NowDuringAFiringIsItsDeadline)
    {
        std::vector<Clock::Duration> seen;
        // One advance to 1000 must show the callback 300, 600 and 900 rather than its target.
        const auto timer = clock.startRepeating(0.3s, [&] { seen.push_back(clock.now()); });
        clock.advance(1s);
        EXPECT_THAT(seen, ElementsAre(300ms, 600ms, 900ms));
    }

    TEST_F(ManualClockTest, RepeatingTimerFiresSeveralTimesWithinOneAdvanceAndRearmsAsNewlyScheduled)
    {
        const auto timer = clock.startRepeating(0.3s, [this] { record("timer"); });
        // Scheduled at 0, before the timer re-arms for 0.6 at 0.3, so it goes first at 0.6.
        startSleeper("sleep", { 0.6s });

        clock.advance(1s);
        EXPECT_THAT(log, ElementsAre("timer@300", "sleep@600", "timer@600", "timer@900"));
    }

    TEST_F(ManualClockTest, DestroyingTheHandleStopsTheTimer)
    {
        auto timer = clock.startRepeating(100ms, [this] { record("timer"); });
        clock.advance(250ms);
        // The next firing was due at 300, so nothing may follow the entry at 200.
        timer.reset();
        clock.advance(1s);
        EXPECT_THAT(log, ElementsAre("timer@100", "timer@200"));
    }

    TEST_F(ManualClockTest, TimerCallbackMayDestroyItsOwnHandle)
    {
        // Declared apart from its assignment so that the callback can capture it by reference and
        // reset it.
        std::unique_ptr<RepeatingTimer> timer;
        int firings = 0;
        timer = clock.startRepeating(100ms, [&] {
            record("timer");
            // The handle goes while its own callback is running, so the clock must not arm the
            // timer again afterwards.
            if (++firings == 3)
                timer.reset();
        });
        clock.advance(1s);
        EXPECT_THAT(log, ElementsAre("timer@100", "timer@200", "timer@300"));
    }

    TEST(ManualClockLifetime, TimerHandleMayOutliveTheClock)
    {
        TaskRunner tasks;
        auto clock = std::make_unique<ManualClock>(tasks);
        auto timer = clock->startRepeating(100ms, [] {});
        clock.reset();
        timer.reset(); // must not touch the destroyed clock
    }

    // A sleep still pending when its clock is destroyed, asleep two tasks deep, with or without a
    // cancellation whose wake-up is still queued on the clock.
    class ManualClockGoneTest : public ::testing::TestWithParam<bool> { };

    TEST_P(ManualClockGoneTest, TheSleepingTasksAreFreedWithoutRunningOn)
    {
        const bool cancelledFirst = GetParam();
        TaskRunner tasks;
        auto clock = std::make_unique<ManualClock>(tasks);
        Cancellation cancellation;
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = captured;
        bool ranOn = false;

        // The inner of the two tasks: the outer one waits for this, and this waits for the clock.
        const auto nap = [](Clock& clock, Cancellation cancellation) -> QCoro::Task<> {
            co_await clock.sleep(1s, cancellation);
        };
        // The moved pointer shows whether the outer task was freed, and ranOn whether it was
        // resumed first. Both have to be watched, as a task that ran to its end would free its
        // captures too.
        startDetached([&, nap, captured = std::move(captured)]() -> QCoro::Task<> {
            co_await nap(*clock, cancellation);
            ranOn = true;
        });
        if (cancelledFirst)
            cancellation.cancel();
        clock.reset();

        EXPECT_TRUE(watch.expired());
        EXPECT_FALSE(ranOn);
        // Runs what the cancel may have left queued, which must not resume a task that has been
        // freed.
        tasks.runReadyTasks();
        EXPECT_FALSE(ranOn);
    }

    INSTANTIATE_TEST_SUITE_P(Cancellation, ManualClockGoneTest, ::testing::Bool());

    TEST_F(ManualClockTest, SleepWithCancelledCancellationEndsAtOnceUnfinished)
    {
        Cancellation cancellation;
        cancellation.cancel();
        startSleeper("sleep", { 1s }, cancellation);
        // There was no advance and no run of the queue: the sleep ends within the start itself, at
        // time 0.
        EXPECT_THAT(log, ElementsAre("sleep cancelled@0"));
    }

    TEST_F(ManualClockTest, CancellingAPendingSleepEndsItAtTheVirtualTimeOfTheCancel)
    {
        Cancellation cancellation;
        startSleeper("first", { 1s }, cancellation);
        startSleeper("second", { 2s }, cancellation);
        startSleeper("uncancelled", { 1s });
        // The lambda cancels its own copy, yet the sleeps holding other copies end too, because
        // copies share one state. The sleeper without a cancellation keeps its deadline.
        startDetached([this, cancellation]() mutable -> QCoro::Task<> {
            co_await clock.sleep(0.3s);
            cancellation.cancel();
        });

        clock.advance(3s);
        EXPECT_THAT(log, ElementsAre("first cancelled@300", "second cancelled@300", "uncancelled@1000"));
    }

    TEST_F(ManualClockTest, CancelFromOutsideAnyTaskEndsTheSleepWhenReadyTasksRun)
    {
        Cancellation cancellation;
        startSleeper("sleep", { 1s }, cancellation);
        clock.advance(250ms);

        cancellation.cancel();
        EXPECT_THAT(log, IsEmpty()); // queued, not run inside cancel()
        tasks.runReadyTasks();
        EXPECT_THAT(log, ElementsAre("sleep cancelled@250"));

        clock.advance(1s); // the cancelled sleep's old deadline wakes nothing again
        EXPECT_THAT(log, ElementsAre("sleep cancelled@250"));
    }

    TEST_F(ManualClockTest, CancelFromAnotherThreadEndsTheSleepOnTheMainThread)
    {
        Cancellation cancellation;
        // A default id equals that of no running thread, so the comparison below also fails if the
        // sleep never ended.
        std::thread::id wokeOn;
        startDetached([&, cancellation]() -> QCoro::Task<> {
            co_await clock.sleep(1s, cancellation);
            wokeOn = std::this_thread::get_id();
        });

        // The join makes sure the cancel has happened before the main thread goes on.
        std::thread([cancellation]() mutable { cancellation.cancel(); }).join();
        // Moves no time but runs the queued wake-up, on the thread that calls it.
        clock.advance(0s);

        EXPECT_EQ(wokeOn, std::this_thread::get_id());
        EXPECT_EQ(clock.now(), 0s);
    }

    TEST_F(ManualClockTest, OneCancellationServesManySleepsWithoutKeepingThem)
    {
        // The engine's pauses share one cancellation; sleeps that ended must not be woken again by it.
        Cancellation cancellation;
        // The pauses end at 80 and 160, before the cancel at 200, so no cancelled entry may
        // follow.
        startSleeper("pause", { 80ms, 80ms }, cancellation);
        clock.advance(200ms);
        cancellation.cancel();
        tasks.runReadyTasks();
        EXPECT_THAT(log, ElementsAre("pause@80", "pause@160"));
    }

    TEST_F(ManualClockTest, BlockingSleepFromABackgroundThreadTakesVirtualTimeAndFiresNothing)
    {
        startSleeper("sleep", { 1ms });
        auto work = tasks.runInBackground([this] {
            // Three times 35ms and once 20ms make the 125ms expected below. The sleeper's deadline
            // at 1ms passes meanwhile, but blocking only moves the time and wakes nobody.
            for (int i = 0; i < 3; ++i)
                clock.blockingSleep(35000us);
            clock.blockingSleep(20ms);
        });
        work.waitForFinished();

        EXPECT_EQ(clock.blockedTime(), 125ms);
        EXPECT_EQ(clock.now(), 125ms);
        EXPECT_THAT(log, IsEmpty());

        clock.advance(0s); // overdue: it fires late, at the current time
        EXPECT_THAT(log, ElementsAre("sleep@125"));
        EXPECT_EQ(clock.now(), 125ms);
    }

    TEST_F(ManualClockTest, AFiringThatABlockingSleepDelayedComesLateAndTimeNeverRunsBack)
    {
        // Wakes at 100 and blocks until 400. The sleep due at 200 lies within the advance's end of
        // 250 and still fires, late at 400. The one due at 300 lies past that end and has to wait,
        // although the clock already shows 400.
        startDetached([this]() -> QCoro::Task<> {
            co_await clock.sleep(100ms);
            record("stall");
            clock.blockingSleep(300ms);
        });
        startSleeper("due", { 200ms });
        startSleeper("afterTheTarget", { 300ms });

        clock.advance(250ms);
        // The advance ends where the stall left it; what fell due after its own end waits for the next.
        EXPECT_THAT(log, ElementsAre("stall@100", "due@400"));
        EXPECT_EQ(clock.now(), 400ms);

        clock.advance(0s);
        EXPECT_THAT(log, ElementsAre("stall@100", "due@400", "afterTheTarget@400"));
    }

    TEST_F(ManualClockTest, ALateRepeatingTimerFiresOnceAndCountsItsNextIntervalFromThen)
    {
        bool stalled = false;
        const auto timer = clock.startRepeating(100ms, [&] {
            record("timer");
            // exchange returns the old value, so only the first firing stalls.
            if (!std::exchange(stalled, true))
                clock.blockingSleep(250ms);
        });
        // The stall lasts from 100 to 350. The firing due at 200 comes once at 350 and the one for
        // 300 is not made up. Intervals then count from 350, giving 450, 550 and 650, while 750
        // lies past the end.
        clock.advance(700ms);
        EXPECT_THAT(log, ElementsAre("timer@100", "timer@350", "timer@450", "timer@550", "timer@650"));
    }

    TEST_F(ManualClockTest, CurrentDateTimeStartsAtAFixedDateAndMovesWithVirtualTime)
    {
        EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC));
        clock.advance(90.5s);
        EXPECT_EQ(clock.currentDateTime(), QDateTime(QDate(2026, 1, 5), QTime(9, 1, 30, 500), Qt::UTC));
    }

    struct BadDurationCase {
        const char* name;
        Clock::Seconds duration;

        // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of
        // its bytes.
        friend void PrintTo(const BadDurationCase& badCase, std::ostream* out) { *out << badCase.name; }
    };

    class ManualClockBadDurationTest : public ManualClockTest,
                                       public ::testing::WithParamInterface<BadDurationCase> { };

    TEST_P(ManualClockBadDurationTest, SleepEndsAtOnceAndTimerRepeatsEveryMillisecond)
    {
        startSleeper("sleep", { GetParam().duration });
        // Logged before any advance, so a zero, negative or nan sleep does not wait for the clock.
        EXPECT_THAT(log, ElementsAre("sleep@0"));

        int firings = 0;
        // A least interval of one millisecond keeps time moving between firings: 5ms give 5. With
        // an interval of zero the deadline would never pass the current time.
        const auto timer = clock.startRepeating(GetParam().duration, [&] { ++firings; });
        clock.advance(5ms);
        EXPECT_EQ(firings, 5);

        clock.blockingSleep(GetParam().duration);
        EXPECT_EQ(clock.blockedTime(), 0s);
    }

    // The last argument names the tests zero, negative and nan in place of plain indices.
    INSTANTIATE_TEST_SUITE_P(Durations, ManualClockBadDurationTest,
        ::testing::Values(BadDurationCase { "zero", 0s }, BadDurationCase { "negative", -1s },
            BadDurationCase { "nan", Clock::Seconds(std::nan("")) }),
        [](const auto& info) { return std::string(info.param.name); });

    TEST_F(ManualClockTest, AdvanceByABadDurationMovesNothing)
    {
        // Nan must not get into the current time, since each later comparison with a deadline
        // would then be false.
        clock.advance(Clock::Seconds(std::nan("")));
        clock.advance(-1s);
        EXPECT_EQ(clock.now(), 0s);
    }

    TEST_F(ManualClockTest, OverlongSleepIsShortenedToTheLongestTimer)
    {
        // A year is 31536000000ms, far above the int maximum of 2147483647ms, or about 24.8 days.
        // The sleep has to end once that maximum has passed.
        startSleeper("sleep", { std::chrono::hours(24 * 365) });
        clock.advance(std::chrono::milliseconds(std::numeric_limits<int>::max()));
        EXPECT_EQ(log.size(), 1u);
    }

} // namespace
} // namespace tuckbay

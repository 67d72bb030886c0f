#pragma once

#include "core/async/Clock.h"

#include <atomic>
#include <map>

namespace tuckbay {

class TaskRunner;

// Virtual time for tests and the scenario runner: nothing happens until advance() is called, and then
// it happens exactly on time at no cost in real time.
//
// Sleeps and timers fire in deadline order, equal deadlines in the order they were scheduled (a
// repeating timer counts as scheduled again when it fires). Before advancing and after every firing,
// the clock lets every ready task run (TaskRunner::runReadyTasks()), so that what a firing sets off,
// background work included, has run and scheduled its own next pause before the next firing is looked
// at: a task that sleeps 0.4 s and then 0.5 s wakes at 0.4 and 0.9 within one advance(1s). During a
// firing, now() is that firing's deadline, unless the firing came late (below).
//
// A blocking sleep takes virtual time as a real one takes real time: it moves now() on by its
// duration, from whichever thread blocks, and fires nothing meanwhile. Time never runs backwards, so a
// firing whose deadline a blocking sleep has already passed comes late, at the current time, as a
// stalled main thread would deliver it; a repeating timer that came late starts its next interval
// from then instead of firing again at once for every interval it missed.
class ManualClock final : public Clock {
    Q_OBJECT

public:
    explicit ManualClock(TaskRunner& tasks, QObject* parent = nullptr);
    ~ManualClock() override;

    // Where currentDateTime() starts: 2026-01-05 09:00 UTC.
    static QDateTime startDateTime();

    Duration now() const override;
    QDateTime currentDateTime() const override;

    // Fires what falls due up to the time it was called plus `duration`, and ends there, or later when
    // blocking sleeps took longer. Called by the test or the runner, never from inside a task or a timer
    // callback.
    void advance(Seconds duration);

    // The total that blockingSleep() blocked, from any thread.
    Duration blockedTime() const;

protected:
    QCoro::Task<bool> sleepFor(Duration duration, Cancellation cancellation) override;
    std::unique_ptr<RepeatingTimer> repeatEvery(Duration interval, std::function<void()> callback) override;
    void blockFor(Duration duration) override;

private:
    class Timer;

    struct Slot {
        Duration deadline;
        quint64 order;

        auto operator<=>(const Slot&) const = default;
    };

    Slot schedule(Duration deadline, std::function<void()> fire);
    void unschedule(Slot slot);
    // Moves now() on to `time` unless it is there already.
    void catchUpTo(Duration time);

    TaskRunner& m_tasks;
    // Blocking sleeps move it from any thread; everything else is the main thread's.
    std::atomic<Duration::rep> m_now = 0;
    quint64 m_nextOrder = 0;
    std::map<Slot, std::function<void()>> m_schedule;
    std::atomic<Duration::rep> m_blocked = 0;
};

} // namespace tuckbay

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
// firing, now() is that firing's deadline.
class ManualClock final : public Clock {
    Q_OBJECT

public:
    explicit ManualClock(TaskRunner& tasks, QObject* parent = nullptr);

    // Where currentDateTime() starts: 2026-01-05 09:00 UTC.
    static QDateTime startDateTime();

    Duration now() const override;
    QDateTime currentDateTime() const override;

    // Called by the test or the runner, never from inside a task or a timer callback.
    void advance(Seconds duration);

    // The total that blockingSleep() was asked to block, from any thread. Blocking sleeps take no
    // virtual time and fire nothing: they only stand for real pauses between input events.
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

    TaskRunner& m_tasks;
    Duration m_now {};
    quint64 m_nextOrder = 0;
    std::map<Slot, std::function<void()>> m_schedule;
    std::atomic<Duration::rep> m_blocked = 0;
};

} // namespace tuckbay

/*
 * Keeps virtual time as an atomic count of microseconds beside a schedule of callbacks. Sleeps and
 * repeating timers both become entries there, and advance() takes them out and runs them, moving
 * the time on before each and letting tasks settle after it. Blocking sleeps bypass the schedule
 * and only add to the time.
 */
#include "core/async/ManualClock.h"

#include "core/async/Alarm.h"
#include "core/async/TaskRunner.h"

#include <QPointer>

namespace tuckbay {

class ManualClock::Timer final : public RepeatingTimer {
public:
    Timer(ManualClock& clock, Duration interval, std::function<void()> callback)
        : m_clock(&clock)
        , m_interval(interval)
        , m_callback(std::move(callback))
    {
        arm(clock.now() + interval);
    }

    ~Timer() override
    {
        if (m_clock)
            m_clock->unschedule(m_slot);
    }

private:
    void arm(Duration deadline)
    {
        m_slot = m_clock->schedule(deadline, [this] { fire(); });
    }

    void fire()
    {
        // Counted from the planned deadline, so that small delays do not add up. With a 100 ms
        // interval, a firing due at 100 but run at 150 is followed by one at 200; run at 350, by
        // one at 450.
        const Duration next = m_slot.deadline + m_interval;
        // Armed before the callback runs: if that destroys the timer, the destructor removes this
        // new slot.
        arm(next < m_clock->now() ? m_clock->now() + m_interval : next);
        // A copy, because the callback may destroy this timer, and with it m_callback, while it runs.
        const auto callback = m_callback;
        callback();
    }

    QPointer<ManualClock> m_clock;
    Duration m_interval;
    std::function<void()> m_callback;
    Slot m_slot {};
};

ManualClock::ManualClock(TaskRunner& tasks, QObject* parent)
    : Clock(parent)
    , m_tasks(tasks)
{
}

ManualClock::~ManualClock()
{
    endPendingSleeps();
}

QDateTime ManualClock::startDateTime()
{
    return QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);
}

Clock::Duration ManualClock::now() const
{
    return Duration(m_now.load());
}

QDateTime ManualClock::currentDateTime() const
{
    return startDateTime().addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(now()).count());
}

void ManualClock::advance(Seconds duration)
{
    const Duration target = now() + validDuration(duration);
    m_tasks.runReadyTasks();
    while (!m_schedule.empty() && m_schedule.begin()->first.deadline <= target) {
        // Taken out before it runs, so that the callback can change the schedule freely.
        auto firing = m_schedule.extract(m_schedule.begin());
        catchUpTo(firing.key().deadline);
        firing.mapped()();
        m_tasks.runReadyTasks();
    }
    catchUpTo(target);
}

void ManualClock::catchUpTo(Duration time)
{
    // A compare-and-swap, so that a blocking sleep on another thread is never lost in between.
    Duration::rep current = m_now.load();
    // A failed exchange reloads `current`, so the loop ends once another thread has gone past
    // `time`.
    while (current < time.count() && !m_now.compare_exchange_weak(current, time.count())) { }
}

Clock::Duration ManualClock::blockedTime() const
{
    return Duration(m_blocked.load());
}

QCoro::Task<bool> ManualClock::sleepFor(Duration duration, Cancellation cancellation)
{
    Alarm alarm(*this, cancellation);
    // A sleep that ends by cancellation leaves its slot behind; it rings nothing when its time comes.
    schedule(now() + duration, alarm.ringer());
    co_await alarm.wait();
    co_return !cancellation.isCancelled();
}

std::unique_ptr<RepeatingTimer> ManualClock::repeatEvery(Duration interval, std::function<void()> callback)
{
    return std::make_unique<Timer>(*this, interval, std::move(callback));
}

void ManualClock::blockFor(Duration duration)
{
    m_blocked += duration.count();
    m_now += duration.count();
}

ManualClock::Slot ManualClock::schedule(Duration deadline, std::function<void()> fire)
{
    // The running number keeps keys unique; without it, a second callback for the same microsecond
    // would be dropped.
    const Slot slot { deadline, m_nextOrder++ };
    m_schedule.emplace(slot, std::move(fire));
    return slot;
}

void ManualClock::unschedule(Slot slot)
{
    m_schedule.erase(slot);
}

} // namespace tuckbay

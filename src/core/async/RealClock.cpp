/*
 * Carries out sleeps and repeating timers with Qt timers, and blocking sleeps by stopping the
 * calling thread. A sleep waits on an alarm that either a one-shot timer or the cancellation
 * rings.
 */
#include "core/async/RealClock.h"

#include "core/async/Alarm.h"

#include <QTimer>
#include <thread>

namespace tuckbay {

namespace {

    using std::chrono::milliseconds;

    class QtRepeatingTimer final : public RepeatingTimer {
    public:
        QtRepeatingTimer(milliseconds interval, std::function<void()> callback)
        {
            QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(callback));
            m_timer.start(interval);
        }

    private:
        QTimer m_timer;
    };

} // namespace

RealClock::RealClock(QObject* parent)
    : Clock(parent)
{
    m_elapsed.start();
}

RealClock::~RealClock()
{
    endPendingSleeps();
}

Clock::Duration RealClock::now() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::nanoseconds(m_elapsed.nsecsElapsed()));
}

QDateTime RealClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<bool> RealClock::sleepFor(Duration duration, Cancellation cancellation)
{
    Alarm alarm(*this, cancellation);
    // Rounded up: a pause must never be shorter than asked.
    QTimer::singleShot(std::chrono::ceil<milliseconds>(duration), Qt::PreciseTimer, this, alarm.ringer());
    co_await alarm.wait();
    // Asks the flag, not which ringer came first: a cancellation made after the deadline, but
    // before the timer is delivered, still answers false.
    co_return !cancellation.isCancelled();
}

std::unique_ptr<RepeatingTimer> RealClock::repeatEvery(Duration interval, std::function<void()> callback)
{
    // Rounds to the nearest millisecond, so 1400 us repeats every 1 ms. The interval is at least 1
    // ms here, so it never rounds to zero.
    return std::make_unique<QtRepeatingTimer>(
        std::chrono::round<milliseconds>(interval), std::move(callback));
}

void RealClock::blockFor(Duration duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace tuckbay

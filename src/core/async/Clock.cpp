#include "core/async/Clock.h"

#include "core/async/Alarm.h"

#include <algorithm>
#include <limits>

namespace tuckbay {

namespace {

    // QTimer takes whole milliseconds in an int; the clocks share that limit so that they agree.
    constexpr Clock::Seconds longestDuration = std::chrono::milliseconds(std::numeric_limits<int>::max());
    constexpr Clock::Duration shortestInterval = std::chrono::milliseconds(1);

} // namespace

Clock::Duration Clock::validDuration(Seconds duration)
{
    if (!(duration.count() > 0)) // also NaN
        return Duration::zero();
    return std::chrono::round<Duration>(std::min(duration, longestDuration));
}

QCoro::Task<bool> Clock::sleep(Seconds duration, Cancellation cancellation)
{
    if (cancellation.isCancelled())
        co_return false;
    const Duration valid = validDuration(duration);
    if (valid == Duration::zero())
        co_return true;
    co_return co_await sleepFor(valid, std::move(cancellation));
}

std::unique_ptr<RepeatingTimer> Clock::startRepeating(Seconds interval, std::function<void()> callback)
{
    return repeatEvery(std::max(validDuration(interval), shortestInterval), std::move(callback));
}

void Clock::endPendingSleeps()
{
    // One at a time, since each ringing ends a task, whose unwinding may end other alarms.
    while (!m_pendingAlarms.empty())
        m_pendingAlarms.extract(m_pendingAlarms.begin()).value()->ringForGoneClock();
}

void Clock::blockingSleep(Seconds duration)
{
    const Duration valid = validDuration(duration);
    if (valid > Duration::zero())
        blockFor(valid);
}

} // namespace tuckbay

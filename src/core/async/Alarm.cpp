#include "core/async/Alarm.h"

#include "core/async/Clock.h"

#include <QObject>
#include <utility>

namespace tuckbay {

Alarm::Alarm(Clock& clock, const Cancellation& cancellation)
    : m_clock(clock)
    , m_cancelConnection(cancellation.onCancelled(&clock, ringer()))
{
    m_clock.m_pendingAlarms.insert(this);
}

Alarm::~Alarm()
{
    m_clock.m_pendingAlarms.erase(this);
    // A long-lived cancellation outlives many sleeps; leave no connection behind on it.
    QObject::disconnect(m_cancelConnection);
}

void Alarm::ringForGoneClock()
{
    // Kept alive by a local reference: ringing ends the sleep, and with it the frame that owns the alarm.
    const auto state = m_state;
    state->clockGone = true;
    state->ring();
}

void Alarm::Waiter::await_resume() const
{
    if (state->clockGone)
        throw ClockGone {};
}

std::function<void()> Alarm::ringer() const
{
    return [weakState = std::weak_ptr(m_state)] {
        // The local strong reference keeps the state alive while the resumed coroutine ends and destroys
        // the alarm.
        if (const auto state = weakState.lock())
            state->ring();
    };
}

void Alarm::State::ring()
{
    if (std::exchange(rung, true))
        return;
    if (sleeper)
        std::exchange(sleeper, {}).resume();
}

} // namespace tuckbay

#include "core/async/Alarm.h"

#include <QObject>
#include <utility>

namespace tuckbay {

Alarm::Alarm(QObject* clock, const Cancellation& cancellation)
    : m_cancelConnection(cancellation.onCancelled(clock, ringer()))
{
}

Alarm::~Alarm()
{
    // A long-lived cancellation outlives many sleeps; leave no connection behind on it.
    QObject::disconnect(m_cancelConnection);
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

/*
 * Stamps events with the clock's time and keeps them under a lock.
 */
#include "sim/EventLog.h"

#include "core/async/Clock.h"

namespace tuckbay::sim {

EventLog::EventLog(const Clock& clock)
    : m_clock(clock)
{
}

void EventLog::record(const QString& type, QJsonObject fields)
{
    const double seconds = std::chrono::duration<double>(m_clock.now()).count();
    // These two keys are the log's own: a caller's field named `t` or `type` is overwritten.
    fields.insert(QStringLiteral("t"), seconds);
    fields.insert(QStringLiteral("type"), type);
    std::lock_guard lock(m_mutex);
    m_events.append(fields);
}

QJsonArray EventLog::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

} // namespace tuckbay::sim

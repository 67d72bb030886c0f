#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <mutex>

namespace tuckbay {
class Clock;
}

namespace tuckbay::sim {

// What the desktop saw happen, in time order, for the runner's output and for tests. Any thread may
// record; the time stamp is the clock's time in seconds.
class EventLog final {
public:
    explicit EventLog(const Clock& clock);

    void record(const QString& type, QJsonObject fields = {});
    QJsonArray events() const;

private:
    const Clock& m_clock;
    mutable std::mutex m_mutex;
    QJsonArray m_events;
};

} // namespace tuckbay::sim

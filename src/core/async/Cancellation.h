#pragma once

#include <QMetaObject>
#include <functional>
#include <memory>

class QObject;

namespace tuckbay {

class CancellationFlag;

// A cheap, copyable handle to one shared cancelled flag. Copies share the flag: a task keeps one copy and
// whoever may stop it keeps another. A default-constructed handle makes a new flag of its own, so
// `Cancellation c; c.cancel();` behaves as it reads. Cancelling is final; a task that may be restarted
// takes a new handle. cancel() and isCancelled() may be called from any thread.
class Cancellation final {
public:
    Cancellation();

    void cancel();
    bool isCancelled() const;

    // Queues `action` on `context`'s thread once the flag is cancelled (at once when it already is), and
    // never when `context` is destroyed first. Queuing rather than calling keeps cancel() from running a
    // woken task in the middle of the canceller's own work. Call it on `context`'s thread; disconnecting
    // the returned connection withdraws an action that is not queued yet.
    QMetaObject::Connection onCancelled(QObject* context, std::function<void()> action) const;

private:
    std::shared_ptr<CancellationFlag> m_flag;
};

} // namespace tuckbay

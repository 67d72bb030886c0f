#include "core/async/Cancellation.h"

#include <QObject>
#include <mutex>

namespace tuckbay {

// The shared state. A QObject so that Qt's connections carry the wake-ups across threads and drop them
// when their context goes away.
class CancellationFlag final : public QObject {
    Q_OBJECT

public:
    // Guards the check-then-connect in onCancelled() against a cancel() from another thread.
    std::mutex mutex;
    bool cancelled = false;

signals:
    void cancelledNow();
};

Cancellation::Cancellation()
    : m_flag(std::make_shared<CancellationFlag>())
{
}

void Cancellation::cancel()
{
    std::lock_guard lock(m_flag->mutex);
    if (std::exchange(m_flag->cancelled, true))
        return;
    // Only queued connections exist, so emitting under the lock runs none of our code here.
    emit m_flag->cancelledNow();
}

bool Cancellation::isCancelled() const
{
    std::lock_guard lock(m_flag->mutex);
    return m_flag->cancelled;
}

QMetaObject::Connection Cancellation::onCancelled(QObject* context, std::function<void()> action) const
{
    std::lock_guard lock(m_flag->mutex);
    if (m_flag->cancelled) {
        QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
        return {};
    }
    return QObject::connect(
        m_flag.get(), &CancellationFlag::cancelledNow, context, std::move(action), Qt::QueuedConnection);
}

} // namespace tuckbay

#include "Cancellation.moc"

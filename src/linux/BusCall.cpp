/*
 * Makes a D-Bus call that gives up on the caller's clock: the reply cancels a sleep, and whichever
 * comes first decides between the real reply and a Timeout error.
 */
#include "linux/BusCall.h"

#include "core/async/Cancellation.h"

#include <QDBusPendingCallWatcher>
#include <cmath>

namespace tuckbay::xdg {

QCoro::Task<QDBusMessage> callPeer(
    QDBusConnection bus, QDBusMessage call, Clock& clock, Clock::Seconds timeout)
{
    // The bus library's own timeout only backs ours up, for a clock that does not move.
    const int backstop = static_cast<int>(std::ceil(timeout.count() * 1000)) + 1000;
    // With the default 2.0 s this passes 3000 ms, so the sleep below normally gives up first.
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, backstop));
    Cancellation answered;
    QObject::connect(
        &watcher, &QDBusPendingCallWatcher::finished, &watcher, [answered]() mutable { answered.cancel(); });
    if (!watcher.isFinished())
        co_await clock.sleep(timeout, answered);
    // A cancelled sleep and a full one both end here; only the watcher tells them apart.
    if (!watcher.isFinished())
        co_return call.createErrorReply(QDBusError::Timeout,
            QStringLiteral("%1 did not answer %2 within %3 s")
                .arg(call.service(), call.member())
                .arg(timeout.count()));
    co_return watcher.reply();
}

} // namespace tuckbay::xdg

#pragma once

#include "core/async/Clock.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>

namespace tuckbay::xdg {

// How long a peer has to answer a call before Tuckbay gives up on it.
inline constexpr Clock::Seconds peerAnswerTime { 2.0 };

// Sends `call` and waits, without blocking anything, for the peer's reply: an error reply when the call
// fails, and a Timeout error when no reply came within `timeout` on `clock`. A peer is outside input:
// whatever it sends, or fails to send, the caller gets one message back and goes on.
QCoro::Task<QDBusMessage> callPeer(
    QDBusConnection bus, QDBusMessage call, Clock& clock, Clock::Seconds timeout = peerAnswerTime);

} // namespace tuckbay::xdg

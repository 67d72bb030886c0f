#pragma once

#include "core/platform/AXElement.h"

#include <QtGlobal>
#include <atomic>
#include <chrono>

namespace tuckbay::sim {

// An element of a simulated application's accessibility tree. It names what it stands for rather than
// holding it, so that an element outlives its item safely and then answers "invalid element".
class SimAXElement final : public AXElementHandle {
public:
    // The front application's menu bar and its menus are menuBar and menuBarItem.
    enum class Kind { application, extrasMenuBar, item, menuBar, menuBarItem };

    // What the system uses for an element nobody set a timeout on.
    static constexpr std::chrono::duration<double> defaultMessagingTimeout = std::chrono::seconds(6);

    SimAXElement(Kind kind, qint32 pid, quint64 itemKey = 0)
        : kind(kind)
        , pid(pid)
        , itemKey(itemKey)
    {
    }

    const Kind kind;
    const qint32 pid;
    const quint64 itemKey;

    std::chrono::duration<double> messagingTimeout() const { return m_messagingTimeout.load(); }
    // Setting it changes no visible state of the element, hence const.
    void setMessagingTimeout(std::chrono::duration<double> timeout) const
    {
        m_messagingTimeout.store(timeout.count() > 0 ? timeout : defaultMessagingTimeout);
    }

private:
    mutable std::atomic<std::chrono::duration<double>> m_messagingTimeout { defaultMessagingTimeout };
};

} // namespace tuckbay::sim

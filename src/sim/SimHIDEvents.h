#pragma once

#include "core/platform/HIDEvents.h"

#include <map>

namespace tuckbay::sim {

class SimulatedDesktop;

// Posted mouse events go to the simulated desktop; the scenario's own clicks come in the same way.
class SimHIDEvents final : public HIDEvents {
public:
    explicit SimHIDEvents(SimulatedDesktop& desktop);

    std::optional<QPointF> cursorLocation() override;
    std::optional<MouseEvent> createMouseEvent(
        MouseEventType type, QPointF location, MouseButton button) override;
    void post(const MouseEvent& event) override;
    void warpCursor(QPointF location) override;
    MouseMonitorToken addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)> handler) override;
    void removeMonitor(MouseMonitorToken token) override;

    // A person's Command-drag, as their hand makes it: the press, the pointer halfway and at the end with
    // the button held, the release.
    void postCommandDrag(QPointF from, QPointF to);

private:
    SimulatedDesktop& m_desktop;
    std::map<MouseMonitorToken, std::function<void(const MouseEvent&)>> m_monitors;
    quint64 m_nextToken = 1;
};

} // namespace tuckbay::sim

#pragma once

#include "core/models/MenuBarItem.h"

#include <QCoroTask>
#include <QPointF>
#include <QRectF>

namespace tuckbay {

class Accessibility;
class Clock;
class HIDEvents;
class Workspace;

// Makes a real menu bar item react as if the user had clicked it: its accessibility press or show-menu
// action, else a synthesised click at its current place, else bringing its application to the front.
// Main thread; a synthesised click always puts the cursor back where it was.
class InteractionDispatcher final {
public:
    InteractionDispatcher(
        Accessibility& accessibility, HIDEvents& hidEvents, Workspace& workspace, Clock& clock);

    // False when no action, no click and no activation was possible.
    QCoro::Task<bool> trigger(LiveMenuBarItem item, bool secondaryClick);

private:
    QRectF currentFrame(const LiveMenuBarItem& item) const;
    bool performSyntheticClick(QPointF at, bool secondary);

    Accessibility& m_accessibility;
    HIDEvents& m_hidEvents;
    Workspace& m_workspace;
    Clock& m_clock;
};

} // namespace tuckbay

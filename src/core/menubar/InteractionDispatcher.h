#pragma once

#include "core/models/MenuBarItem.h"

#include <QCoroTask>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace tuckbay {

class Accessibility;
class Clock;
class HIDEvents;
class Screens;
class Workspace;

// Makes a real menu bar item react as if the user had clicked it: its accessibility press or show-menu
// action, else a synthesised click where its element says it is, else bringing its application to the
// front. Never another item: nothing is done for an application that no longer runs, and nothing is
// clicked at a place the item's element does not confirm or where the menu bar does not show it (the app
// menus or the camera housing would take the click). Main thread; a synthesised click always puts the
// cursor back where it was.
class InteractionDispatcher final {
public:
    InteractionDispatcher(Accessibility& accessibility, HIDEvents& hidEvents, Workspace& workspace,
        Screens& screens, Clock& clock);

    // False when the item's application no longer runs.
    QCoro::Task<bool> trigger(LiveMenuBarItem item, bool secondaryClick);

private:
    std::optional<QRectF> currentFrame(const LiveMenuBarItem& item) const;
    bool performSyntheticClick(QPointF at, bool secondary);

    Accessibility& m_accessibility;
    HIDEvents& m_hidEvents;
    Workspace& m_workspace;
    Screens& m_screens;
    Clock& m_clock;
};

} // namespace tuckbay

#include "core/menubar/InteractionDispatcher.h"

#include "core/async/Clock.h"
#include "core/menubar/ElementFrame.h"
#include "core/menubar/MenuBarSpace.h"
#include "core/platform/Accessibility.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/Workspace.h"

#include <chrono>

namespace tuckbay {

using namespace std::chrono_literals;

namespace {

    constexpr auto itemMessagingTimeout = 500ms;
    constexpr double smallestClickablePoints = 4;
    constexpr auto pauseBetweenDownAndUp = 25ms;
    constexpr auto pauseBeforeCursorReturns = 20ms;

    bool isClickable(const QRectF& frame, const MenuBarSpace& space)
    {
        return frame.width() >= smallestClickablePoints && frame.height() >= smallestClickablePoints
            && space.shows(frame);
    }

} // namespace

InteractionDispatcher::InteractionDispatcher(
    Accessibility& accessibility, HIDEvents& hidEvents, Workspace& workspace, Screens& screens, Clock& clock)
    : m_accessibility(accessibility)
    , m_hidEvents(hidEvents)
    , m_workspace(workspace)
    , m_screens(screens)
    , m_clock(clock)
{
}

QCoro::Task<bool> InteractionDispatcher::trigger(LiveMenuBarItem item, bool secondaryClick)
{
    // An application that quit since its item was found has left its place, and perhaps its process
    // identifier's element, to others, whose menus an action or a click there would open.
    if (!m_workspace.runningApplication(item.pid))
        co_return false;
    if (item.axElementBox) {
        const AXElement& element = item.axElementBox->element;
        // Set for the frame reads of a secondary click too: without it an application that does not
        // answer would hold the main thread for the system's default timeout on each read.
        m_accessibility.setMessagingTimeout(element, itemMessagingTimeout);
        // The actions cannot say which button was used, so a secondary click is always a real one.
        if (!secondaryClick) {
            if (m_accessibility.performAction(element, QStringLiteral("AXPress")) == AXError::success)
                co_return true;
            if (m_accessibility.performAction(element, QStringLiteral("AXShowMenu")) == AXError::success)
                co_return true;
        }
    }
    // An item the menu bar does not show (pushed off screen, under the app menus or the camera housing)
    // would be clicked somewhere else.
    if (const std::optional<QRectF> frame = currentFrame(item);
        frame && isClickable(*frame, MenuBarSpace::read(m_accessibility, m_workspace, m_screens))) {
        if (performSyntheticClick(frame->center(), secondaryClick))
            co_return true;
    }
    m_workspace.activate(item.pid);
    co_return true;
}

// Only where the item's element says it is now: a stored frame may since have gone to another item.
std::optional<QRectF> InteractionDispatcher::currentFrame(const LiveMenuBarItem& item) const
{
    if (!item.axElementBox)
        return std::nullopt;
    const QRectF frame = elementFrame(m_accessibility, item.axElementBox->element);
    if (frame.width() > 0 && frame.height() > 0)
        return frame;
    return std::nullopt;
}

bool InteractionDispatcher::performSyntheticClick(QPointF at, bool secondary)
{
    const std::optional<QPointF> cursor = m_hidEvents.cursorLocation();
    const MouseButton button = secondary ? MouseButton::right : MouseButton::left;
    const std::optional<MouseEvent> down = m_hidEvents.createMouseEvent(
        secondary ? MouseEventType::rightMouseDown : MouseEventType::leftMouseDown, at, button);
    if (!down)
        return false;
    const std::optional<MouseEvent> up = m_hidEvents.createMouseEvent(
        secondary ? MouseEventType::rightMouseUp : MouseEventType::leftMouseUp, at, button);
    if (!up)
        return false;

    m_hidEvents.post(*down);
    m_clock.blockingSleep(pauseBetweenDownAndUp);
    m_hidEvents.post(*up);
    if (cursor) {
        m_clock.blockingSleep(pauseBeforeCursorReturns);
        m_hidEvents.warpCursor(*cursor);
    }
    return true;
}

} // namespace tuckbay

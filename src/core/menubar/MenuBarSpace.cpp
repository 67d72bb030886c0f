/*
 * Works out which stretch of the primary display's menu bar can show status items, then answers
 * geometric questions about it. read() takes one snapshot of the bar, the camera housing and the
 * right edge of the owning application's menus, and the queries use only those stored numbers. The
 * snapshot does not follow later changes, so after a switch of application or display a new read()
 * is needed.
 */
#include "core/menubar/MenuBarSpace.h"

#include "core/menubar/ElementFrame.h"
#include "core/platform/Accessibility.h"
#include "core/platform/Screens.h"
#include "core/platform/Workspace.h"

#include <algorithm>
#include <chrono>

namespace tuckbay {

namespace {

    using namespace std::chrono_literals;

    // An application that does not answer must not hold up a discovery or a click for long.
    constexpr auto menusMessagingTimeout = 250ms;

    // Where the owning application's menus end: the right edge of the last of its menu bar's items.
    double menusRight(Accessibility& accessibility, Workspace& workspace)
    {
        // Each failure here returns 0, the same as a bar without menus, so an application that
        // does not answer widens the usable stretch instead of stopping read().
        const std::optional<RunningApplication> owner = workspace.menuBarOwningApplication();
        if (!owner)
            return 0;
        const AXElement application = accessibility.createApplication(owner->processIdentifier);
        accessibility.setMessagingTimeout(application, menusMessagingTimeout);
        const AXAttributeResult bar
            = accessibility.copyAttributeValue(application, QStringLiteral("AXMenuBar"));
        const AXElement* barElement = std::get_if<AXElement>(&bar.value);
        if (!bar.isSuccess() || !barElement || !*barElement)
            return 0;
        const AXAttributeResult menus
            = accessibility.copyAttributeValue(*barElement, QStringLiteral("AXChildren"));
        const auto* elements = std::get_if<std::vector<AXElement>>(&menus.value);
        if (!menus.isSuccess() || !elements)
            return 0;
        double right = 0;
        for (const AXElement& menu : *elements) {
            if (!menu)
                continue;
            const QRectF frame = elementFrame(accessibility, menu);
            if (frame.width() > 0)
                right = std::max(right, frame.right());
        }
        return right;
    }

} // namespace

MenuBarSpace::MenuBarSpace(const QRectF& bar, double menusRight, Gap notch)
    : m_bar(bar)
    , m_menusRight(menusRight)
    , m_notch(notch)
{
}

MenuBarSpace MenuBarSpace::read(Accessibility& accessibility, Workspace& workspace, Screens& screens)
{
    const QList<Screen> all = screens.screens();
    if (all.isEmpty())
        return {};
    const Screen& primary = all.first();
    // The primary screen's top is y = 0 in global coordinates; its frame's x is the same in both spaces.
    const QRectF bar(primary.frame.x(), 0, primary.frame.width(), primary.menuBarHeight());
    Gap notch;
    // Both areas are needed, as the housing is the gap between them: a left area ending at 700 and
    // a right one starting at 900 give 700 to 900. Otherwise the gap stays 0 to 0 and matches
    // nothing.
    if (primary.auxiliaryTopLeftArea && primary.auxiliaryTopRightArea)
        notch = { primary.auxiliaryTopLeftArea->right(), primary.auxiliaryTopRightArea->left() };
    return { bar, menusRight(accessibility, workspace), notch };
}

bool MenuBarSpace::shows(const QRectF& frame) const
{
    // The negated comparison refuses a NaN width along with zero and negative ones.
    if (!(frame.width() > 0) || frame.left() < 0 || frame.top() < 0)
        return false;
    if (!m_bar)
        return true;
    // Strict comparisons let an item touch the housing: with a gap of 700 to 900, one ending at
    // 700 passes and one ending at 701 does not.
    const bool underNotch = frame.left() < m_notch.right && frame.right() > m_notch.left;
    return frame.left() >= std::max(m_bar->left(), m_menusRight) && frame.right() <= m_bar->right()
        && frame.center().y() < m_bar->bottom() && !underNotch;
}

double MenuBarSpace::leftEnd() const
{
    if (!m_bar)
        return 0;
    // One point inside the menus: if they end at 400 the drop lands at 399, left of any item
    // shows() accepts. Without menus, -1 is raised to the bar's left edge.
    return std::max(m_bar->left(), m_menusRight - 1);
}

std::optional<QPointF> MenuBarSpace::rightEnd(double y) const
{
    if (!m_bar)
        return std::nullopt;
    // right() is x plus width and lies just outside the bar, so a bar from 0 to 1440 gives 1439,
    // which placeAt() still counts as inside.
    return QPointF(m_bar->right() - 1, y);
}

MenuBarPlace MenuBarSpace::placeAt(QPointF point, const QList<QRectF>& itemFrames) const
{
    // Spans are half-open, as neighbouring frames are: a point belongs to one of them at most.
    const auto spans = [&](double left, double right) { return point.x() >= left && point.x() < right; };
    if (!m_bar || !spans(m_bar->left(), m_bar->right()) || point.y() < m_bar->top()
        || point.y() >= m_bar->bottom())
        return MenuBarPlace::outside;
    const bool onItem = std::ranges::any_of(
        itemFrames, [&](const QRectF& frame) { return spans(frame.left(), frame.right()); });
    if (onItem || point.x() < m_menusRight || spans(m_notch.left, m_notch.right))
        return MenuBarPlace::occupied;
    return MenuBarPlace::empty;
}

} // namespace tuckbay

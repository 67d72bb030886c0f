#include "core/menubar/MenuBarHidingEngine.h"

#include "core/async/DetachedTask.h"
#include "core/common/AssignIfChanged.h"
#include "core/menubar/ElementFrame.h"
#include "core/menubar/MenuBarSpace.h"
#include "core/menubar/OrderingMove.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/Permissions.h"
#include "core/platform/Screens.h"
#include "core/platform/StatusBar.h"
#include "core/platform/StatusItemFrame.h"
#include "core/platform/Workspace.h"

#include <QCoroSignal>
#include <QDir>
#include <QPointer>
#include <algorithm>
#include <array>

using namespace std::chrono_literals;

namespace tuckbay {

namespace {

    const QString barrierAutosaveName = QStringLiteral("com.kestrel.tuckbay.barrier");

    constexpr double hiddenDropOffset = 24;
    constexpr double leftmostHiddenDrop = 220;
    constexpr double visibleDropOffset = 20;
    // An item that two drags did not put in its place will not go there: it is left where it is.
    constexpr int triesPerItem = 2;
    // The gap the menu bar leaves between items, for when no two adjacent items show it.
    constexpr double usualItemGap = 8;
    constexpr auto pauseAfterDrag = 80ms;
    constexpr auto pauseBetweenDragEvents = 35ms;
    constexpr auto pauseBeforeCursorReturns = 20ms;
    constexpr auto nativeRevealSettle = 160ms;
    constexpr auto nativeRevealRestore = 6s;
    constexpr auto spacerRevealSettle = 120ms;
    constexpr auto spacerRevealRestore = 4s;
    // Long enough for the window server to lay the menu bar out again after a barrier or allowlist change.
    constexpr auto barrierSettle = spacerRevealSettle;
    constexpr auto allowlistSettle = nativeRevealSettle;

    // The expanded barrier is a share of the screen's width, within bounds. Status items fill only the
    // right part of the bar, so a little over half the width pushes whatever sits left of the barrier
    // past the app menus, where nothing shows.
    constexpr double barrierShareOfScreen = 0.55;
    // On wide screens a share is more than needed: beyond this the barrier only pushes further what is
    // already gone.
    constexpr double longestBarrier = 1400;
    // On a narrow screen a share would not clear even a few items.
    constexpr double shortestBarrier = 320;
    // A common laptop screen, for when no screen answers.
    constexpr double screenWidthWhenUnknown = 1440;

} // namespace

MenuBarHidingEngine::MenuBarHidingEngine(const PlatformPorts& ports, QObject* parent)
    : HidingStatus(parent)
    , m_ports(ports)
{
    const RunningApplication own = ports.workspace.currentApplication();
    m_nativeBridge = new NativeMacOS27HidingBridge(ports.objectRuntime, own.bundleIdentifier, true,
        QDir::cleanPath(own.bundlePath.value_or(QString())), this);
    m_reportedStatusSummary = statusSummary();
    m_reportedRequiresMove = requiresMoveToApplications();
    connect(m_nativeBridge, &NativeMacOS27HidingBridge::statusMessageChanged, this,
        &MenuBarHidingEngine::reportBridgeStatus);
}

MenuBarHidingEngine::~MenuBarHidingEngine()
{
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();
}

QString MenuBarHidingEngine::desktopName() const
{
    return tr("macOS 27");
}

QList<MenuBarHidingStrategy> MenuBarHidingEngine::strategies() const
{
    const auto all = allCases<MenuBarHidingStrategy>();
    return { all.begin(), all.end() };
}

QString MenuBarHidingEngine::strategyName(MenuBarHidingStrategy strategy) const
{
    return displayName(strategy);
}

QString MenuBarHidingEngine::strategySubtitle(MenuBarHidingStrategy strategy) const
{
    return subtitle(strategy);
}

bool MenuBarHidingEngine::requiresMoveToApplications() const
{
    return m_nativeBridge->requiresMoveToApplications();
}

QString MenuBarHidingEngine::statusMessage() const
{
    return m_nativeBridge->statusMessage();
}

QString MenuBarHidingEngine::statusSummary() const
{
    if (m_appsOutOfOrder.isEmpty())
        return strategySummary();
    return tr("%1. Won't move to its place in the Always Visible order: %2")
        .arg(strategySummary(), m_appsOutOfOrder.join(QStringLiteral(", ")));
}

QString MenuBarHidingEngine::strategySummary() const
{
    switch (m_currentStrategy) {
    case MenuBarHidingStrategy::nativeMacOS27:
        if (m_appsOutsideAllowlist.isEmpty())
            return m_nativeBridge->statusMessage();
        return tr("%1. Can't stay in the menu bar with native hiding (no bundle identifier): %2")
            .arg(m_nativeBridge->statusMessage(), m_appsOutsideAllowlist.join(QStringLiteral(", ")));
    case MenuBarHidingStrategy::spacerBarrier:
        return m_barrier == Barrier::expanded ? tr("Spacer barrier expanded") : tr("Spacer barrier idle");
    case MenuBarHidingStrategy::catalogOnly:
        return tr("Catalog Only (hiding disabled)");
    }
    Q_UNREACHABLE();
    return {};
}

void MenuBarHidingEngine::configureBarrierItem()
{
    if (m_barrierItem)
        return;
    m_barrierItem = m_ports.statusBar.statusItemWithLength(0);
    m_barrierItem->setAutosaveName(barrierAutosaveName);
    m_barrierItem->setVisible(true);
    m_barrierItem->setTitle(QString());
    m_barrierItem->setImage(QImage());
    m_barrierItem->setEnabled(false);
}

void MenuBarHidingEngine::tearDown()
{
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();
    m_nativeBridge->clearHiding();
    setItemsOutsideAllowlist({});
    setItemsOutOfOrder({});
    setOthersLeftOut(false);
    m_barrierItem.reset();
    // A barrier made later starts collapsed; remembering "expanded" would keep it from ever widening.
    m_barrier = Barrier::collapsed;
    reportStatusSummary();
}

void MenuBarHidingEngine::setBarrier(Barrier barrier)
{
    if (!m_barrierItem || barrier == m_barrier)
        return;
    m_barrier = barrier;
    m_barrierItem->setLength(barrier == Barrier::expanded ? expandedBarrierLength() : 0);
    reportStatusSummary();
}

void MenuBarHidingEngine::setCurrentStrategy(MenuBarHidingStrategy strategy)
{
    m_currentStrategy = strategy;
    reportStatusSummary();
}

// The bridge decides about the move only where it also says something new.
void MenuBarHidingEngine::reportBridgeStatus()
{
    emit statusMessageChanged();
    assignIfChanged(static_cast<HidingStatus*>(this), m_reportedRequiresMove, requiresMoveToApplications(),
        &HidingStatus::requiresMoveToApplicationsChanged);
    reportStatusSummary();
}

void MenuBarHidingEngine::reportStatusSummary()
{
    const QString summary = statusSummary();
    if (summary == m_reportedStatusSummary)
        return;
    m_reportedStatusSummary = summary;
    emit statusSummaryChanged();
}

double MenuBarHidingEngine::expandedBarrierLength() const
{
    const std::optional<Screen> screen = m_ports.screens.mainScreen();
    const double width = screen ? screen->frame.width() : screenWidthWhenUnknown;
    return std::clamp(width * barrierShareOfScreen, shortestBarrier, longestBarrier);
}

QCoro::Task<bool> MenuBarHidingEngine::applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
    MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame, QSet<QString> extraAllowedBundleIDs)
{
    const quint64 apply = ++m_latestApply;
    setCurrentStrategy(strategy);
    // Every strategy puts its own allowlist, or none, in place of one that left others out.
    setOthersLeftOut(false);
    const Barrier barrierBefore = m_barrier;
    const QSet<QString> shown = layout.shown();
    const bool itemsReturned = co_await applyStrategy(
        shown, layout.hidden, liveItems, strategy, triggerFrame, extraAllowedBundleIDs, apply);
    // What a barrier that has collapsed brings back into sight shows once the window server has caught up.
    if (barrierBefore == Barrier::expanded && m_barrier == Barrier::collapsed)
        co_await m_ports.clock.sleep(barrierSettle);
    if (apply == m_latestApply && m_ports.permissions.isProcessTrusted())
        co_await arrangeOrder(layout.arranged, liveItems, apply);
    co_return itemsReturned;
}

QCoro::Task<bool> MenuBarHidingEngine::applyStrategy(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
    QList<LiveMenuBarItem> liveItems, MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame,
    QSet<QString> extraAllowedBundleIDs, quint64 apply)
{
    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27: {
        setBarrier(Barrier::collapsed);
        m_allowlistWanted = !hiddenIDs.isEmpty();
        if (hiddenIDs.isEmpty()) {
            m_currentVisibleBundleIDs.clear();
            setItemsOutsideAllowlist({});
            co_return co_await endAllowlist();
        }
        const bool wasHiding = m_nativeBridge->isHiding();
        const QSet<QString> allowedBefore = m_currentVisibleBundleIDs;
        applyAllowlist(visibleIDs, liveItems, extraAllowedBundleIDs);
        // Where the visible items stand, to be put in order, shows once the window server has caught up
        // with a changed allowlist: what it lets in takes places, and what it takes out makes room, which
        // brings items a full bar left out into sight.
        if (!wasHiding || allowedBefore != m_currentVisibleBundleIDs)
            co_await m_ports.clock.sleep(allowlistSettle);
        co_return false;
    }
    case MenuBarHidingStrategy::spacerBarrier: {
        setItemsOutsideAllowlist({});
        const bool itemsReturned = co_await endAllowlist();
        configureBarrierItem();
        m_barrierWanted = hiddenIDs.isEmpty() ? Barrier::collapsed : Barrier::expanded;
        // With nothing hidden the barrier stays collapsed and every item shows wherever it sits.
        if (apply == m_latestApply && !hiddenIDs.isEmpty() && m_ports.permissions.isProcessTrusted())
            co_await arrangeAroundBarrier(visibleIDs, hiddenIDs, liveItems, triggerFrame, apply);
        if (apply == m_latestApply)
            setBarrier(m_barrierWanted);
        co_return itemsReturned;
    }
    case MenuBarHidingStrategy::catalogOnly:
        setBarrier(Barrier::collapsed);
        setItemsOutsideAllowlist({});
        co_return co_await endAllowlist();
    }
    Q_UNREACHABLE();
    co_return false;
}

// The allowlist names applications, not items, and only by a bundle identifier the system knows: a
// substitute that discovery made up for an application without one allows nothing, so such an
// application's items cannot stay, and the user is told so instead of seeing them vanish.
void MenuBarHidingEngine::applyAllowlist(const QSet<QString>& visibleIDs,
    const QList<LiveMenuBarItem>& liveItems, const QSet<QString>& extraAllowedBundleIDs)
{
    const QSet<QString> running = runningBundleIDs();
    QSet<QString> allowed = extraAllowedBundleIDs & running;
    QList<LiveMenuBarItem> outside;
    for (const LiveMenuBarItem& item : liveItems) {
        if (!running.contains(item.bundleIdentifier))
            outside.append(item);
        else if (visibleIDs.contains(item.id()))
            allowed.insert(item.bundleIdentifier);
    }
    m_currentVisibleBundleIDs = allowed;
    m_nativeBridge->applyAllowlist(allowed, true);
    setItemsOutsideAllowlist(m_nativeBridge->isHiding() ? outside : QList<LiveMenuBarItem>());
}

QSet<QString> MenuBarHidingEngine::runningBundleIDs() const
{
    QSet<QString> bundles;
    for (const RunningApplication& application : m_ports.workspace.runningApplications()) {
        if (application.bundleIdentifier && !application.bundleIdentifier->isEmpty())
            bundles.insert(*application.bundleIdentifier);
    }
    return bundles;
}

void MenuBarHidingEngine::setItemsOutsideAllowlist(const QList<LiveMenuBarItem>& items)
{
    QSet<QString> ids;
    QStringList names;
    for (const LiveMenuBarItem& item : items) {
        ids.insert(item.id());
        if (!names.contains(item.appName))
            names.append(item.appName);
    }
    if (ids == m_itemsOutsideAllowlist)
        return;
    m_itemsOutsideAllowlist = ids;
    m_appsOutsideAllowlist = names;
    emit itemsOutsideAllowlistChanged();
    reportStatusSummary();
}

// The items an allowlist removed return only once the window server has caught up, and discovery has
// never seen those that were removed from the start.
QCoro::Task<bool> MenuBarHidingEngine::endAllowlist()
{
    const bool wasHiding = m_nativeBridge->isHiding();
    m_nativeBridge->clearHiding();
    if (!wasHiding)
        co_return false;
    co_await m_ports.clock.sleep(allowlistSettle);
    co_return true;
}

// Hidden items go left of the barrier and visible ones right of the trigger, so that the barrier, once
// wide, pushes out exactly the hidden ones. Places are read afresh before every drag, since each drag
// shifts its neighbours and the frames of the last discovery go stale; an item that a drag did not move
// (one that cannot be grabbed) is not tried twice. What is already in place is not touched, so repeating
// a layout drags nothing, while a layout the user disturbed is put right.
QCoro::Task<> MenuBarHidingEngine::arrangeAroundBarrier(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
    QList<LiveMenuBarItem> liveItems, TriggerFrameSource triggerFrame, quint64 apply)
{
    QSet<QString> tried;
    QSet<QString> cleared;
    bool othersLeftOut = false;
    while (apply == m_latestApply) {
        const std::optional<Drag> drag
            = nextMisplacedItem(visibleIDs, hiddenIDs, liveItems, triggerFrame, tried);
        if (!drag)
            break;
        if (m_barrier == Barrier::expanded) {
            // What the barrier pushed out cannot be grabbed, and collapsing it moves everything left of it.
            setBarrier(Barrier::collapsed);
            co_await m_ports.clock.sleep(barrierSettle);
            continue;
        }
        // Out of sight in a full bar or under the notch, and no drag of another brings it in.
        if (!drag->inSight && !othersLeftOut && canMakeRoomFor(drag->bundleID)) {
            // With the other applications left out for a moment it can be grabbed where it is found again.
            leaveOthersOut(QSet<QString> { drag->bundleID });
            co_await m_ports.clock.sleep(allowlistSettle);
            othersLeftOut = true;
            continue;
        }
        if (const std::optional<Drag> clearing
            = drag->inSight ? std::nullopt : clearingDrag(*drag, liveItems, cleared)) {
            cleared.insert(clearing->itemID);
            performCommandDrag(clearing->from, clearing->to);
            co_await m_ports.clock.sleep(pauseAfterDrag);
            continue;
        }
        tried.insert(drag->itemID);
        if (drag->inSight) {
            performCommandDrag(drag->from, drag->to);
            co_await m_ports.clock.sleep(pauseAfterDrag);
        }
        // A newer apply has put its own allowlist in place of this one, or none.
        if (othersLeftOut && apply == m_latestApply) {
            letOthersBackIn();
            co_await m_ports.clock.sleep(allowlistSettle);
        }
        othersLeftOut = false;
    }
    if (othersLeftOut && apply == m_latestApply)
        letOthersBackIn();
}

std::optional<MenuBarHidingEngine::Drag> MenuBarHidingEngine::nextMisplacedItem(
    const QSet<QString>& visibleIDs, const QSet<QString>& hiddenIDs, const QList<LiveMenuBarItem>& liveItems,
    const TriggerFrameSource& triggerFrame, const QSet<QString>& tried) const
{
    const std::optional<QRectF> trigger = triggerFrame ? triggerFrame() : std::nullopt;
    const std::optional<QRectF> barrier
        = m_barrierItem ? statusItemFrame(*m_barrierItem, m_ports.screens) : std::nullopt;
    if (!trigger || !(trigger->width() > 0) || !barrier)
        return std::nullopt;
    const double midY = trigger->center().y();
    const MenuBarSpace space = menuBarSpace();
    const double hiddenDropX = std::max(barrier->left() - hiddenDropOffset, leftmostHiddenDrop);
    const QPointF visibleDrop(trigger->right() + visibleDropOffset, midY);
    std::optional<Drag> outOfSight;
    for (const bool hiddenPass : { true, false }) {
        const QSet<QString>& ids = hiddenPass ? hiddenIDs : visibleIDs;
        for (const LiveMenuBarItem& item : liveItems) {
            // System items cannot be moved, and an item without an element has no place to be read.
            if (item.isSystemItem || !item.axElementBox || !ids.contains(item.id())
                || tried.contains(item.id()))
                continue;
            const QRectF frame = elementFrame(m_ports.accessibility, item.axElementBox->element);
            const bool leftOfBarrier = frame.center().x() < barrier->center().x();
            if (!(frame.width() > 0) || leftOfBarrier == hiddenPass)
                continue;
            const Drag drag { item.id(), item.bundleIdentifier, space.shows(frame), !hiddenPass, frame,
                { frame.center().x(), midY },
                hiddenPass ? hiddenDrop(hiddenDropX, frame, space, midY) : visibleDrop };
            // An item out of sight cannot be grabbed: the drags of those that can may bring it in.
            if (drag.inSight)
                return drag;
            if (!outOfSight)
                outOfSight = drag;
        }
    }
    return outOfSight;
}

// A visible item left of the barrier that the bar does not show moves right, into sight, as the hidden
// items between it and the barrier go to the left end, as a person would clear its way: the one nearest
// to it that the bar shows first. Each is moved once at most.
std::optional<MenuBarHidingEngine::Drag> MenuBarHidingEngine::clearingDrag(
    const Drag& stuck, const QList<LiveMenuBarItem>& liveItems, const QSet<QString>& cleared) const
{
    const std::optional<QRectF> barrier
        = m_barrierItem ? statusItemFrame(*m_barrierItem, m_ports.screens) : std::nullopt;
    if (!barrier || !stuck.movesRight)
        return std::nullopt;
    const MenuBarSpace space = menuBarSpace();
    std::optional<Drag> nearest;
    for (const LiveMenuBarItem& item : liveItems) {
        if (item.isSystemItem || !item.axElementBox || cleared.contains(item.id()))
            continue;
        const QRectF frame = elementFrame(m_ports.accessibility, item.axElementBox->element);
        if (frame.left() < stuck.frame.right() || frame.center().x() >= barrier->center().x()
            || !space.shows(frame) || (nearest && nearest->frame.left() < frame.left()))
            continue;
        nearest = Drag { item.id(), item.bundleIdentifier, true, false, frame,
            { frame.center().x(), stuck.from.y() }, { space.leftEnd(), stuck.from.y() } };
    }
    return nearest;
}

// The Always Visible items the bar shows stand left to right in the shelf's order. Places are read afresh
// before every drag; the items already in order stay, and each drag puts one more in its place beside an
// item that is (OrderingMove), so that an order already right costs no drag. An item that will not go to
// its place after a couple of tries (one that cannot be grabbed, or that the system keeps where it is) is
// left there and reported, and the others are put in order around it. Each drag either lengthens the run
// of items in order or counts against one item's tries, so the work is bounded; the cap on drags keeps it
// so even when someone else moves items meanwhile.
QCoro::Task<> MenuBarHidingEngine::arrangeOrder(
    QStringList visibleIDs, QList<LiveMenuBarItem> liveItems, quint64 apply)
{
    QStringList wanted = visibleIDs;
    QHash<QString, int> failedTries;
    std::optional<double> gap;
    const qsizetype mostDrags = (triesPerItem + 1) * visibleIDs.size();
    for (qsizetype drags = 0; apply == m_latestApply && drags < mostDrags; ++drags) {
        const QList<Placed> places = placesInSight(wanted, liveItems);
        QStringList current;
        for (const Placed& place : places)
            current.append(place.id);
        QStringList wantedInSight = wanted;
        wantedInSight.removeIf([&](const QString& id) { return !current.contains(id); });
        const std::optional<OrderingMove> move = OrderingMove::next(current, wantedInSight);
        if (!move)
            break;
        if (!gap)
            gap = itemGap(liveItems);
        const QRectF item = places[current.indexOf(move->item)].frame;
        const QRectF anchor = places[current.indexOf(move->anchor)].frame;
        performCommandDrag(item.center(), orderingDrop(item, anchor, move->before, *gap));
        co_await m_ports.clock.sleep(pauseAfterDrag);
        const QStringList after = barOrder(wanted, liveItems);
        const qsizetype itemAt = after.indexOf(move->item);
        const bool inPlace = itemAt >= 0 && after.indexOf(move->anchor) == itemAt + (move->before ? 1 : -1);
        if (!inPlace && ++failedTries[move->item] >= triesPerItem)
            wanted.removeOne(move->item);
    }
    if (apply != m_latestApply)
        co_return;
    QList<LiveMenuBarItem> outOfOrder;
    for (const LiveMenuBarItem& item : liveItems) {
        if (visibleIDs.contains(item.id()) && !wanted.contains(item.id()))
            outOfOrder.append(item);
    }
    setItemsOutOfOrder(outOfOrder);
}

QStringList MenuBarHidingEngine::barOrder(
    const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const
{
    QStringList order;
    for (const Placed& place : placesInSight(ids, liveItems))
        order.append(place.id);
    return order;
}

// System items cannot be moved, and an item without an element has no place to be read.
QList<MenuBarHidingEngine::Placed> MenuBarHidingEngine::placesInSight(
    const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const
{
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    const MenuBarSpace space = menuBarSpace();
    QList<Placed> places;
    for (const LiveMenuBarItem& item : liveItems) {
        if (item.isSystemItem || !item.axElementBox || !wanted.contains(item.id()))
            continue;
        const QRectF frame = elementFrame(m_ports.accessibility, item.axElementBox->element);
        if (frame.width() > 0 && space.shows(frame))
            places.append({ item.id(), frame });
    }
    std::ranges::sort(places, {}, [](const Placed& place) { return place.frame.left(); });
    return places;
}

// The narrowest gap between two items standing side by side.
double MenuBarHidingEngine::itemGap(const QList<LiveMenuBarItem>& liveItems) const
{
    QList<QRectF> frames;
    for (const LiveMenuBarItem& item : liveItems) {
        if (!item.axElementBox)
            continue;
        if (const QRectF frame = elementFrame(m_ports.accessibility, item.axElementBox->element);
            frame.width() > 0)
            frames.append(frame);
    }
    std::ranges::sort(frames, {}, [](const QRectF& frame) { return frame.left(); });
    std::optional<double> narrowest;
    for (qsizetype i = 1; i < frames.size(); ++i) {
        const double gap = frames[i].left() - frames[i - 1].right();
        if (gap > 0 && (!narrowest || gap < *narrowest))
            narrowest = gap;
    }
    return narrowest.value_or(usualItemGap);
}

// A drop in the anchor's left quarter lands before it, in its right quarter after it. Taking the dragged
// item out first moves whatever stood left of it to the right by its width and a gap, the anchor too.
QPointF MenuBarHidingEngine::orderingDrop(const QRectF& item, const QRectF& anchor, bool before, double gap)
{
    const double shift = anchor.left() < item.left() ? item.width() + gap : 0;
    const double quarter = anchor.width() / 4;
    return { (before ? anchor.left() + quarter : anchor.right() - quarter) + shift, item.center().y() };
}

void MenuBarHidingEngine::setItemsOutOfOrder(const QList<LiveMenuBarItem>& items)
{
    QSet<QString> ids;
    QStringList names;
    for (const LiveMenuBarItem& item : items) {
        ids.insert(item.id());
        names.append(item.appName);
    }
    if (ids == m_itemsOutOfOrder)
        return;
    m_itemsOutOfOrder = ids;
    m_appsOutOfOrder = names;
    reportStatusSummary();
}

// Taking the item out moves everything left of it to the right, the items near the drop point too: where
// that puts them under the notch, the drop lands before the next item the bar shows, which may be past the
// barrier. The left end is left of the barrier whatever the bar shows.
QPointF MenuBarHidingEngine::hiddenDrop(double x, const QRectF& item, const MenuBarSpace& space, double y)
{
    const bool clearRun = space.shows(QRectF(x, item.top(), item.left() - x, item.height()));
    return { clearRun ? x : space.leftEnd(), y };
}

void MenuBarHidingEngine::performCommandDrag(QPointF from, QPointF to)
{
    HIDEvents& hid = m_ports.hidEvents;
    const std::optional<QPointF> cursor = hid.cursorLocation();
    const QPointF halfway((from.x() + to.x()) / 2, from.y());
    std::array<std::optional<MouseEvent>, 4> events {
        hid.createMouseEvent(MouseEventType::leftMouseDown, from, MouseButton::left),
        hid.createMouseEvent(MouseEventType::leftMouseDragged, halfway, MouseButton::left),
        hid.createMouseEvent(MouseEventType::leftMouseDragged, to, MouseButton::left),
        hid.createMouseEvent(MouseEventType::leftMouseUp, to, MouseButton::left),
    };
    if (std::any_of(events.cbegin(), events.cend(), [](const auto& event) { return !event; }))
        return;
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i]->flags = commandEventFlag;
        if (i > 0)
            m_ports.clock.blockingSleep(pauseBetweenDragEvents);
        hid.post(*events[i]);
    }
    if (cursor) {
        m_ports.clock.blockingSleep(pauseBeforeCursorReturns);
        hid.warpCursor(*cursor);
    }
}

QCoro::Task<bool> MenuBarHidingEngine::withTemporarilyRevealedItem(QString bundleID,
    MenuBarHidingStrategy strategy, bool hasHiddenItems, std::function<QCoro::Task<bool>()> perform)
{
    const bool restorePending = isRestorePending();
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();

    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27: {
        if (!m_nativeBridge->isAvailable() || !hasHiddenItems)
            co_return co_await perform();
        QSet<QString> revealed = m_currentVisibleBundleIDs;
        if (runningBundleIDs().contains(bundleID))
            revealed.insert(bundleID);
        m_nativeBridge->applyAllowlist(revealed, true);
        co_await m_ports.clock.sleep(nativeRevealSettle);
        const bool result = co_await perform();
        // Back to what the latest apply asked when the restore falls due: a sync during the reveal may
        // have allowed the revealed application since, or ended the allowlist.
        scheduleRestore(nativeRevealRestore);
        co_return result;
    }
    case MenuBarHidingStrategy::spacerBarrier: {
        // A reveal within an earlier one's restore time finds the barrier collapsed by it, and takes
        // over its restore.
        const bool restores = m_barrier == Barrier::expanded || restorePending;
        if (m_barrier == Barrier::expanded) {
            setBarrier(Barrier::collapsed);
            co_await m_ports.clock.sleep(spacerRevealSettle);
        }
        const bool result = co_await perform();
        if (restores)
            scheduleRestore(spacerRevealRestore);
        co_return result;
    }
    case MenuBarHidingStrategy::catalogOnly:
        co_return co_await perform();
    }
    Q_UNREACHABLE();
    co_return false;
}

bool MenuBarHidingEngine::canLeaveItemsOut() const
{
    return m_nativeBridge->isAvailable() && !m_nativeBridge->requiresMoveToApplications();
}

// The allowlist names applications by bundle identifier: one that has none cannot be let through alone.
bool MenuBarHidingEngine::canMakeRoomFor(const QString& bundleID) const
{
    return canLeaveItemsOut() && runningBundleIDs().contains(bundleID);
}

QCoro::Task<bool> MenuBarHidingEngine::withRoomForItem(
    QString bundleID, std::function<QCoro::Task<bool>()> perform)
{
    // Without room to make, a restore that an earlier reveal left pending stays: it is still needed.
    if (!canMakeRoomFor(bundleID))
        co_return co_await perform();
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();
    // A barrier would push out what sits left of it, where a hidden item is.
    setBarrier(Barrier::collapsed);
    leaveOthersOut(QSet<QString> { bundleID });
    co_await m_ports.clock.sleep(nativeRevealSettle);
    const bool result = co_await perform();
    scheduleRestore(nativeRevealRestore);
    co_return result;
}

// Whatever a reveal changed goes back to what the latest apply asked: the allowlist it wanted, or none,
// and under the barrier the barrier's width.
void MenuBarHidingEngine::restoreLatestApply()
{
    if (m_currentStrategy == MenuBarHidingStrategy::nativeMacOS27 && m_allowlistWanted)
        m_nativeBridge->applyAllowlist(m_currentVisibleBundleIDs, true);
    else
        m_nativeBridge->clearHiding();
    if (m_currentStrategy == MenuBarHidingStrategy::spacerBarrier)
        setBarrier(m_barrierWanted);
    setOthersLeftOut(false);
}

void MenuBarHidingEngine::leaveOthersOut(const QSet<QString>& letThrough)
{
    m_nativeBridge->applyAllowlist(letThrough, true);
    setOthersLeftOut(true);
}

// Outside an allowlist apply, which puts its own in place.
void MenuBarHidingEngine::letOthersBackIn()
{
    m_nativeBridge->clearHiding();
    setOthersLeftOut(false);
}

void MenuBarHidingEngine::setOthersLeftOut(bool leftOut)
{
    if (std::exchange(m_othersLeftOut, leftOut) && !leftOut)
        emit othersLetBackIn();
}

QCoro::Task<> MenuBarHidingEngine::untilOthersAreBack()
{
    if (!m_othersLeftOut)
        co_return;
    co_await qCoro(this, &MenuBarHidingEngine::othersLetBackIn);
    co_await m_ports.clock.sleep(allowlistSettle);
}

MenuBarSpace MenuBarHidingEngine::menuBarSpace() const
{
    return MenuBarSpace::read(m_ports.accessibility, m_ports.workspace, m_ports.screens);
}

bool MenuBarHidingEngine::isLeftOfBarrier(const QRectF& frame) const
{
    const std::optional<QRectF> barrier
        = m_barrierItem ? statusItemFrame(*m_barrierItem, m_ports.screens) : std::nullopt;
    return barrier && frame.center().x() < barrier->center().x();
}

// New status items come in at the left end, where a full bar or the camera housing leaves them out, and
// Tuckbay's own is the one item it must never lose. It goes to the right end as a person would take it
// there, with a Command-drag, which needs it in sight first: other items are left out for that moment.
QCoro::Task<TriggerPlace> MenuBarHidingEngine::keepTriggerInSight(TriggerFrameSource triggerFrame)
{
    // What the layout just asked shows once the window server has caught up: an allowlist that takes
    // items out moves the trigger too.
    co_await m_ports.clock.sleep(allowlistSettle);
    const MenuBarSpace space = menuBarSpace();
    const auto inSight = [&] {
        const std::optional<QRectF> frame = triggerFrame ? triggerFrame() : std::nullopt;
        return !frame || space.shows(*frame);
    };
    if (inSight())
        co_return TriggerPlace::inSight;
    if (!m_ports.permissions.isProcessTrusted())
        co_return TriggerPlace::outOfSight;
    const bool madeRoom = co_await makeRoomForTrigger(triggerFrame, space);
    bool dragged = false;
    if (const std::optional<QRectF> frame = triggerFrame(); frame && space.shows(*frame)) {
        if (const std::optional<QPointF> drop = space.rightEnd(frame->center().y())) {
            performCommandDrag(frame->center(), *drop);
            co_await m_ports.clock.sleep(pauseAfterDrag);
            dragged = true;
        }
    }
    if (madeRoom) {
        restoreLatestApply();
        co_await m_ports.clock.sleep(allowlistSettle);
    }
    if (!inSight())
        co_return TriggerPlace::outOfSight;
    co_return dragged ? TriggerPlace::movedIntoSight : TriggerPlace::inSight;
}

QCoro::Task<bool> MenuBarHidingEngine::makeRoomForTrigger(
    TriggerFrameSource triggerFrame, const MenuBarSpace& space)
{
    bool changed = false;
    if (const std::optional<QRectF> frame = triggerFrame();
        frame && m_barrier == Barrier::expanded && isLeftOfBarrier(*frame)) {
        setBarrier(Barrier::collapsed);
        co_await m_ports.clock.sleep(barrierSettle);
        changed = true;
    }
    if (const std::optional<QRectF> frame = triggerFrame();
        frame && !space.shows(*frame) && canLeaveItemsOut()) {
        // Tuckbay's own items and the system's stay.
        leaveOthersOut({});
        co_await m_ports.clock.sleep(allowlistSettle);
        changed = true;
    }
    co_return changed;
}

// At most one restore is pending: the next reveal and tearDown() cancel it, and it does nothing once
// the engine is gone.
void MenuBarHidingEngine::scheduleRestore(Clock::Seconds after)
{
    const Cancellation cancellation;
    m_temporaryRevealTask = cancellation;
    startDetached([self = QPointer(this), &clock = m_ports.clock, cancellation, after]() -> QCoro::Task<> {
        const bool slept = co_await clock.sleep(after, cancellation);
        if (!slept || !self)
            co_return;
        self->m_temporaryRevealTask.reset();
        self->restoreLatestApply();
    });
}

bool MenuBarHidingEngine::isRestorePending() const
{
    return m_temporaryRevealTask && !m_temporaryRevealTask->isCancelled();
}

} // namespace tuckbay

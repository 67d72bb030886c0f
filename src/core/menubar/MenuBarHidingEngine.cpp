#include "core/menubar/MenuBarHidingEngine.h"

#include "core/async/DetachedTask.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/Permissions.h"
#include "core/platform/Screens.h"
#include "core/platform/StatusBar.h"
#include "core/platform/Workspace.h"

#include <QDir>
#include <QPointer>
#include <algorithm>
#include <array>

using namespace std::chrono_literals;

namespace tuckbay {

namespace {

    const QString barrierAutosaveName = QStringLiteral("com.kestrel.tuckbay.barrier");

    // An item counts as on the wrong side of the trigger only beyond this many points.
    constexpr double sideTolerance = 4;
    constexpr double hiddenDropOffset = 24;
    constexpr double leftmostHiddenDrop = 220;
    constexpr double visibleDropOffset = 20;
    constexpr auto pauseAfterDrag = 80ms;
    constexpr auto pauseBetweenDragEvents = 35ms;
    constexpr auto pauseBeforeCursorReturns = 20ms;
    constexpr auto nativeRevealSettle = 160ms;
    constexpr auto nativeRevealRestore = 6s;
    constexpr auto spacerRevealSettle = 120ms;
    constexpr auto spacerRevealRestore = 4s;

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

    QString sortedJoined(const QSet<QString>& ids)
    {
        QStringList sorted(ids.cbegin(), ids.cend());
        sorted.sort();
        return sorted.join(QLatin1Char(','));
    }

    QString spacerSignature(const QSet<QString>& visibleIDs, const QSet<QString>& hiddenIDs)
    {
        return QStringLiteral("spacerBarrier|v:") + sortedJoined(visibleIDs) + QStringLiteral("|h:")
            + sortedJoined(hiddenIDs);
    }

    // System items cannot be moved, and an item without a width has no place to grab.
    bool isDraggable(const LiveMenuBarItem& item)
    {
        return !item.isSystemItem && item.frame.width() > 0;
    }

} // namespace

MenuBarHidingEngine::MenuBarHidingEngine(const PlatformPorts& ports, QObject* parent)
    : QObject(parent)
    , m_ports(ports)
{
    const RunningApplication own = ports.workspace.currentApplication();
    m_nativeBridge = new NativeMacOS27HidingBridge(ports.objectRuntime, own.bundleIdentifier, true,
        QDir::cleanPath(own.bundlePath.value_or(QString())), this);
}

MenuBarHidingEngine::~MenuBarHidingEngine()
{
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();
}

QString MenuBarHidingEngine::statusSummary() const
{
    switch (m_currentStrategy) {
    case MenuBarHidingStrategy::nativeMacOS27:
        return m_nativeBridge->statusMessage();
    case MenuBarHidingStrategy::spacerBarrier:
        return m_barrier == Barrier::expanded ? QStringLiteral("Spacer barrier expanded")
                                              : QStringLiteral("Spacer barrier idle");
    case MenuBarHidingStrategy::catalogOnly:
        return QStringLiteral("Catalog Only (hiding disabled)");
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
    m_barrierItem.reset();
    // A barrier made later starts collapsed; remembering "expanded" would keep it from ever widening.
    m_barrier = Barrier::collapsed;
}

void MenuBarHidingEngine::setBarrier(Barrier barrier)
{
    if (!m_barrierItem || barrier == m_barrier)
        return;
    m_barrier = barrier;
    m_barrierItem->setLength(barrier == Barrier::expanded ? expandedBarrierLength() : 0);
}

double MenuBarHidingEngine::expandedBarrierLength() const
{
    const std::optional<Screen> screen = m_ports.screens.mainScreen();
    const double width = screen ? screen->frame.width() : screenWidthWhenUnknown;
    return std::clamp(width * barrierShareOfScreen, shortestBarrier, longestBarrier);
}

QCoro::Task<> MenuBarHidingEngine::applyVisibility(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
    QList<LiveMenuBarItem> liveItems, MenuBarHidingStrategy strategy, std::optional<QRectF> triggerFrame,
    QSet<QString> extraAllowedBundleIDs)
{
    m_currentStrategy = strategy;
    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27: {
        setBarrier(Barrier::collapsed);
        QSet<QString> allowed = extraAllowedBundleIDs;
        for (const LiveMenuBarItem& item : liveItems) {
            if (visibleIDs.contains(item.id()))
                allowed.insert(item.bundleIdentifier);
        }
        m_currentVisibleBundleIDs = allowed;
        if (!hiddenIDs.isEmpty())
            m_nativeBridge->applyAllowlist(allowed, true);
        else
            m_nativeBridge->clearHiding();
        co_return;
    }
    case MenuBarHidingStrategy::spacerBarrier: {
        m_nativeBridge->clearHiding();
        configureBarrierItem();
        const QString signature = spacerSignature(visibleIDs, hiddenIDs);
        if (signature != m_lastAppliedSignature && m_ports.permissions.isProcessTrusted() && triggerFrame
            && triggerFrame->width() > 0 && !liveItems.isEmpty())
            co_await rearrange(visibleIDs, hiddenIDs, liveItems, *triggerFrame);
        setBarrier(hiddenIDs.isEmpty() ? Barrier::collapsed : Barrier::expanded);
        m_lastAppliedSignature = signature;
        co_return;
    }
    case MenuBarHidingStrategy::catalogOnly:
        m_nativeBridge->clearHiding();
        setBarrier(Barrier::collapsed);
        co_return;
    }
}

// Hidden items go left of the trigger and visible ones right of it, so that the barrier, once wide,
// pushes exactly the hidden ones out. The frames are those of the last discovery.
QCoro::Task<> MenuBarHidingEngine::rearrange(
    QSet<QString> visibleIDs, QSet<QString> hiddenIDs, QList<LiveMenuBarItem> liveItems, QRectF triggerFrame)
{
    const double left = triggerFrame.left();
    const double right = triggerFrame.right();
    const double midY = triggerFrame.center().y();
    for (const LiveMenuBarItem& item : liveItems) {
        if (!hiddenIDs.contains(item.id()) || !isDraggable(item)
            || item.frame.left() <= right + sideTolerance)
            continue;
        performCommandDrag({ item.frame.center().x(), midY },
            { std::max(left - hiddenDropOffset, leftmostHiddenDrop), midY });
        co_await m_ports.clock.sleep(pauseAfterDrag);
    }
    for (const LiveMenuBarItem& item : liveItems) {
        if (!visibleIDs.contains(item.id()) || !isDraggable(item)
            || item.frame.right() >= left - sideTolerance)
            continue;
        performCommandDrag({ item.frame.center().x(), midY }, { right + visibleDropOffset, midY });
        co_await m_ports.clock.sleep(pauseAfterDrag);
    }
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
    if (m_temporaryRevealTask)
        m_temporaryRevealTask->cancel();

    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27: {
        if (!m_nativeBridge->isAvailable() || !hasHiddenItems)
            co_return co_await perform();
        m_nativeBridge->applyAllowlist(m_currentVisibleBundleIDs + QSet<QString> { bundleID }, true);
        co_await m_ports.clock.sleep(nativeRevealSettle);
        const bool result = co_await perform();
        // The allowlist as it stands after the click: a sync may have changed it meanwhile.
        scheduleRestore(
            nativeRevealRestore, [restoreSet = m_currentVisibleBundleIDs](MenuBarHidingEngine& engine) {
                if (engine.m_currentStrategy == MenuBarHidingStrategy::nativeMacOS27)
                    engine.m_nativeBridge->applyAllowlist(restoreSet, true);
            });
        co_return result;
    }
    case MenuBarHidingStrategy::spacerBarrier: {
        const bool wasExpanded = m_barrier == Barrier::expanded;
        if (wasExpanded) {
            setBarrier(Barrier::collapsed);
            co_await m_ports.clock.sleep(spacerRevealSettle);
        }
        const bool result = co_await perform();
        if (wasExpanded) {
            scheduleRestore(spacerRevealRestore, [hasHiddenItems](MenuBarHidingEngine& engine) {
                engine.setBarrier(hasHiddenItems ? Barrier::expanded : Barrier::collapsed);
            });
        }
        co_return result;
    }
    case MenuBarHidingStrategy::catalogOnly:
        co_return co_await perform();
    }
    Q_UNREACHABLE();
    co_return false;
}

// At most one restore is pending: the next reveal and tearDown() cancel it, and it does nothing once
// the engine is gone.
void MenuBarHidingEngine::scheduleRestore(
    Clock::Seconds after, std::function<void(MenuBarHidingEngine&)> restore)
{
    const Cancellation cancellation;
    m_temporaryRevealTask = cancellation;
    startDetached([self = QPointer(this), &clock = m_ports.clock, cancellation, after,
                      restore = std::move(restore)]() -> QCoro::Task<> {
        if (!co_await clock.sleep(after, cancellation) || !self)
            co_return;
        restore(*self);
    });
}

} // namespace tuckbay

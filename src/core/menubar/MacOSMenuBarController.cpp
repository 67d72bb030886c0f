#include "core/menubar/MacOSMenuBarController.h"

#include "core/async/TaskRunner.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <algorithm>

namespace tuckbay {

MacOSMenuBarController::MacOSMenuBarController(std::unique_ptr<MenuBarDiscoveryService> discoveryService,
    std::unique_ptr<IconCaptureService> iconCaptureService,
    std::unique_ptr<InteractionDispatcher> interactionDispatcher,
    std::unique_ptr<MenuBarHidingEngine> hidingEngine, TaskRunner& taskRunner)
    : m_discoveryService(std::move(discoveryService))
    , m_iconCaptureService(std::move(iconCaptureService))
    , m_interactionDispatcher(std::move(interactionDispatcher))
    , m_hidingEngine(std::move(hidingEngine))
    , m_taskRunner(taskRunner)
{
}

MacOSMenuBarController::~MacOSMenuBarController() = default;

QCoro::Task<QList<LiveMenuBarItem>> MacOSMenuBarController::discoverItems(bool includeSystemItems)
{
    // Items that a reveal or a move of Tuckbay's own item leaves out for a moment would be taken as gone.
    co_await m_hidingEngine->untilOthersAreBack();
    // Named: GCC 12 destroys a lambda temporary in a co_await expression twice.
    const auto discover = [discovery = m_discoveryService.get(), includeSystemItems] {
        return discovery->discoverLiveItems(includeSystemItems);
    };
    co_return co_await m_taskRunner.runInBackground(discover);
}

QCoro::Task<QList<LiveMenuBarItem>> MacOSMenuBarController::discoverItemsOfApplication(qint32 pid)
{
    const auto discover = [discovery = m_discoveryService.get(), pid] {
        return discovery->discoverLiveItemsOfApplication(pid);
    };
    co_return co_await m_taskRunner.runInBackground(discover);
}

QCoro::Task<QList<LiveMenuBarItem>> MacOSMenuBarController::refreshIcons(QList<LiveMenuBarItem> items)
{
    co_return co_await m_iconCaptureService->enrichIcons(std::move(items));
}

std::optional<QImage> MacOSMenuBarController::cachedIcon(const QString& rawID) const
{
    return m_iconCaptureService->cachedIcon(rawID);
}

QCoro::Task<bool> MacOSMenuBarController::triggerItem(LiveMenuBarItem item, bool secondaryClick)
{
    co_return co_await m_interactionDispatcher->trigger(std::move(item), secondaryClick);
}

// Revealed as the layout allows first. A full bar may still leave the item out (the items the layout
// shows take the room), and then it gets the room for a moment: other applications are left out.
QCoro::Task<bool> MacOSMenuBarController::triggerHiddenItem(
    LiveMenuBarItem item, bool secondaryClick, MenuBarHidingStrategy strategy, bool hasHiddenItems)
{
    bool crowdedOut = false;
    bool* const reportCrowding
        = m_hidingEngine->canMakeRoomFor(item.bundleIdentifier) ? &crowdedOut : nullptr;
    // Named: GCC 12 destroys a lambda temporary in a co_await expression twice.
    const std::function<QCoro::Task<bool>()> perform = [this, item, secondaryClick, reportCrowding] {
        return triggerRediscovered(item, secondaryClick, reportCrowding);
    };
    const bool triggered = co_await m_hidingEngine->withTemporarilyRevealedItem(
        item.bundleIdentifier, strategy, hasHiddenItems, perform);
    if (!crowdedOut)
        co_return triggered;
    const std::function<QCoro::Task<bool>()> performWithRoom
        = [this, item, secondaryClick] { return triggerRediscovered(item, secondaryClick, nullptr); };
    co_return co_await m_hidingEngine->withRoomForItem(item.bundleIdentifier, performWithRoom);
}

// Asked again while revealed: the same raw identifier, else the same place in its application, else its
// application's first item. An application that lists none leaves the item as it was known.
QCoro::Task<bool> MacOSMenuBarController::triggerRediscovered(
    LiveMenuBarItem item, bool secondaryClick, bool* crowdedOut)
{
    const QList<LiveMenuBarItem> found = co_await discoverItemsOfApplication(item.pid);
    LiveMenuBarItem target = item;
    if (!found.isEmpty()) {
        const auto sameID = std::ranges::find(found, item.id(), &LiveMenuBarItem::id);
        const auto sameIndex
            = std::ranges::find(found, item.itemIndexInApp, &LiveMenuBarItem::itemIndexInApp);
        target = sameID != found.cend() ? *sameID : sameIndex != found.cend() ? *sameIndex : found.first();
        if (crowdedOut && !target.isShownInMenuBar) {
            *crowdedOut = true;
            co_return true;
        }
    }
    co_return co_await m_interactionDispatcher->trigger(target, secondaryClick);
}

QCoro::Task<bool> MacOSMenuBarController::applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
    MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame, QSet<QString> extraAllowedBundleIDs)
{
    co_return co_await m_hidingEngine->applyVisibility(std::move(layout), std::move(liveItems), strategy,
        std::move(triggerFrame), std::move(extraAllowedBundleIDs));
}

QSet<QString> MacOSMenuBarController::itemsThatCannotStay() const
{
    return m_hidingEngine->itemsOutsideAllowlist();
}

QStringList MacOSMenuBarController::barOrder(
    const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const
{
    return m_hidingEngine->barOrder(ids, liveItems);
}

QCoro::Task<TriggerPlace> MacOSMenuBarController::keepTriggerInSight(TriggerFrameSource triggerFrame)
{
    co_return co_await m_hidingEngine->keepTriggerInSight(std::move(triggerFrame));
}

void MacOSMenuBarController::configureBarrierItem()
{
    m_hidingEngine->configureBarrierItem();
}

void MacOSMenuBarController::tearDownHiding()
{
    m_hidingEngine->tearDown();
}

QCoro::Task<MenuBarDiagnosticReport> MacOSMenuBarController::generateDiagnostics(bool includeSystemItems)
{
    const QString hidingLine = QCoreApplication::translate("MacOSMenuBarController", "Hiding Engine: %1")
                                   .arg(m_hidingEngine->statusSummary());
    const auto gather = [discovery = m_discoveryService.get(), includeSystemItems] {
        return discovery->buildDiagnostics(includeSystemItems);
    };
    MenuBarDiagnosticReport report = co_await m_taskRunner.runInBackground(gather);
    report.lines.prepend(hidingLine);
    co_return report;
}

} // namespace tuckbay

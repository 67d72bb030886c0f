#pragma once

#include "core/menubar/IconCaptureService.h"
#include "core/menubar/InteractionDispatcher.h"
#include "core/menubar/MenuBarControllerProtocol.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/menubar/MenuBarHidingEngine.h"

#include <memory>

namespace tuckbay {

class TaskRunner;

// The facade over the four engine services. Discovery and the gathering of diagnostics run on worker
// threads, so that slow accessibility answers never block the main thread; the rest runs on it.
class MacOSMenuBarController final : public MenuBarControllerProtocol {
public:
    MacOSMenuBarController(std::unique_ptr<MenuBarDiscoveryService> discoveryService,
        std::unique_ptr<IconCaptureService> iconCaptureService,
        std::unique_ptr<InteractionDispatcher> interactionDispatcher,
        std::unique_ptr<MenuBarHidingEngine> hidingEngine, TaskRunner& taskRunner);
    ~MacOSMenuBarController() override;

    IconCaptureService& iconCaptureService() { return *m_iconCaptureService; }
    MenuBarHidingEngine& hidingEngine() { return *m_hidingEngine; }

    QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) override;
    // One application's items in its own order, system items included, whatever the settings say.
    QCoro::Task<QList<LiveMenuBarItem>> discoverItemsOfApplication(qint32 pid);
    QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) override;
    std::optional<QImage> cachedIcon(const QString& rawID) const override;
    QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool secondaryClick) override;
    QCoro::Task<bool> triggerHiddenItem(LiveMenuBarItem item, bool secondaryClick,
        MenuBarHidingStrategy strategy, bool hasHiddenItems) override;
    QCoro::Task<bool> applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
        MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame,
        QSet<QString> extraAllowedBundleIDs) override;
    QSet<QString> itemsThatCannotStay() const override;
    QStringList barOrder(const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const override;
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource triggerFrame) override;
    void configureBarrierItem() override;
    void tearDownHiding() override;
    QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool includeSystemItems) override;
    const HidingStatus& hidingStatus() const override { return *m_hidingEngine; }

private:
    // With `crowdedOut`, an item the menu bar still leaves out is not triggered: the flag is set instead.
    QCoro::Task<bool> triggerRediscovered(LiveMenuBarItem item, bool secondaryClick, bool* crowdedOut);

    std::unique_ptr<MenuBarDiscoveryService> m_discoveryService;
    std::unique_ptr<IconCaptureService> m_iconCaptureService;
    std::unique_ptr<InteractionDispatcher> m_interactionDispatcher;
    std::unique_ptr<MenuBarHidingEngine> m_hidingEngine;
    TaskRunner& m_taskRunner;
};

} // namespace tuckbay

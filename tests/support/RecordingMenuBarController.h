#pragma once

#include "core/async/Clock.h"
#include "core/menubar/MenuBarControllerProtocol.h"
#include "support/FixedHidingStatus.h"

#include <QStringList>

namespace tuckbay {

// The menu bar engine as the coordinator sees it: every call is written down, and discovery, clicks,
// applies, the trigger's place and the diagnostics answer what the test sets. Waits go by the clock given.
class RecordingMenuBarController final : public MenuBarControllerProtocol {
public:
    explicit RecordingMenuBarController(Clock& clock)
        : m_clock(clock)
    {
    }

    QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) override;
    QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) override;
    std::optional<QImage> cachedIcon(const QString& rawID) const override;
    QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool secondaryClick) override;
    QCoro::Task<bool> triggerHiddenItem(LiveMenuBarItem item, bool secondaryClick,
        MenuBarHidingStrategy strategy, bool hasHiddenItems) override;
    QCoro::Task<bool> applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
        MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame,
        QSet<QString> extraAllowedBundleIDs) override;
    QSet<QString> itemsThatCannotStay() const override { return cannotStay; }
    // The menu bar's order is what the test says it is.
    QStringList barOrder(const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const override;
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource triggerFrame) override;
    void configureBarrierItem() override;
    void tearDownHiding() override;
    QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool includeSystemItems) override;
    const HidingStatus& hidingStatus() const override { return hiding; }

    // What the test sets.
    QList<LiveMenuBarItem> discovered;
    // Discovery answers a second later on the clock.
    bool slowDiscovery = false;
    // What every trigger answers.
    bool triggers = true;
    QSet<QString> cannotStay;
    // The next apply ends an allowlist.
    bool endsAllowlist = false;
    // How long an apply arranges the menu bar for.
    Clock::Seconds applyTakes = Clock::Seconds(0);
    // The menu bar's items from left to right.
    QStringList bar;
    TriggerPlace triggerPlace = TriggerPlace::inSight;
    MenuBarDiagnosticReport diagnostics;
    FixedHidingStatus hiding;

    // What was asked. Every call but the icon reads, in order, as a line: "discover", "trigger <id>",
    // "triggerHidden <id> <strategy> hasHidden=<0|1>", "apply <strategy> visible=<ids> hidden=<ids>
    // extra=<bundles>" (the visible ones in their order, the others sorted; joined by commas),
    // "configureBarrier", "tearDown".
    QStringList calls;
    // The system-items flag of each discovery.
    QList<bool> discoveries;
    int iconRefreshes = 0;
    QList<MenuBarHidingStrategy> applied;
    // Each item triggered, hidden or not: "<id>", or "<id> secondary" for a secondary click, and the
    // frame it carried.
    QStringList triggered;
    QList<QRectF> triggeredFrames;

private:
    void recordTrigger(const LiveMenuBarItem& item, bool secondaryClick);

    Clock& m_clock;
};

} // namespace tuckbay

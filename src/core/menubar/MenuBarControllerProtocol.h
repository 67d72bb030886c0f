#pragma once

#include "core/menubar/HidingStatus.h"
#include "core/menubar/MenuBarDiagnosticReport.h"
#include "core/menubar/MenuBarHidingEngine.h"
#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QSet>
#include <optional>

namespace tuckbay {

// The menu bar engine as the coordinator reaches it. Entered on the main thread; results arrive there.
// Nothing throws: missing permissions or vanished processes give empty results or false.
class MenuBarControllerProtocol {
public:
    virtual ~MenuBarControllerProtocol() = default;

    virtual QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) = 0;
    virtual QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) = 0;
    // The icon captured earlier for that raw identifier, if any.
    virtual std::optional<QImage> cachedIcon(const QString& rawID) const = 0;
    // True when something was done to reach the item.
    virtual QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool secondaryClick) = 0;
    // An item the layout keeps out of the menu bar, or a full bar leaves out: revealed for a moment, found
    // again among its application's items (its stored element and frame may be stale), and triggered.
    virtual QCoro::Task<bool> triggerHiddenItem(
        LiveMenuBarItem item, bool secondaryClick, MenuBarHidingStrategy strategy, bool hasHiddenItems)
        = 0;
    // The arranged items come in the Always Visible shelf's order, which the menu bar is arranged in where
    // it has an order. The extra bundle identifiers stay in the menu bar under the allowlist as well, so
    // that a just-launched application's items can be seen before discovery knows them. True when it
    // ended an allowlist: its items are back in the menu bar, some of them never discovered.
    virtual QCoro::Task<bool> applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
        MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame, QSet<QString> extraAllowedBundleIDs)
        = 0;
    // Raw identifiers of the live items the hiding in force keeps out of the menu bar whatever their
    // shelf, because nothing can let them through.
    virtual QSet<QString> itemsThatCannotStay() const = 0;
    // Those of these items the menu bar shows, left to right as they stand now; empty where the menu bar
    // has no order of its own.
    virtual QStringList barOrder(const QStringList& ids, const QList<LiveMenuBarItem>& liveItems) const = 0;
    // Tuckbay's own status item back in sight when the menu bar left it out, if that can be done.
    virtual QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource triggerFrame) = 0;
    virtual void configureBarrierItem() = 0;
    // Removes whatever hiding put in place.
    virtual void tearDownHiding() = 0;
    virtual QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool includeSystemItems) = 0;
    // What the windows show of the hiding, in this desktop's words.
    virtual const HidingStatus& hidingStatus() const = 0;
};

} // namespace tuckbay

#pragma once

#include "core/menubar/MenuBarDiagnosticReport.h"
#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"

#include <QCoroTask>
#include <QList>
#include <QSet>

namespace tuckbay {

// The menu bar engine as the coordinator reaches it. Entered on the main thread; results arrive there.
// Nothing throws: missing permissions or vanished processes give empty results or false.
class MenuBarControllerProtocol {
public:
    virtual ~MenuBarControllerProtocol() = default;

    virtual QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) = 0;
    virtual QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) = 0;
    // True when something was done to reach the item.
    virtual QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool secondaryClick) = 0;
    virtual QCoro::Task<> applyVisibility(QSet<QString> visibleIDs, QSet<QString> hiddenIDs,
        QList<LiveMenuBarItem> liveItems, MenuBarHidingStrategy strategy, std::optional<QRectF> triggerFrame)
        = 0;
    virtual QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool includeSystemItems) = 0;
};

} // namespace tuckbay

#pragma once

#include "core/menubar/MenuBarControllerProtocol.h"
#include "linux/DesktopApplications.h"
#include "linux/StatusItemState.h"
#include "linux/StatusNotifierHost.h"
#include "linux/TrayHidingStatus.h"

#include <QDBusConnection>
#include <QHash>
#include <QMenu>
#include <QObject>
#include <memory>

namespace tuckbay::xdg {

class DBusMenuImporter;
class DesktopWorkspace;
class StatusItemProxy;

// The engine the coordinator drives, on a Linux desktop: the items are the status items that applications
// publish on the session bus, found through Tuckbay's StatusNotifier host; a click calls the item, or shows
// its own menu where it has one; and, while Tuckbay is the desktop's watcher, hiding leaves the items off
// Always Visible out of what the watcher tells the panel.
class TrayController final : public QObject, public MenuBarControllerProtocol {
    Q_OBJECT

public:
    // `workspace` learns which applications the items belong to; `applications` names them.
    TrayController(QDBusConnection bus, Clock& clock, DesktopWorkspace& workspace,
        std::unique_ptr<DesktopApplications> applications, QObject* parent = nullptr);
    ~TrayController() override;

    // Starts following the bus's items; the workspace tells of each application whose items come or go.
    void start();

    QCoro::Task<QList<LiveMenuBarItem>> discoverItems(bool includeSystemItems) override;
    QCoro::Task<QList<LiveMenuBarItem>> refreshIcons(QList<LiveMenuBarItem> items) override;
    std::optional<QImage> cachedIcon(const QString& rawID) const override;
    QCoro::Task<bool> triggerItem(LiveMenuBarItem item, bool secondaryClick) override;
    QCoro::Task<bool> triggerHiddenItem(LiveMenuBarItem item, bool secondaryClick,
        MenuBarHidingStrategy strategy, bool hasHiddenItems) override;
    QCoro::Task<bool> applyVisibility(BarLayout layout, QList<LiveMenuBarItem> liveItems,
        MenuBarHidingStrategy strategy, TriggerFrameSource triggerFrame,
        QSet<QString> extraAllowedBundleIDs) override;
    QSet<QString> itemsThatCannotStay() const override { return {}; }
    // A tray lists its items in an order of its own choosing, which no host can change.
    QStringList barOrder(const QStringList&, const QList<LiveMenuBarItem>&) const override { return {}; }
    QCoro::Task<TriggerPlace> keepTriggerInSight(TriggerFrameSource) override;
    void configureBarrierItem() override { }
    void tearDownHiding() override;
    QCoro::Task<MenuBarDiagnosticReport> generateDiagnostics(bool includeSystemItems) override;
    const HidingStatus& hidingStatus() const override { return m_hidingStatus; }

    // The menu last shown for an item, while it lives.
    QMenu* openMenu() const;

signals:
    // An item's title or picture changed: its tile should be drawn again.
    void itemLooksChanged();

private:
    // The items as the tiles show them, each with its watcher entry, and the applications behind them.
    void readItems();
    DesktopApplication applicationOf(const QString& entry, const StatusItemState& state);
    void tellWorkspace();
    QCoro::Task<bool> showMenu(QString entry, QPoint at);
    bool isOwnItem(const StatusItemProxy& proxy) const;
    const StatusItemProxy* proxyOf(const QString& rawID) const;

    QDBusConnection m_bus;
    Clock& m_clock;
    DesktopWorkspace& m_workspace;
    std::unique_ptr<DesktopApplications> m_applications;
    StatusNotifierHost m_host;
    TrayHidingStatus m_hidingStatus;
    QList<LiveMenuBarItem> m_items;
    QHash<QString, QString> m_entryByRawID;
    QHash<QString, DesktopApplication> m_applicationOfEntry;
    MenuBarHidingStrategy m_strategy = MenuBarHidingStrategy::catalogOnly;
    QSet<QString> m_hiddenEntries;
    std::unique_ptr<DBusMenuImporter> m_menu;
};

} // namespace tuckbay::xdg

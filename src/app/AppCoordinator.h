#pragma once

#include "core/async/Cancellation.h"
#include "core/async/Clock.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "core/menubar/MenuBarDiagnosticReport.h"
#include "core/storage/ShelfStore.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace tuckbay {

class GlobalHotkeyManager;
class PermissionManager;
class UpdateChecker;
class Workspace;
struct RunningApplication;

// The application's centre: runs discovery refreshes into the store, applies the layout to the real
// menu bar, delivers clicks and moves from the shelf, and posts short notices. Main thread only; its
// tasks hold it weakly and stop once it is gone.
class AppCoordinator final : public QObject {
    Q_OBJECT

public:
    AppCoordinator(ShelfStore& store, PermissionManager& permissions,
        MacOSMenuBarController& menuBarController, GlobalHotkeyManager& hotkeyManager,
        UpdateChecker& updateChecker, Workspace& workspace, Clock& clock, QObject* parent = nullptr);

    ShelfStore& store() { return m_store; }
    PermissionManager& permissions() { return m_permissions; }
    MacOSMenuBarController& menuBarController() { return m_menuBarController; }
    UpdateChecker& updateChecker() { return m_updateChecker; }

    bool isShelfOpen() const { return m_isShelfOpen; }
    void setShelfOpen(bool open);
    bool isRefreshing() const { return m_isRefreshing; }
    bool pendingLayoutSync() const { return m_pendingLayoutSync; }
    const std::optional<QString>& statusToast() const { return m_statusToast; }
    const std::optional<MenuBarDiagnosticReport>& diagnosticReport() const { return m_diagnosticReport; }

    // Installed by the windows that own what they do.
    std::function<void()> onRequestOpenShelf;
    std::function<void()> onRequestCloseShelf;
    std::function<void(std::optional<QString> settingsTab)> onRequestOpenSettings;
    std::function<void()> onRequestShowOnboarding;
    std::function<std::optional<QRectF>()> onTriggerFrameProvider;
    std::function<void()> onBadgeNeedsUpdate;

    void start();
    // Harmless a second time: quitting from the menu stops before the application terminates.
    void stop();

    QCoro::Task<> refreshMenuBarItems(bool captureLiveIcons);
    QCoro::Task<> syncMenuBarLayout(QSet<QString> extraAllowedBundleIDs);
    void flushPendingLayoutSyncIfNeeded();

    void handleItemClick(const LiveMenuBarItem& item, bool secondaryClick);
    void moveItem(const QString& rawID, const QString& toShelf);
    void showToast(const QString& message);
    QCoro::Task<> runDiagnostics();

signals:
    void isShelfOpenChanged();
    void isRefreshingChanged();
    void pendingLayoutSyncChanged();
    void statusToastChanged();
    // Every notice as it is posted, also one equal to the current.
    void toastPosted(const QString& message);
    void diagnosticReportChanged();

private:
    void toggleShelf();
    void showStoreNotices();
    void applicationLaunched(const RunningApplication& application);
    void applicationTerminated();
    ShelfStore::RunningApps runningAppsByBundleID() const;
    bool hasAssignmentFor(const QString& bundleIdentifier) const;
    QCoro::Task<bool> deliverClick(LiveMenuBarItem item, bool secondaryClick, bool hidden,
        bool hasHiddenItems, MenuBarHidingStrategy strategy, bool waitForPanelToClose);
    QCoro::Task<bool> triggerRediscovered(LiveMenuBarItem item, bool secondaryClick);
    QCoro::Task<bool> triggerIfRunning(LiveMenuBarItem item, bool secondaryClick);
    void startLayoutSync();
    void setRefreshing(bool refreshing);
    void setPendingLayoutSync(bool pending);
    void setStatusToast(const std::optional<QString>& toast);

    ShelfStore& m_store;
    PermissionManager& m_permissions;
    MacOSMenuBarController& m_menuBarController;
    GlobalHotkeyManager& m_hotkeyManager;
    UpdateChecker& m_updateChecker;
    Workspace& m_workspace;
    Clock& m_clock;

    bool m_isShelfOpen = false;
    bool m_isRefreshing = false;
    bool m_pendingLayoutSync = false;
    std::optional<QString> m_statusToast;
    std::optional<MenuBarDiagnosticReport> m_diagnosticReport;
    QList<QMetaObject::Connection> m_workspaceObservers;
    std::optional<Cancellation> m_toastTask;
};

} // namespace tuckbay

#pragma once

#include "core/async/Cancellation.h"
#include "core/async/Clock.h"
#include "core/menubar/MenuBarControllerProtocol.h"
#include "core/menubar/MenuBarDiagnosticReport.h"
#include "core/storage/ShelfStore.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

class QSettings;

namespace tuckbay {

class GlobalHotkeyManager;
class MenuBarReveal;
class RuleEvaluator;
class HotkeyBindings;
class TriggerFrameProvider;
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
    // True in the user defaults while a relaunch is to finish onboarding: the next start opens the shelf
    // instead of the walkthrough.
    static constexpr auto finishOnboardingAfterRelaunchKey
        = "com.quaywright.tuckbay.onboardingFinishAfterRelaunch";

    // `userDefaults` holds what must outlive this run of Tuckbay but is no part of the layout.
    AppCoordinator(ShelfStore& store, PermissionManager& permissions,
        MenuBarControllerProtocol& menuBarController, GlobalHotkeyManager& hotkeyManager,
        UpdateChecker& updateChecker, RuleEvaluator& rules, MenuBarReveal& reveal, Workspace& workspace,
        Clock& clock, QSettings& userDefaults, QObject* parent = nullptr);

    ShelfStore& store() { return m_store; }
    PermissionManager& permissions() { return m_permissions; }
    const GlobalHotkeyManager& hotkeyManager() const { return m_hotkeyManager; }
    // The shortcuts of the layout, registered from start() to stop().
    HotkeyBindings& hotkeyBindings() { return *m_hotkeyBindings; }
    MenuBarControllerProtocol& menuBarController() { return m_menuBarController; }
    // What the windows show of the hiding.
    const HidingStatus& hidingStatus() const { return m_menuBarController.hidingStatus(); }
    UpdateChecker& updateChecker() { return m_updateChecker; }

    bool isShelfOpen() const { return m_isShelfOpen; }
    void setShelfOpen(bool open);
    bool isRefreshing() const { return m_isRefreshing; }
    bool pendingLayoutSync() const { return m_pendingLayoutSync; }
    // False once Tuckbay's own status item was found out of sight in the menu bar and could not be brought
    // back: the shelf then opens where it can be seen, and says why.
    bool isTriggerInSight() const { return m_isTriggerInSight; }
    const std::optional<QString>& statusToast() const { return m_statusToast; }
    const std::optional<MenuBarDiagnosticReport>& diagnosticReport() const { return m_diagnosticReport; }

    // The shelf that owns Tuckbay's status item installs itself, and takes itself out when it goes.
    void setTriggerFrameProvider(const TriggerFrameProvider* provider) { m_triggerFrameProvider = provider; }
    const TriggerFrameProvider* triggerFrameProvider() const { return m_triggerFrameProvider; }

    void start();
    // Harmless a second time: quitting from the menu stops before the application terminates.
    void stop();

    // What the controls ask. Each starts what it needs and returns at once; the outcome shows in the
    // store, in this object's properties and in its notices.
    void refresh(); // with live icons
    void applyLayout();
    void runDiagnostics();
    // With the update checker's own alerts, whatever the answer.
    void checkForUpdates();
    void handleItemClick(const LiveMenuBarItem& item, bool secondaryClick);
    void moveItem(const QString& rawID, const QString& toShelf);
    // A drop at a place in a shelf, or a step within it: a move to another shelf is told as moveItem
    // tells it; a new order of Always Visible arranges the menu bar.
    void placeItem(const QString& rawID, const QString& shelfID, qsizetype index);
    // An undo or a redo: puts back these shelves and assignments (ShelfStore::restore), and the menu bar
    // follows when its items or their order changed.
    void restoreLayout(const QList<Shelf>& shelves,
        const std::map<QString, std::optional<SavedItemAssignment>>& assignments);
    // Applies the layout afterwards, also when the strategy was already chosen.
    void setHidingStrategy(MenuBarHidingStrategy strategy);
    // Refreshes afterwards, since discovery reads the setting.
    void setShowSystemItems(bool show);
    // The composer's "Add"; none when the store refused the name.
    std::optional<Shelf> createCustomShelf(const QString& name, ShelfAccentColor accent);
    // Never in the menu bar: the bar follows at once.
    void setAlwaysHidden(const QString& rawID, bool alwaysHidden);
    // The alias editor's "Save" with a text, "Reset" with none; only saving is confirmed with a notice.
    void setItemAlias(const LiveMenuBarItem& item, const std::optional<QString>& alias);
    // The login item as the system has it; the setting keeps what the user last asked for.
    bool launchAtLogin() const;
    // Asks the system for the login item, or for its removal, and keeps the wish in the settings also when
    // the system refuses.
    void setLaunchAtLogin(bool launch);

    // The walkthrough counts as seen: it does not open by itself again.
    void markOnboardingDone();
    // The walkthrough ran to its end: seen, and nothing is left for a relaunch to finish.
    void finishOnboarding();
    // The system may restart Tuckbay in the middle of the walkthrough (granting Screen Recording can ask
    // for that): it counts as seen at once, and the next start finishes it.
    void finishOnboardingAfterRelaunch();
    // At a start: whether the previous run was relaunched to finish the walkthrough. Answers true once;
    // the walkthrough is then done.
    bool takeOnboardingRelaunch();

    // Shows a notice for the time its length needs, from 2.6 seconds up; a newer one replaces it at once.
    void showToast(const QString& message);
    // While held (the pointer rests on it) the notice stays, however long; let go, it gets its full time.
    void setToastHeld(bool held);
    bool isToastHeld() const { return m_isToastHeld; }
    static Clock::Seconds toastDuration(const QString& message);

    // Asks the windows, which follow the matching signals.
    void requestCloseShelf() { emit closeShelfRequested(); }
    void requestOpenSettings(const std::optional<QString>& settingsTab = std::nullopt)
    {
        emit openSettingsRequested(settingsTab);
    }
    void requestShowOnboarding() { emit showOnboardingRequested(); }

    QCoro::Task<> refreshMenuBarItems(bool captureLiveIcons);
    // When the sync ends an allowlist, a refresh and a second sync follow.
    QCoro::Task<> syncMenuBarLayout(QSet<QString> extraAllowedBundleIDs);
    void flushPendingLayoutSyncIfNeeded();

    // The new-shelf composer's accent until the user picks another.
    static constexpr ShelfAccentColor defaultNewShelfAccent = ShelfAccentColor::sky;

signals:
    void openShelfRequested();
    // A shelf's own shortcut: the shelf opens showing that shelf alone.
    void openShelfFilteredRequested(const QString& shelfID);
    void closeShelfRequested();
    void openSettingsRequested(const std::optional<QString>& settingsTab);
    void showOnboardingRequested();
    void badgeNeedsUpdate();

    void isShelfOpenChanged();
    void isTriggerInSightChanged();
    void isRefreshingChanged();
    void pendingLayoutSyncChanged();
    void statusToastChanged();
    // Every notice as it is posted, also one equal to the current.
    void toastPosted(const QString& message);
    void diagnosticReportChanged();
    void launchAtLoginChanged();

private:
    void toggleShelf();
    // An item's shortcut: what a click on its tile does.
    void openItemMenu(const QString& rawID);
    void showStoreNotices();
    void applicationLaunched(const RunningApplication& application);
    void applicationTerminated();
    void keepCapturedIcons(QList<LiveMenuBarItem>& items) const;
    ShelfStore::RunningApps runningAppsByBundleID() const;
    QSet<QString> applicationsToKeepInMenuBar() const;
    // The raw identifiers of the live Always Visible items, in the shelf's order.
    QStringList alwaysVisibleOrder() const;
    // What the menu bar is to show now: the layout, with the items the rules or a reveal show for now.
    BarLayout barLayout() const;
    // Every live item while a reveal lasts, else those whose rules hold.
    QSet<QString> shownForNow() const;
    void followRules();
    void followShownForNow();
    void followAlwaysVisibleOrder();
    // How the Always Visible items the menu bar shows stand, once a user's order there is in the shelf.
    enum class BarOrder { asTheShelfSays, asLeft, toArrange };
    BarOrder takeBackBarOrder();
    void syncWhenShelfCloses();
    // What a click must know of the moment it was made: the store may change while it is on its way.
    struct ClickMoment {
        // Kept out of the menu bar by the layout, or by a bar too full to show it.
        bool itemIsHidden;
        bool hasHiddenItems;
        MenuBarHidingStrategy strategy;
        bool waitsForPanelToClose;
    };

    QCoro::Task<bool> deliverClick(LiveMenuBarItem item, bool secondaryClick, ClickMoment moment);
    void keepTriggerInSight(TriggerFrameSource triggerFrame);
    void setTriggerInSight(bool inSight);
    void showTriggerOutOfSightNotice();
    void setRefreshing(bool refreshing);
    void setPendingLayoutSync(bool pending);
    QString savedShelfID(const QString& rawID) const;
    void showMoveNotice(const QString& rawID, const QString& fromShelf, const QString& toShelf);
    void applyLayoutAfterEdit();
    void setStatusToast(const std::optional<QString>& toast);
    void clearToastLater();

    ShelfStore& m_store;
    PermissionManager& m_permissions;
    MenuBarControllerProtocol& m_menuBarController;
    GlobalHotkeyManager& m_hotkeyManager;
    UpdateChecker& m_updateChecker;
    RuleEvaluator& m_rules;
    MenuBarReveal& m_reveal;
    Workspace& m_workspace;
    Clock& m_clock;
    QSettings& m_userDefaults;
    const TriggerFrameProvider* m_triggerFrameProvider = nullptr;
    HotkeyBindings* m_hotkeyBindings;

    bool m_isShelfOpen = false;
    bool m_isRefreshing = false;
    bool m_pendingLayoutSync = false;
    bool m_isTriggerInSight = true;
    bool m_isToastHeld = false;
    std::optional<QString> m_statusToast;
    std::optional<MenuBarDiagnosticReport> m_diagnosticReport;
    QList<QMetaObject::Connection> m_workspaceObservers;
    std::optional<Cancellation> m_toastTask;
    // The Always Visible order the latest sync handed to the menu bar.
    QStringList m_appliedVisibleOrder;
    // Where Tuckbay last knew the Always Visible items the menu bar shows to stand, left to right: none
    // until it has looked.
    std::optional<QStringList> m_knownBarOrder;
    int m_syncsInFlight = 0;
};

} // namespace tuckbay

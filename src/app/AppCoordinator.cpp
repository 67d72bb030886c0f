#include "app/AppCoordinator.h"

#include "app/GlobalHotkeyManager.h"
#include "app/HotkeyBindings.h"
#include "app/TriggerFrameProvider.h"
#include "core/async/DetachedTask.h"
#include "core/common/AssignIfChanged.h"
#include "core/menubar/IconPointSize.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/menubar/MenuBarReveal.h"
#include "core/permissions/PermissionManager.h"
#include "core/platform/Workspace.h"
#include "core/rules/RuleEvaluator.h"
#include "core/updates/UpdateChecker.h"

#include <QPointer>
#include <QSettings>

using namespace std::chrono_literals;

namespace tuckbay {

namespace {

    constexpr auto permissionPollingInterval = 3.0s;
    constexpr auto waitAfterLaunch = 0.8s;
    constexpr auto waitAfterTermination = 0.4s;
    constexpr auto waitBeforeDeferredSync = 0.14s;
    constexpr auto waitForPanelToClose = 0.09s;
    // A notice stays long enough to be read at about 16 characters a second, and never less than a
    // glance needs nor more than a notice may cover the panel for.
    constexpr auto shortestToastTime = 2.6s;
    constexpr auto longestToastTime = 15.0s;
    constexpr auto toastTimePerCharacter = 0.06s;
    constexpr double runningAppIconPoints = 20;

    QStringList idsOf(const QList<LiveMenuBarItem>& items)
    {
        QStringList ids;
        for (const LiveMenuBarItem& item : items)
            ids.append(item.id());
        return ids;
    }

    QSet<QString> setOf(const QStringList& ids)
    {
        return { ids.cbegin(), ids.cend() };
    }

    // Whether the items both lists hold stand in the same order in each.
    bool inSameOrder(const QStringList& a, const QStringList& b)
    {
        const QSet<QString> common = setOf(a) & setOf(b);
        QStringList commonA = a;
        QStringList commonB = b;
        commonA.removeIf([&](const QString& id) { return !common.contains(id); });
        commonB.removeIf([&](const QString& id) { return !common.contains(id); });
        return commonA == commonB;
    }

    // The order with the items of `barOrder` (some of its items) in the bar's order, each taking a place
    // one of them had: the others, offline or out of sight, keep theirs.
    QStringList withBarOrder(QStringList order, const QStringList& barOrder)
    {
        const QSet<QString> inBar = setOf(barOrder);
        auto next = barOrder.cbegin();
        for (QString& id : order) {
            if (inBar.contains(id))
                id = *next++;
        }
        return order;
    }

} // namespace

AppCoordinator::AppCoordinator(ShelfStore& store, PermissionManager& permissions,
    MenuBarControllerProtocol& menuBarController, GlobalHotkeyManager& hotkeyManager,
    UpdateChecker& updateChecker, RuleEvaluator& rules, MenuBarReveal& reveal, Workspace& workspace,
    Clock& clock, QSettings& userDefaults, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_permissions(permissions)
    , m_menuBarController(menuBarController)
    , m_hotkeyManager(hotkeyManager)
    , m_updateChecker(updateChecker)
    , m_rules(rules)
    , m_reveal(reveal)
    , m_workspace(workspace)
    , m_clock(clock)
    , m_userDefaults(userDefaults)
    , m_hotkeyBindings(new HotkeyBindings(store, hotkeyManager,
          { [this] { toggleShelf(); }, [this](const QString& id) { emit openShelfFilteredRequested(id); },
              [this](const QString& rawID) { openItemMenu(rawID); } },
          this))
{
    // Queued: what became of the user's layout file outranks the notice of the action that caused it.
    connect(&m_store, &ShelfStore::pendingNoticesChanged, this, &AppCoordinator::showStoreNotices,
        Qt::QueuedConnection);
    connect(&m_permissions, &PermissionManager::isLaunchAtLoginEnabledChanged, this,
        &AppCoordinator::launchAtLoginChanged);
    connect(&m_store, &ShelfStore::assignmentsChanged, this, &AppCoordinator::followAlwaysVisibleOrder);
    connect(&m_store, &ShelfStore::assignmentsChanged, this, &AppCoordinator::followRules);
    connect(&m_store, &ShelfStore::settingsChanged, &m_reveal, &MenuBarReveal::settingsChanged);
    connect(&m_rules, &RuleEvaluator::shownItemsChanged, this, &AppCoordinator::followShownForNow);
    connect(&m_reveal, &MenuBarReveal::revealingChanged, this, &AppCoordinator::followShownForNow);
    followRules();
}

// ---- Start and stop

void AppCoordinator::start()
{
    m_permissions.refresh();
    m_permissions.startPolling(permissionPollingInterval);
    if (m_store.settings().hidingStrategy == MenuBarHidingStrategy::spacerBarrier)
        m_menuBarController.configureBarrierItem();
    m_hotkeyBindings->start();
    m_workspaceObservers = {
        connect(&m_workspace, &Workspace::didLaunchApplication, this, &AppCoordinator::applicationLaunched),
        connect(
            &m_workspace, &Workspace::didTerminateApplication, this, &AppCoordinator::applicationTerminated),
    };
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        co_await self->refreshMenuBarItems(true);
        if (!self)
            co_return;
        co_await self->syncMenuBarLayout({});
        if (self)
            emit self->badgeNeedsUpdate();
    });
}

void AppCoordinator::stop()
{
    m_permissions.stopPolling();
    m_hotkeyBindings->stop();
    m_reveal.endReveal();
    m_menuBarController.tearDownHiding();
    m_store.setItemsThatCannotStay({});
    for (const QMetaObject::Connection& observer : std::as_const(m_workspaceObservers))
        disconnect(observer);
    m_workspaceObservers.clear();
}

void AppCoordinator::toggleShelf()
{
    if (m_isShelfOpen)
        emit closeShelfRequested();
    else
        emit openShelfRequested();
}

// A new application's items are let through the allowlist at once, before discovery has seen them: those
// going to Always Visible show without delay, and those going elsewhere must be seen once to reach the
// shelf at all. The full refresh follows once it has had time to set them up, and its sync puts them
// where the layout says.
void AppCoordinator::applicationLaunched(const RunningApplication& application)
{
    const std::optional<QString> bundleID = application.bundleIdentifier;
    startDetached([self = QPointer(this), &clock = m_clock, bundleID]() -> QCoro::Task<> {
        if (!self)
            co_return;
        if (bundleID && !self->m_store.hasAssignmentForBundle(*bundleID)) {
            QSet<QString> newApplication;
            newApplication.insert(*bundleID);
            co_await self->syncMenuBarLayout(newApplication);
        }
        co_await clock.sleep(waitAfterLaunch);
        if (!self)
            co_return;
        co_await self->refreshMenuBarItems(false);
        if (!self)
            co_return;
        co_await self->syncMenuBarLayout({});
    });
}

// The sync after the refresh matters too: what is left may have nothing to hide, and a same-named
// application without a bundle identifier that quit hands its plain identity to the one still running,
// whose items then follow that identity's place on the shelves.
void AppCoordinator::applicationTerminated()
{
    startDetached([self = QPointer(this), &clock = m_clock]() -> QCoro::Task<> {
        co_await clock.sleep(waitAfterTermination);
        if (!self)
            co_return;
        co_await self->refreshMenuBarItems(false);
        if (self)
            co_await self->syncMenuBarLayout({});
    });
}

// ---- Refresh and layout

QCoro::Task<> AppCoordinator::refreshMenuBarItems(bool captureLiveIcons)
{
    // Dropped, not queued: the running refresh already reads the newest state.
    if (m_isRefreshing)
        co_return;
    setRefreshing(true);
    m_permissions.refresh();

    QList<LiveMenuBarItem> items
        = co_await m_menuBarController.discoverItems(m_store.settings().showSystemItems);
    if (captureLiveIcons && !items.isEmpty())
        items = co_await m_menuBarController.refreshIcons(items);
    else
        keepCapturedIcons(items);

    const ShelfStore::CachedIconProvider cachedIcon = [self = QPointer(this)](const QString& rawID) {
        return self ? self->m_menuBarController.cachedIcon(rawID) : std::nullopt;
    };
    m_store.reconcile(std::move(items), runningAppsByBundleID(), cachedIcon);
    if (m_syncsInFlight == 0 && takeBackBarOrder() == BarOrder::toArrange)
        syncWhenShelfCloses();
    emit badgeNeedsUpdate();
    setRefreshing(false);
}

// Discovery knows only each application's own icon: without a capture of its own, a refresh gives the
// items the looks captured before, or the shelf would trade them for their applications' icons.
void AppCoordinator::keepCapturedIcons(QList<LiveMenuBarItem>& items) const
{
    for (LiveMenuBarItem& item : items) {
        if (std::optional<QImage> icon = m_menuBarController.cachedIcon(item.id()))
            item.icon = std::move(icon);
    }
}

// By what stands for a bundle identifier in the items' identities, so that an application without one
// keeps its items too while hiding keeps them from discovery.
ShelfStore::RunningApps AppCoordinator::runningAppsByBundleID() const
{
    const QList<RunningApplication> applications = m_workspace.runningApplications();
    const QHash<qint32, QString> identities = MenuBarDiscoveryService::applicationIdentities(applications);
    ShelfStore::RunningApps apps;
    for (const RunningApplication& application : applications) {
        if (application.processIdentifier < 1)
            continue;
        std::optional<QImage> icon;
        if (application.icon)
            icon = withPointSize(*application.icon, runningAppIconPoints);
        // The first process listed wins.
        apps.try_emplace(identities.value(application.processIdentifier),
            ShelfStore::RunningApp { application.processIdentifier, icon });
    }
    return apps;
}

// The allowlist keeps or removes an application with all of its items, and discovery cannot see what it
// removed, nor the items of an application too slow to answer: so every running application stays unless
// the user put one of its items off Always Visible, and one whose items were never seen follows the
// new-item rule. Nothing the user did not hide disappears.
QSet<QString> AppCoordinator::applicationsToKeepInMenuBar() const
{
    QSet<QString> known;
    QSet<QString> withHiddenItems;
    for (const auto& [rawID, assignment] : m_store.assignments()) {
        known.insert(assignment.bundleIdentifier);
        if (assignment.shelfID != Shelf::alwaysVisibleID)
            withHiddenItems.insert(assignment.bundleIdentifier);
    }
    const bool newItemsShow = m_store.settings().newItemDestination == NewItemDestination::alwaysVisible;
    const qint32 ownPid = m_workspace.currentApplication().processIdentifier;
    QSet<QString> kept;
    for (const RunningApplication& application : m_workspace.runningApplications()) {
        const std::optional<QString>& bundleID = application.bundleIdentifier;
        if (bundleID && application.processIdentifier != ownPid && !withHiddenItems.contains(*bundleID)
            && (newItemsShow || known.contains(*bundleID)))
            kept.insert(*bundleID);
    }
    return kept;
}

QStringList AppCoordinator::alwaysVisibleOrder() const
{
    return idsOf(m_store.items(Shelf::alwaysVisibleID, QString(), false));
}

// The rules are those of the layout: an edit or an undo that changes one is followed at once.
void AppCoordinator::followRules()
{
    QList<RuledItem> ruled;
    for (const auto& [rawID, assignment] : m_store.assignments()) {
        if (assignment.rule)
            ruled.append({ rawID, assignment.bundleIdentifier, *assignment.rule });
    }
    m_rules.setRules(std::move(ruled));
}

QSet<QString> AppCoordinator::shownForNow() const
{
    if (!m_reveal.isRevealing())
        return m_rules.shownItems();
    return setOf(idsOf(m_store.liveItems()));
}

// A rule that starts or stops holding, or a reveal, changes what the menu bar shows, not the layout: the
// bar follows, as after an edit.
void AppCoordinator::followShownForNow()
{
    if (!m_workspaceObservers.isEmpty())
        applyLayoutAfterEdit();
}

// Always Hidden items never show, whatever their shelf, a rule or a reveal says.
BarLayout AppCoordinator::barLayout() const
{
    QSet<QString> live;
    QSet<QString> alwaysHidden;
    for (const LiveMenuBarItem& item : m_store.liveItems()) {
        live.insert(item.id());
        const auto assignment = m_store.assignments().find(item.id());
        if (assignment != m_store.assignments().end() && assignment->second.alwaysHidden)
            alwaysHidden.insert(item.id());
    }
    BarLayout layout;
    layout.arranged = alwaysVisibleOrder();
    layout.arranged.removeIf([&](const QString& id) { return alwaysHidden.contains(id); });
    layout.shownForNow = (live & shownForNow()) - alwaysHidden - setOf(layout.arranged);
    layout.hidden = live - layout.shown();
    return layout;
}

QCoro::Task<> AppCoordinator::syncMenuBarLayout(QSet<QString> extraAllowedBundleIDs)
{
    // What the user did in the menu bar since the last look is kept, not dragged back.
    if (m_syncsInFlight == 0)
        takeBackBarOrder();
    const BarLayout layout = barLayout();
    m_appliedVisibleOrder = alwaysVisibleOrder();
    // Asked whenever the engine needs it: the shelf may come or go while the layout is applied.
    const TriggerFrameSource triggerFrame = [self = QPointer(this)]() -> std::optional<QRectF> {
        if (!self || !self->m_triggerFrameProvider)
            return std::nullopt;
        return self->m_triggerFrameProvider->triggerFrame();
    };
    const QPointer self(this);
    ++m_syncsInFlight;
    const bool itemsReturned = co_await m_menuBarController.applyVisibility(layout, m_store.liveItems(),
        m_store.settings().hidingStrategy, triggerFrame,
        extraAllowedBundleIDs + applicationsToKeepInMenuBar());
    if (!self)
        co_return;
    // The bar as the last of the syncs under way left it: Tuckbay's own arranging is no user's change.
    if (--m_syncsInFlight == 0)
        m_knownBarOrder = m_menuBarController.barOrder(alwaysVisibleOrder(), m_store.liveItems());
    m_store.setItemsThatCannotStay(m_menuBarController.itemsThatCannotStay());
    if (!itemsReturned)
        keepTriggerInSight(triggerFrame);
    // The allowlist has ended and the items it removed are back, some never discovered: they are found,
    // and then put where the layout says (by the barrier, say, after a switch of strategy).
    if (!itemsReturned)
        co_return;
    co_await refreshMenuBarItems(false);
    if (self)
        co_await syncMenuBarLayout({});
}

// Checked after every layout is applied: a layout puts items back, and a launch or a layout moves them. It
// follows the sync rather than being part of it, so that what waits for a sync does not wait for the menu
// bar to settle too. Moving Tuckbay's own item moves the others, which discovery then sees.
void AppCoordinator::keepTriggerInSight(TriggerFrameSource triggerFrame)
{
    startDetached([self = QPointer(this), triggerFrame]() -> QCoro::Task<> {
        const TriggerPlace place = co_await self->m_menuBarController.keepTriggerInSight(triggerFrame);
        if (!self)
            co_return;
        self->setTriggerInSight(place != TriggerPlace::outOfSight);
        if (place == TriggerPlace::movedIntoSight)
            co_await self->refreshMenuBarItems(false);
    });
}

// A new order of the Always Visible shelf is a new layout for the menu bar. Moves between shelves change
// which items show, and sync through moveItem; discovery only adds and removes items, and its callers sync.
void AppCoordinator::followAlwaysVisibleOrder()
{
    if (m_workspaceObservers.isEmpty())
        return;
    const QStringList order = alwaysVisibleOrder();
    if (order != m_appliedVisibleOrder && setOf(order) == setOf(m_appliedVisibleOrder))
        syncWhenShelfCloses();
}

// The user's own Command-drags in the menu bar become the shelf's order instead of being dragged back.
// Tuckbay's drags are told from the user's by one rule: the bar's order is compared with the one Tuckbay
// last knew, where its latest sync left the bar or the last look here found it, and never while a sync is
// under way, whose drags change the order. So a change found between syncs is the user's, and written into
// the shelf; an item that would not move leaves the bar as Tuckbay knew it, and is not taken for one; and
// a Command-drag made while Tuckbay arranges the bar is put right with the rest, since until the sync
// ends the order is Tuckbay's to set.
//
// Items can also come into sight after the sync, where a full bar or the camera housing had left them out
// (an allowlist or Tuckbay's own item moving makes room): they stand where they stood, which is no user's
// doing either, and are to be arranged.
AppCoordinator::BarOrder AppCoordinator::takeBackBarOrder()
{
    const QStringList shelfOrder = alwaysVisibleOrder();
    const QStringList barOrder = m_menuBarController.barOrder(shelfOrder, m_store.liveItems());
    const std::optional<QStringList> known = std::exchange(m_knownBarOrder, barOrder);
    if (!known || inSameOrder(shelfOrder, barOrder))
        return BarOrder::asTheShelfSays;
    if (inSameOrder(*known, barOrder))
        return setOf(barOrder).subtract(setOf(*known)).isEmpty() ? BarOrder::asLeft : BarOrder::toArrange;
    // Already in the bar: no sync is needed for this order.
    m_appliedVisibleOrder = withBarOrder(shelfOrder, barOrder);
    m_store.arrangeShelf(Shelf::alwaysVisibleID,
        withBarOrder(idsOf(m_store.items(Shelf::alwaysVisibleID, QString(), true)), barOrder));
    return BarOrder::asTheShelfSays;
}

// Drags wait for the shelf to close rather than move items under the pointer.
void AppCoordinator::syncWhenShelfCloses()
{
    if (m_isShelfOpen)
        setPendingLayoutSync(true);
    else
        applyLayout();
}

void AppCoordinator::refresh()
{
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        if (self)
            co_await self->refreshMenuBarItems(true);
    });
}

void AppCoordinator::applyLayout()
{
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        if (self)
            co_await self->syncMenuBarLayout({});
    });
}

void AppCoordinator::checkForUpdates()
{
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        if (self)
            co_await self->m_updateChecker.checkForUpdates(true);
    });
}

void AppCoordinator::setHidingStrategy(MenuBarHidingStrategy strategy)
{
    m_store.updateSettings([&](AppSettings& settings) { settings.hidingStrategy = strategy; });
    applyLayout();
}

void AppCoordinator::setShowSystemItems(bool show)
{
    m_store.updateSettings([&](AppSettings& settings) { settings.showSystemItems = show; });
    refresh();
}

void AppCoordinator::flushPendingLayoutSyncIfNeeded()
{
    if (!m_pendingLayoutSync)
        return;
    setPendingLayoutSync(false);
    startDetached([self = QPointer(this), &clock = m_clock]() -> QCoro::Task<> {
        co_await clock.sleep(waitBeforeDeferredSync);
        if (!self)
            co_return;
        // Reopened meanwhile: the items must not move under the user's pointer.
        if (self->m_isShelfOpen) {
            self->setPendingLayoutSync(true);
            co_return;
        }
        co_await self->syncMenuBarLayout({});
    });
}

// ---- Item actions

void AppCoordinator::openItemMenu(const QString& rawID)
{
    if (const LiveMenuBarItem* item = m_store.liveItem(rawID)) {
        handleItemClick(*item, false);
        return;
    }
    // Offline: as its tile lists it.
    const QList<LiveMenuBarItem> listed = m_store.items(savedShelfID(rawID), {}, true);
    const auto item = std::ranges::find(listed, rawID, &LiveMenuBarItem::id);
    if (item != listed.end())
        handleItemClick(*item, false);
}

void AppCoordinator::handleItemClick(const LiveMenuBarItem& item, bool secondaryClick)
{
    if (!item.isOnline) {
        showToast(tr("%1 is currently offline").arg(item.appName));
        return;
    }
    if (m_store.itemsThatCannotStay().contains(item.id())) {
        showToast(tr("%1 can't stay in the menu bar with native hiding: its app has no bundle identifier "
                     "to allow. The barrier strategy in Settings can show it.")
                      .arg(item.appName));
        return;
    }
    const bool autoClose = m_store.settings().autoCloseOnItemClick;
    if (autoClose)
        emit closeShelfRequested();
    const ClickMoment moment { m_store.shelf(item.stableID).id != Shelf::alwaysVisibleID
            || !item.isShownInMenuBar,
        m_store.tuckedItemCount() > 0, m_store.settings().hidingStrategy, autoClose };

    startDetached([self = QPointer(this), item, secondaryClick, moment]() -> QCoro::Task<> {
        if (!self)
            co_return;
        const bool ok = co_await self->deliverClick(item, secondaryClick, moment);
        if (self && !ok)
            self->showToast(tr("Couldn't trigger %1 — check Accessibility permission").arg(item.appName));
    });
}

QCoro::Task<bool> AppCoordinator::deliverClick(LiveMenuBarItem item, bool secondaryClick, ClickMoment moment)
{
    if (moment.waitsForPanelToClose)
        co_await m_clock.sleep(waitForPanelToClose);
    if (!moment.itemIsHidden)
        co_return co_await m_menuBarController.triggerItem(item, secondaryClick);
    co_return co_await m_menuBarController.triggerHiddenItem(
        item, secondaryClick, moment.strategy, moment.hasHiddenItems);
}

void AppCoordinator::moveItem(const QString& rawID, const QString& toShelf)
{
    const QString previous = savedShelfID(rawID);
    m_store.moveItem(rawID, toShelf);
    showMoveNotice(rawID, previous, toShelf);
    emit badgeNeedsUpdate();
    if (previous == Shelf::alwaysVisibleID || toShelf == Shelf::alwaysVisibleID)
        applyLayoutAfterEdit();
}

void AppCoordinator::placeItem(const QString& rawID, const QString& shelfID, qsizetype index)
{
    const QString previous = savedShelfID(rawID);
    const QStringList inBar = alwaysVisibleOrder();
    m_store.placeItem(rawID, shelfID, index);
    if (previous != shelfID)
        showMoveNotice(rawID, previous, shelfID);
    emit badgeNeedsUpdate();
    // A new order alone is followed as every change of the order is (followAlwaysVisibleOrder).
    if (setOf(alwaysVisibleOrder()) != setOf(inBar))
        applyLayoutAfterEdit();
}

void AppCoordinator::restoreLayout(
    const QList<Shelf>& shelves, const std::map<QString, std::optional<SavedItemAssignment>>& assignments)
{
    const QStringList inBar = alwaysVisibleOrder();
    m_store.restore(shelves, assignments);
    emit badgeNeedsUpdate();
    // A new order alone is followed as every change of the order is (followAlwaysVisibleOrder).
    if (setOf(alwaysVisibleOrder()) != setOf(inBar))
        applyLayoutAfterEdit();
}

QString AppCoordinator::savedShelfID(const QString& rawID) const
{
    const auto assignment = m_store.assignments().find(rawID);
    return assignment != m_store.assignments().end() ? assignment->second.shelfID
                                                     : shelfID(m_store.settings().newItemDestination);
}

void AppCoordinator::showMoveNotice(const QString& rawID, const QString& fromShelf, const QString& toShelf)
{
    const Shelf* target = m_store.shelfWithID(toShelf);
    const LiveMenuBarItem* item = m_store.liveItem(rawID);
    if (!target || !item)
        return;
    const QString name = item->displayName(m_store.alias(item->stableID));
    // Without hiding, an item leaving Always Visible stays in the menu bar: it has only moved.
    const bool hides = m_store.settings().hidingStrategy != MenuBarHidingStrategy::catalogOnly;
    if (toShelf == Shelf::alwaysVisibleID)
        showToast(tr("Pinned \"%1\" to Always Visible").arg(name));
    else if (fromShelf == Shelf::alwaysVisibleID && hides)
        showToast(tr("Hidden from menu bar → %1").arg(target->name));
    else
        showToast(tr("Moved \"%1\" to %2").arg(name, target->name));
}

// Rearranging with drags while the shelf is open would move items under the user's pointer; the allowlist
// changes nothing the user is looking at.
void AppCoordinator::applyLayoutAfterEdit()
{
    if (m_store.settings().hidingStrategy != MenuBarHidingStrategy::nativeMacOS27 && m_isShelfOpen) {
        setPendingLayoutSync(true);
        return;
    }
    applyLayout();
}

std::optional<Shelf> AppCoordinator::createCustomShelf(const QString& name, ShelfAccentColor accent)
{
    const std::optional<Shelf> shelf = m_store.createCustomShelf(name, accent);
    if (shelf)
        showToast(tr("Created shelf \"%1\"").arg(shelf->name));
    return shelf;
}

void AppCoordinator::setAlwaysHidden(const QString& rawID, bool alwaysHidden)
{
    if (m_store.setAlwaysHidden(rawID, alwaysHidden))
        applyLayoutAfterEdit();
}

void AppCoordinator::setItemAlias(const LiveMenuBarItem& item, const std::optional<QString>& alias)
{
    m_store.setCustomAlias(item.id(), alias);
    if (alias)
        showToast(tr("Updated label for %1").arg(item.appName));
}

Clock::Seconds AppCoordinator::toastDuration(const QString& message)
{
    return std::clamp<Clock::Seconds>(
        double(message.size()) * toastTimePerCharacter, shortestToastTime, longestToastTime);
}

void AppCoordinator::showToast(const QString& message)
{
    setStatusToast(message);
    emit toastPosted(message);
    if (!m_isToastHeld)
        clearToastLater();
}

// A notice the user is reading stays; its time starts again when they let it go.
void AppCoordinator::setToastHeld(bool held)
{
    if (m_isToastHeld == held)
        return;
    m_isToastHeld = held;
    if (held && m_toastTask)
        m_toastTask->cancel();
    else if (!held && m_statusToast)
        clearToastLater();
}

void AppCoordinator::clearToastLater()
{
    if (m_toastTask)
        m_toastTask->cancel();
    const Cancellation cancellation;
    m_toastTask = cancellation;
    startDetached([self = QPointer(this), &clock = m_clock, cancellation,
                      duration = toastDuration(*m_statusToast)]() -> QCoro::Task<> {
        if (co_await clock.sleep(duration, cancellation) && self)
            self->setStatusToast(std::nullopt);
    });
}

// The store's notices wait for the shelf: a notice shown while nobody looks would be lost.
void AppCoordinator::showStoreNotices()
{
    if (!m_isShelfOpen)
        return;
    const QStringList notices = m_store.takePendingNotices();
    if (!notices.isEmpty())
        showToast(notices.join(QLatin1Char('\n')));
}

void AppCoordinator::runDiagnostics()
{
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        if (!self)
            co_return;
        MenuBarDiagnosticReport report = co_await self->m_menuBarController.generateDiagnostics(
            self->m_store.settings().showSystemItems);
        if (!self)
            co_return;
        self->m_diagnosticReport = std::move(report);
        emit self->diagnosticReportChanged();
    });
}

// ---- Observable state

void AppCoordinator::setShelfOpen(bool open)
{
    if (!assignIfChanged(this, m_isShelfOpen, open, &AppCoordinator::isShelfOpenChanged))
        return;
    // Said again when the shelf opens: the notice of the moment it happened is gone by then.
    if (open && !m_isTriggerInSight)
        showTriggerOutOfSightNotice();
    showStoreNotices();
}

void AppCoordinator::setTriggerInSight(bool inSight)
{
    if (assignIfChanged(this, m_isTriggerInSight, inSight, &AppCoordinator::isTriggerInSightChanged)
        && !inSight)
        showTriggerOutOfSightNotice();
}

void AppCoordinator::showTriggerOutOfSightNotice()
{
    showToast(tr("Tuckbay's icon doesn't fit in the menu bar — press %1 to open the shelf")
                  .arg(m_hotkeyManager.toggleShortcutText()));
}

void AppCoordinator::setRefreshing(bool refreshing)
{
    assignIfChanged(this, m_isRefreshing, refreshing, &AppCoordinator::isRefreshingChanged);
}

void AppCoordinator::setPendingLayoutSync(bool pending)
{
    assignIfChanged(this, m_pendingLayoutSync, pending, &AppCoordinator::pendingLayoutSyncChanged);
}

void AppCoordinator::setStatusToast(const std::optional<QString>& toast)
{
    assignIfChanged(this, m_statusToast, toast, &AppCoordinator::statusToastChanged);
}

// ---- Login item and onboarding

bool AppCoordinator::launchAtLogin() const
{
    return m_permissions.isLaunchAtLoginEnabled();
}

void AppCoordinator::setLaunchAtLogin(bool launch)
{
    m_permissions.setLaunchAtLogin(launch);
    m_store.updateSettings([launch](AppSettings& settings) { settings.launchAtLogin = launch; });
}

void AppCoordinator::markOnboardingDone()
{
    if (!m_store.settings().hasCompletedOnboarding)
        m_store.updateSettings([](AppSettings& settings) { settings.hasCompletedOnboarding = true; });
}

void AppCoordinator::finishOnboarding()
{
    m_userDefaults.remove(QLatin1String(finishOnboardingAfterRelaunchKey));
    markOnboardingDone();
}

void AppCoordinator::finishOnboardingAfterRelaunch()
{
    markOnboardingDone();
    m_userDefaults.setValue(QLatin1String(finishOnboardingAfterRelaunchKey), true);
    // Written through at once: the next instance may read it before this one has ended.
    m_userDefaults.sync();
}

bool AppCoordinator::takeOnboardingRelaunch()
{
    const QString key = QLatin1String(finishOnboardingAfterRelaunchKey);
    if (!m_userDefaults.value(key).toBool())
        return false;
    m_userDefaults.remove(key);
    markOnboardingDone();
    return true;
}

} // namespace tuckbay

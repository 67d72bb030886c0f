#include "linux/TrayController.h"

#include "core/async/DetachedTask.h"
#include "core/common/BoundedText.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "linux/DBusMenuImporter.h"
#include "linux/DesktopWorkspace.h"
#include "linux/StatusItemProxy.h"
#include "linux/TrayStatusItem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QSysInfo>

namespace tuckbay::xdg {

namespace {

    // The side in pixels of the pictures asked of the items: a tile's icon on a high-density screen.
    constexpr int iconPixels = 36;

    // What names an item within its application, in the order the protocol offers one.
    QString keyOf(const StatusItemState& state, int index)
    {
        for (const QString& key : { state.id, state.title, state.toolTipTitle }) {
            if (!key.trimmed().isEmpty())
                return boundedText(key, longestIdentifier);
        }
        return QStringLiteral("item-%1").arg(index);
    }

    bool isNotAnswered(const QDBusMessage& reply)
    {
        return reply.type() != QDBusMessage::ReplyMessage;
    }

} // namespace

TrayController::TrayController(QDBusConnection bus, Clock& clock, DesktopWorkspace& workspace,
    std::unique_ptr<DesktopApplications> applications, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_clock(clock)
    , m_workspace(workspace)
    , m_applications(std::move(applications))
    , m_host(bus, clock, iconPixels)
{
    const auto itemsCameOrWent = [this] {
        readItems();
        tellWorkspace();
    };
    connect(&m_host, &StatusNotifierHost::itemAdded, this, itemsCameOrWent);
    connect(&m_host, &StatusNotifierHost::itemRemoved, this, [this, itemsCameOrWent](const QString& entry) {
        m_applicationOfEntry.remove(entry);
        itemsCameOrWent();
    });
    connect(&m_host, &StatusNotifierHost::itemChanged, this, [this](const QString& entry) {
        const qsizetype before = m_items.size();
        readItems();
        // An item becomes one once its properties have been read, which is when its application is told.
        if (m_items.size() != before)
            tellWorkspace();
        else if (std::ranges::find(m_entryByRawID, entry) != m_entryByRawID.end())
            emit itemLooksChanged();
    });
    connect(&m_host, &StatusNotifierHost::watcherChanged, this,
        [this] { m_hidingStatus.update(m_host.isWatcher(), m_strategy, int(m_hiddenEntries.size())); });
}

TrayController::~TrayController() = default;

void TrayController::start()
{
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        if (!self)
            co_return;
        co_await self->m_host.start();
        if (self)
            self->m_hidingStatus.update(self->m_host.isWatcher(), self->m_strategy, 0);
    });
}

void TrayController::readItems()
{
    struct Found {
        QString entry;
        const StatusItemProxy* proxy;
    };
    // By application, in the order their first items came.
    QList<QString> order;
    QHash<QString, QList<Found>> byApplication;
    QHash<QString, DesktopApplication> applications;
    for (const QString& entry : m_host.entries()) {
        const StatusItemProxy* proxy = m_host.item(entry);
        if (!proxy || !proxy->hasRead() || isOwnItem(*proxy))
            continue;
        const StatusItemState& state = proxy->state();
        const DesktopApplication application = applicationOf(entry, state);
        if (!byApplication.contains(application.identifier))
            order.append(application.identifier);
        byApplication[application.identifier].append({ entry, proxy });
        applications.insert(application.identifier, application);
    }

    m_items.clear();
    m_entryByRawID.clear();
    for (const QString& identifier : order) {
        const QList<Found>& found = byApplication[identifier];
        const DesktopApplication& application = applications[identifier];
        QStringList keys;
        for (int i = 0; i < found.size(); ++i)
            keys.append(keyOf(found[i].proxy->state(), i));
        keys = MenuBarDiscoveryService::uniqueItemKeys(keys);
        for (int i = 0; i < found.size(); ++i) {
            const StatusItemState& state = found[i].proxy->state();
            QString name = application.name;
            if (found.size() > 1 && !state.title.isEmpty() && state.title != application.name)
                name = boundedText(
                    application.name + QStringLiteral(" (") + state.title + QLatin1Char(')'), longestName);
            LiveMenuBarItem item { { identifier, keys[i] }, qint32(state.processId), identifier, name };
            if (!state.title.isEmpty())
                item.axTitle = state.title;
            if (!state.toolTipTitle.isEmpty())
                item.axDescription = state.toolTipTitle;
            item.itemIndexInApp = i;
            if (!state.icon.isNull())
                item.icon = state.icon;
            item.isOnline = true;
            // Only the watcher hides; as a host beside another one, the panel shows everything.
            item.isShownInMenuBar = !(m_host.isWatcher() && m_hiddenEntries.contains(found[i].entry));
            m_entryByRawID.insert(item.id(), found[i].entry);
            m_items.append(item);
        }
    }
}

// Read once per item, from its process, as soon as the process is known: the item is asked again on every
// change of any item.
DesktopApplication TrayController::applicationOf(const QString& entry, const StatusItemState& state)
{
    if (const auto known = m_applicationOfEntry.constFind(entry); known != m_applicationOfEntry.cend())
        return *known;
    // An item whose process cannot be read still shows, as an application of its own.
    const DesktopApplication application
        = m_applications->forProcess(state.processId)
              .value_or(DesktopApplication { keyOf(state, 0), state.title, {} });
    if (state.processId != 0)
        m_applicationOfEntry.insert(entry, application);
    return application;
}

void TrayController::tellWorkspace()
{
    QList<RunningApplication> applications;
    for (const LiveMenuBarItem& item : std::as_const(m_items))
        applications.append({ item.pid, item.bundleIdentifier, item.appName, std::nullopt, item.icon });
    m_workspace.setItemApplications(applications);
}

QCoro::Task<QList<LiveMenuBarItem>> TrayController::discoverItems(bool)
{
    // A copy: QCoro moves a member handed to co_return as it is.
    co_return QList<LiveMenuBarItem>(m_items);
}

QCoro::Task<QList<LiveMenuBarItem>> TrayController::refreshIcons(QList<LiveMenuBarItem> items)
{
    for (LiveMenuBarItem& item : items) {
        if (std::optional<QImage> icon = cachedIcon(item.id()))
            item.icon = std::move(icon);
    }
    co_return items;
}

std::optional<QImage> TrayController::cachedIcon(const QString& rawID) const
{
    const StatusItemProxy* proxy = proxyOf(rawID);
    if (!proxy || proxy->state().icon.isNull())
        return std::nullopt;
    return proxy->state().icon;
}

// Tuckbay's own status item, served on this connection under its name or its unique name.
bool TrayController::isOwnItem(const StatusItemProxy& proxy) const
{
    const QString& service = proxy.address().service;
    return service == m_bus.baseService()
        || service == TrayStatusItem::serviceName(QCoreApplication::applicationPid());
}

const StatusItemProxy* TrayController::proxyOf(const QString& rawID) const
{
    const auto entry = m_entryByRawID.constFind(rawID);
    return entry == m_entryByRawID.cend() ? nullptr : m_host.item(*entry);
}

// An item is called at the pointer, which is on its tile when the tile was clicked. An item with a menu
// shows it for the secondary click: the menu is what it offers there, and an item whose toolkit exports
// its menu answers ContextMenu without showing anything, leaving that to the host. An item that is only a
// menu, or that has no verb for the plain click, shows its menu for that click too.
QCoro::Task<bool> TrayController::triggerItem(LiveMenuBarItem item, bool secondaryClick)
{
    const QString entry = m_entryByRawID.value(item.id());
    const StatusItemProxy* proxy = m_host.item(entry);
    if (!proxy)
        co_return false;
    const QPoint at = QCursor::pos();
    const bool hasMenu = !proxy->state().menu.isEmpty();
    if (hasMenu && (secondaryClick || proxy->state().itemIsMenu))
        co_return co_await showMenu(entry, at);
    // A named task: GCC 12 destroys a task chosen by ?: inside co_await before it ends.
    QCoro::Task<QDBusMessage> call = secondaryClick ? proxy->contextMenu(at) : proxy->activate(at);
    const QPointer self(this);
    const QDBusMessage reply = co_await call;
    if (!isNotAnswered(reply))
        co_return true;
    // The proxy, or Tuckbay, may have gone while the call was under way.
    if (!self || !hasMenu || !m_host.item(entry))
        co_return false;
    co_return co_await showMenu(entry, at);
}

QCoro::Task<bool> TrayController::showMenu(QString entry, QPoint at)
{
    const StatusItemProxy* proxy = m_host.item(entry);
    if (!proxy)
        co_return false;
    auto importer
        = std::make_unique<DBusMenuImporter>(m_bus, proxy->address().service, proxy->state().menu, m_clock);
    DBusMenuImporter& menu = *importer;
    // The one shown last stays: it follows the peer's changes while the user reads it.
    m_menu = std::move(importer);
    const QPointer self(this);
    const bool loaded = co_await menu.load();
    // A later click may have replaced this menu meanwhile, or Tuckbay may be ending.
    if (!self || !loaded || m_menu.get() != &menu || menu.menu()->actions().isEmpty())
        co_return false;
    menu.menu()->popup(at);
    co_return true;
}

QMenu* TrayController::openMenu() const
{
    return m_menu ? m_menu->menu() : nullptr;
}

QCoro::Task<bool> TrayController::triggerHiddenItem(
    LiveMenuBarItem item, bool secondaryClick, MenuBarHidingStrategy, bool)
{
    // A hidden item is still on the bus: nothing has to be revealed to call it.
    co_return co_await triggerItem(std::move(item), secondaryClick);
}

QCoro::Task<bool> TrayController::applyVisibility(BarLayout layout, QList<LiveMenuBarItem>,
    MenuBarHidingStrategy strategy, TriggerFrameSource, QSet<QString>)
{
    m_strategy = strategy;
    QSet<QString> hidden;
    if (strategy != MenuBarHidingStrategy::catalogOnly) {
        for (const QString& rawID : std::as_const(layout.hidden)) {
            if (const auto entry = m_entryByRawID.constFind(rawID); entry != m_entryByRawID.cend())
                hidden.insert(*entry);
        }
    }
    m_hiddenEntries = hidden;
    m_host.setHiddenItems(hidden);
    m_hidingStatus.update(m_host.isWatcher(), strategy, m_host.isWatcher() ? int(hidden.size()) : 0);
    readItems();
    co_return false;
}

QCoro::Task<TriggerPlace> TrayController::keepTriggerInSight(TriggerFrameSource)
{
    // The panel places Tuckbay's own item; nothing can move it.
    co_return TriggerPlace::inSight;
}

void TrayController::tearDownHiding()
{
    m_hiddenEntries.clear();
    m_host.setHiddenItems({});
    m_hidingStatus.update(m_host.isWatcher(), m_strategy, 0);
}

QCoro::Task<MenuBarDiagnosticReport> TrayController::generateDiagnostics(bool)
{
    MenuBarDiagnosticReport report;
    report.osVersion = QSysInfo::prettyProductName();
    report.accessibilityGranted = true;
    report.screenRecordingGranted = true;
    report.discoveredCount = int(m_items.size());
    report.lines.append(m_host.isWatcher()
            ? TrayController::tr("Tuckbay is the desktop's status item watcher")
            : TrayController::tr("Another program is the desktop's status item watcher"));
    for (const QString& problem : m_host.problems())
        report.lines.append(problem);
    for (const LiveMenuBarItem& item : std::as_const(m_items)) {
        const QString entry = m_entryByRawID.value(item.id());
        report.lines.append((m_hiddenEntries.contains(entry) ? tr("%1 at %2 (hidden)") : tr("%1 at %2"))
                                .arg(item.id(), entry));
        if (const StatusItemProxy* proxy = m_host.item(entry)) {
            for (const QString& problem : proxy->problems())
                report.lines.append(QStringLiteral("  ") + problem);
        }
    }
    if (m_menu) {
        for (const QString& problem : m_menu->problems())
            report.lines.append(QStringLiteral("Menu: ") + problem);
    }
    co_return report;
}

} // namespace tuckbay::xdg

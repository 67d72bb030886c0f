/*
 * Plays a desktop's menu bar in memory from a scenario: applications start and quit, the pointer
 * clicks and drags, accessibility requests are answered, and an allowlist decides which status
 * items are present. State changes happen under m_mutex; signals are emitted and item actions run
 * after the lock is released, because a slot may call straight back in. Helpers such as
 * runningApp, layout, placementOf, perform and takeOpenMenu take no lock and rely on the caller
 * holding it. Positions come from a cached layout, built on first use and dropped when the items,
 * the running applications or the allowlist change. Status items are known by number keys: an
 * application's items carry its pid, while Tuckbay's own carry none.
 */
#include "sim/SimulatedDesktop.h"

#include "core/async/Clock.h"
#include "core/async/DetachedTask.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace tuckbay::sim {

namespace {

    // Starts the id of Tuckbay's own items, in the same "owner::name" shape as the ids of
    // application items.
    const QString ownItemPrefix = QStringLiteral("tuckbay::");

    // Reads the first display as the main one, so the scenario must list at least one. Without a
    // notch, the defaults of NotchSpec stand in for its position and width.
    MenuBarGeometry geometryOf(const Scenario& scenario)
    {
        const DisplaySpec& main = scenario.displays.front();
        const NotchSpec notch = main.notch.value_or(NotchSpec {});
        return { main.width, main.menuBarHeight, scenario.appMenuWidth, scenario.rightInset,
            scenario.itemSpacing, notch.x, notch.width };
    }

    // One past the highest pid in the scenario, so it can't equal the pid of a listed application,
    // running or not. Pids 300 and 512 give 513; an empty list gives 1.
    qint32 pidAfterAll(const Scenario& scenario)
    {
        qint32 highest = 0;
        for (const AppSpec& app : scenario.apps)
            highest = std::max(highest, app.pid);
        return highest + 1;
    }

    // The order the menu bar starts in: the listed items, then the others in application order, with the
    // system items last.
    std::vector<QString> initialOrder(const Scenario& scenario)
    {
        QStringList systemPrefixes;
        for (const AppSpec& app : scenario.apps) {
            if (app.system)
                systemPrefixes.append(app.itemIDPrefix() + QStringLiteral("::"));
        }
        // The prefixes end in "::" so that an application whose prefix merely begins with a system
        // one, such as "clockwork" beside "clock", doesn't match.
        const auto isSystemItem = [&](const QString& id) {
            return std::ranges::any_of(
                systemPrefixes, [&](const QString& prefix) { return id.startsWith(prefix); });
        };
        const QSet<QString> listed(scenario.menuBarOrder.begin(), scenario.menuBarOrder.end());
        std::vector<QString> unlisted[2]; // by whether the application is a system one
        for (const AppSpec& app : scenario.apps) {
            for (int i = 0; i < int(app.items.size()); ++i) {
                if (!listed.contains(app.itemID(i)))
                    unlisted[app.system].push_back(app.itemID(i));
            }
        }
        std::vector<QString> order(scenario.menuBarOrder.begin(), scenario.menuBarOrder.end());
        // The unlisted ordinary items go in before the first listed system item, or at the end if
        // there is none. With "clock::time" listed, "notes::main" unlisted and "clock::date" an
        // unlisted system item, the order becomes notes::main, clock::time, clock::date.
        order.insert(
            std::ranges::find_if(order, isSystemItem), unlisted[false].begin(), unlisted[false].end());
        order.insert(order.end(), unlisted[true].begin(), unlisted[true].end());
        return order;
    }

    bool isUnderApplications(const QString& path)
    {
        return path.startsWith(QStringLiteral("/Applications/"))
            || path.startsWith(QStringLiteral("/System/Applications/"));
    }

    QString kindName(MouseEventType type)
    {
        switch (type) {
        case MouseEventType::leftMouseDown:
            return QStringLiteral("leftDown");
        case MouseEventType::leftMouseUp:
            return QStringLiteral("leftUp");
        case MouseEventType::leftMouseDragged:
            return QStringLiteral("leftDragged");
        case MouseEventType::rightMouseDown:
            return QStringLiteral("rightDown");
        case MouseEventType::rightMouseUp:
            return QStringLiteral("rightUp");
        }
        return {};
    }

    QJsonArray pointJson(QPointF point)
    {
        return { point.x(), point.y() };
    }

    QString buttonName(MouseButton button)
    {
        return button == MouseButton::left ? QStringLiteral("left") : QStringLiteral("right");
    }

} // namespace

// The menu bar starts with geometry alone and gets its items at the end of the body, because
// appItemEntry needs the scenario and the key tables in place first. The cursor starts in the
// middle of the main display: 1440 by 900 gives (720, 450).
SimulatedDesktop::SimulatedDesktop(const Scenario& scenario, Clock& clock, EventLog& events, QObject* parent)
    : QObject(parent)
    , m_scenario(scenario)
    , m_clock(clock)
    , m_events(events)
    , m_ownPid(pidAfterAll(scenario))
    , m_menuBar(geometryOf(scenario))
    , m_cursor(scenario.displays.front().width / 2, scenario.displays.front().height / 2)
    , m_frontmostPid(scenario.frontmostApp.value_or(frontApplicationPid()))
    , m_battery(scenario.battery)
    , m_focusMode(scenario.focus.on)
{
    for (const NetworkInterfaceSpec& interface : m_scenario.networkInterfaces)
        m_interfaceUp.push_back(interface.up);
    // Must come before the first appItemEntry call, which indexes this table by application
    // without checking its size.
    m_itemKeysOfApp.resize(m_scenario.apps.size());
    // Item names are unique across applications: the scenario reader refuses anything else.
    QHash<QString, AppItemRef> runningItems;
    for (size_t a = 0; a < m_scenario.apps.size(); ++a) {
        const AppSpec& app = m_scenario.apps[a];
        m_running.push_back(app.running);
        m_appIndexByPid.emplace(app.pid, a);
        for (int i = 0; app.running && i < int(app.items.size()); ++i)
            runningItems.insert(app.itemID(i), { a, i });
    }
    std::vector<StatusItemEntry> entries;
    // The order also names items of applications that aren't running. They are missing from
    // runningItems and so are skipped here; launch adds them later.
    for (const QString& id : initialOrder(m_scenario)) {
        if (const auto item = runningItems.constFind(id); item != runningItems.cend())
            entries.push_back(appItemEntry(item->app, item->item));
    }
    m_menuBar = MenuBarModel(geometryOf(m_scenario), std::move(entries));
}

// Finds the application whether or not it is running. It needs no lock, since the scenario and the
// pid index are not changed after construction.
std::optional<AppSpec> SimulatedDesktop::application(qint32 pid) const
{
    const std::optional<size_t> app = appIndex(pid);
    if (!app)
        return std::nullopt;
    return m_scenario.apps[*app];
}

std::optional<size_t> SimulatedDesktop::appIndex(qint32 pid) const
{
    const auto found = m_appIndexByPid.find(pid);
    return found == m_appIndexByPid.end() ? std::nullopt : std::optional(found->second);
}

std::vector<AppSpec> SimulatedDesktop::runningApplications() const
{
    std::lock_guard lock(m_mutex);
    std::vector<AppSpec> result;
    for (size_t a = 0; a < m_scenario.apps.size(); ++a) {
        if (m_running[a])
            result.push_back(m_scenario.apps[a]);
    }
    return result;
}

bool SimulatedDesktop::isRunning(qint32 pid) const
{
    std::lock_guard lock(m_mutex);
    return runningApp(pid) != nullptr;
}

// Null both for an unknown pid and for an application that isn't running. The caller holds
// m_mutex, as m_running changes with launch and quit.
const AppSpec* SimulatedDesktop::runningApp(qint32 pid) const
{
    const std::optional<size_t> app = appIndex(pid);
    return app && m_running[*app] ? &m_scenario.apps[*app] : nullptr;
}

// Gives the item a fresh key and enters it in both key tables, but leaves inserting the entry in
// the menu bar to the caller. An application that quits and starts again gets new keys, so an
// accessibility element kept from its earlier run no longer finds an item.
StatusItemEntry SimulatedDesktop::appItemEntry(size_t app, int item)
{
    const AppSpec& spec = m_scenario.apps[app];
    const ItemSpec& look = spec.items[item];
    const quint64 key = m_nextKey++;
    m_appItems[key] = { app, item };
    m_itemKeysOfApp[app][item] = key;
    StatusItemEntry entry;
    entry.key = key;
    entry.id = entry.autosaveName = spec.itemID(item);
    entry.length = look.width;
    entry.pinned = look.pinned;
    entry.pid = spec.pid;
    entry.glyph = look.glyph;
    entry.color = look.color;
    return entry;
}

// Does nothing, and emits nothing, for an unknown pid or an application already running.
void SimulatedDesktop::launch(qint32 pid)
{
    {
        std::lock_guard lock(m_mutex);
        const std::optional<size_t> app = appIndex(pid);
        if (!app || m_running[*app])
            return;
        m_running[*app] = true;
        // Dropped here as well as in changingMenuBar, because the running state feeds the presence
        // rule even when the application has no items.
        m_layout.reset();
        // The last item first, so that the application's own order survives insertion at the left end.
        for (int i = int(m_scenario.apps[*app].items.size()) - 1; i >= 0; --i)
            changingMenuBar().insert(appItemEntry(*app, i));
    }
    emit applicationLaunched(pid);
    emit menuBarChanged();
}

// Removes the items and everything that refers to them under one lock, then reports in a fixed
// order: the closed menu, the termination, the menu bar, and last the new frontmost application.
void SimulatedDesktop::quit(qint32 pid)
{
    bool closedItsMenu = false;
    bool wasFrontmost = false;
    {
        std::lock_guard lock(m_mutex);
        const std::optional<size_t> app = appIndex(pid);
        if (!app || !m_running[*app])
            return;
        m_running[*app] = false;
        m_layout.reset();
        // The exchange empties the application's own table while the loop walks the old contents,
        // so a later launch starts from an empty one.
        for (const auto& [index, key] : std::exchange(m_itemKeysOfApp[*app], {})) {
            changingMenuBar().remove(key);
            m_appItems.erase(key);
        }
        // A press or drag that began on one of the removed items would otherwise hold a key with
        // no item behind it when the button is released. Those on other items go on.
        if (m_press && m_press->item && !m_menuBar.find(*m_press->item))
            m_press.reset();
        if (m_drag && !m_menuBar.find(m_drag->item))
            m_drag.reset();
        // The pid is compared first, so that a menu belonging to another application stays open.
        closedItsMenu = m_openMenuOf == pid && takeOpenMenu();
        wasFrontmost = m_frontmostPid == pid;
        if (wasFrontmost)
            m_frontmostPid = frontApplicationPid();
    }
    if (closedItsMenu)
        emit menuClosed();
    emit applicationTerminated(pid);
    emit menuBarChanged();
    if (wasFrontmost)
        emit frontmostApplicationChanged();
}

// Sets the value and tells whether it differed, with the comparison and the write under one lock.
// Callers emit their signal on true, after the lock is gone, so setting the same value twice
// signals once.
template <typename T> bool SimulatedDesktop::change(T& state, const T& value)
{
    std::lock_guard lock(m_mutex);
    if (state == value)
        return false;
    state = value;
    return true;
}

// The bundle identifier is empty both when the application has none and when the frontmost pid
// isn't a running application of the scenario.
FrontmostApplication SimulatedDesktop::frontmostApplication() const
{
    std::lock_guard lock(m_mutex);
    const AppSpec* app = runningApp(m_frontmostPid);
    return { m_frontmostPid, app ? app->bundleIdentifier : std::nullopt };
}

// The front application's pid is accepted without being looked up. The result tells whether the
// pid can be activated, so it is true for one that is already frontmost, though no signal follows.
// isRunning takes the mutex itself, so no lock is held here.
bool SimulatedDesktop::activate(qint32 pid)
{
    if (pid != frontApplicationPid() && !isRunning(pid))
        return false;
    if (change(m_frontmostPid, pid))
        emit frontmostApplicationChanged();
    return true;
}

std::optional<BatteryState> SimulatedDesktop::battery() const
{
    std::lock_guard lock(m_mutex);
    return m_battery;
}

void SimulatedDesktop::setBattery(const std::optional<BatteryState>& battery)
{
    if (change(m_battery, battery))
        emit batteryChanged();
}

// m_interfaceUp runs parallel to the scenario's list, so one index serves both. An interface
// without a display name is shown under its plain name.
QList<NetworkInterface> SimulatedDesktop::networkInterfacesUp() const
{
    std::lock_guard lock(m_mutex);
    QList<NetworkInterface> up;
    for (size_t i = 0; i < m_interfaceUp.size(); ++i) {
        const NetworkInterfaceSpec& interface = m_scenario.networkInterfaces[i];
        if (m_interfaceUp[i])
            up.append({ interface.name, interface.displayName.value_or(interface.name) });
    }
    return up;
}

// An unknown name is ignored. The signal is sent when the state really flips, not when an
// interface is set to what it already was.
void SimulatedDesktop::setNetworkInterfaceUp(const QString& name, bool up)
{
    const auto& interfaces = m_scenario.networkInterfaces;
    const auto found = std::ranges::find(interfaces, name, &NetworkInterfaceSpec::name);
    if (found == interfaces.end())
        return;
    const auto index = size_t(found - interfaces.begin());
    bool changed = false;
    {
        std::lock_guard lock(m_mutex);
        changed = m_interfaceUp[index] != up;
        m_interfaceUp[index] = up;
    }
    if (changed)
        emit networkInterfacesChanged();
}

std::optional<QString> SimulatedDesktop::focusMode() const
{
    std::lock_guard lock(m_mutex);
    return m_focusMode;
}

// A mode the scenario doesn't list is ignored and the current one stays. An empty optional turns
// the mode off and is accepted without that check.
void SimulatedDesktop::setFocusMode(const std::optional<QString>& mode)
{
    if (mode && !m_scenario.focus.modes.contains(*mode))
        return;
    if (change(m_focusMode, mode))
        emit focusModeChanged();
}

// The latest activated assertion that is still alive and active wins, hence the walk from the
// back. With A, B and C activated in turn and C invalidated, this gives B. The caller holds the
// lock.
std::optional<AllowlistAssertion> SimulatedDesktop::requestedAllowlist() const
{
    for (auto it = m_assertions.rbegin(); it != m_assertions.rend(); ++it) {
        if (const auto assertion = it->lock(); assertion && assertion->active)
            return *assertion;
    }
    return std::nullopt;
}

bool SimulatedDesktop::isAllowed(
    const StatusItemEntry& entry, const QSet<QString>& bundles, bool allowsSystemItems) const
{
    // An entry without a pid is Tuckbay's own item. Being on the list isn't enough for it: the
    // bundle must also lie under one of the applications folders, so a copy run from a build
    // folder is left out.
    if (!entry.pid) {
        const TuckbaySpec& tuckbay = m_scenario.tuckbay;
        return isUnderApplications(tuckbay.bundlePath) && tuckbay.bundleIdentifier
            && bundles.contains(*tuckbay.bundleIdentifier);
    }
    const AppSpec* app = runningApp(*entry.pid);
    if (!app)
        return false;
    if (app->bundleIdentifier && bundles.contains(*app->bundleIdentifier))
        return true;
    // A system application's items can be present without its bundle being named, if the allowlist
    // lets system items through.
    return app->system && allowsSystemItems;
}

// Without an allowlist every item is present. The rule captures this and reads the running state
// when called, so it has to be used while the caller's lock is held.
MenuBarModel::PresenceRule SimulatedDesktop::presenceRule() const
{
    if (!m_allowlist)
        return [](const StatusItemEntry&) { return true; };
    // A set, made once per layout: an allowlist may name every running application.
    return [this, bundles = QSet<QString>(m_allowlist->bundles.cbegin(), m_allowlist->bundles.cend()),
               allowsSystemItems = m_allowlist->allowsSystemItems](
               const StatusItemEntry& entry) { return isAllowed(entry, bundles, allowsSystemItems); };
}

// Builds the layout if an edit has dropped it, and indexes the placements by key for placementOf.
// The caller holds the lock even though the method is const, because it may fill the cache. The
// reference is good until the next reset of m_layout.
const SimulatedDesktop::Layout& SimulatedDesktop::layout() const
{
    if (!m_layout) {
        Layout layout { m_menuBar.layout(presenceRule()), {} };
        layout.indexByKey.reserve(layout.placements.size());
        for (size_t i = 0; i < layout.placements.size(); ++i)
            layout.indexByKey.emplace(layout.placements[i].entry->key, i);
        m_layout = std::move(layout);
    }
    return *m_layout;
}

// After construction, edits of the items go through here, so that none leaves an old layout
// behind. Placements hold pointers to entries, so one obtained before this call must not be used
// after it.
MenuBarModel& SimulatedDesktop::changingMenuBar()
{
    m_layout.reset();
    return m_menuBar;
}

// Null when no placement has this key. An item that is hidden or kept out by the allowlist may
// still have a placement, so callers check shown or present as well.
const ItemPlacement* SimulatedDesktop::placementOf(quint64 key) const
{
    const Layout& current = layout();
    const auto found = current.indexByKey.find(key);
    return found == current.indexByKey.end() ? nullptr : &current.placements[found->second];
}

// False for a running application that the scenario makes unresponsive. Unknown pids and
// applications that aren't running do answer, so their elements fail at once rather than after a
// timeout. isRunning locks the mutex, so call this before taking it.
bool SimulatedDesktop::answers(qint32 pid) const
{
    const std::optional<size_t> app = appIndex(pid);
    return !app || m_scenario.apps[*app].axResponsive || !isRunning(pid);
}

AXAttributeResult SimulatedDesktop::copyAttributeValue(const SimAXElement& element, const QString& attribute)
{
    if (!answers(element.pid)) {
        // Waits out the element's timeout, as a caller of a hung application would, without
        // holding the lock, so other threads can still use the desktop.
        m_clock.blockingSleep(element.messagingTimeout());
        return { AXError::cannotComplete, {} };
    }
    std::lock_guard lock(m_mutex);
    return readAttribute(element, attribute);
}

// Answers by kind of element and then by attribute. An attribute the kind doesn't know gives
// attributeUnsupported, one that is known but unset gives noValue, and an element whose
// application or item has gone gives invalidUIElement.
AXAttributeResult SimulatedDesktop::readAttribute(const SimAXElement& element, const QString& attribute) const
{
    if (element.pid == frontApplicationPid())
        return readFrontApplicationAttribute(element, attribute);
    const AppSpec* app = runningApp(element.pid);
    if (!app)
        return { AXError::invalidUIElement, {} };
    switch (element.kind) {
    case SimAXElement::Kind::application:
        if (attribute == QStringLiteral("AXExtrasMenuBar")) {
            if (app->items.empty())
                return { AXError::noValue, {} };
            return { AXError::success,
                std::make_shared<SimAXElement>(SimAXElement::Kind::extrasMenuBar, app->pid) };
        }
        if (attribute == QStringLiteral("AXTitle"))
            return app->name ? AXAttributeResult { AXError::success, *app->name }
                             : AXAttributeResult { AXError::noValue, {} };
        return { AXError::attributeUnsupported, {} };
    case SimAXElement::Kind::extrasMenuBar: {
        if (attribute != QStringLiteral("AXChildren"))
            return { AXError::attributeUnsupported, {} };
        // The application's present items, in its own order.
        std::vector<AXElement> children;
        // appIndex can be dereferenced unchecked, since runningApp has just found this pid. Items
        // that are present but not shown are listed too; those the allowlist keeps out are not.
        for (const auto& [index, key] : m_itemKeysOfApp[*appIndex(app->pid)]) {
            const ItemPlacement* placement = placementOf(key);
            if (placement && placement->present)
                children.push_back(std::make_shared<SimAXElement>(SimAXElement::Kind::item, app->pid, key));
        }
        return { AXError::success, children };
    }
    case SimAXElement::Kind::item: {
        const auto ref = m_appItems.find(element.itemKey);
        const ItemPlacement* placement = placementOf(element.itemKey);
        // An element can outlive its item. After a quit its key is in neither table, and under an
        // allowlist the item may be there but not present; both read as an invalid element.
        if (ref == m_appItems.end() || !placement || !placement->present)
            return { AXError::invalidUIElement, {} };
        const ItemSpec& item = m_scenario.apps[ref->second.app].items[ref->second.item];
        auto text = [](const std::optional<QString>& value) {
            return value ? AXAttributeResult { AXError::success, *value }
                         : AXAttributeResult { AXError::noValue, {} };
        };
        if (attribute == QStringLiteral("AXTitle"))
            return text(item.title);
        if (attribute == QStringLiteral("AXDescription"))
            return text(item.description);
        if (attribute == QStringLiteral("AXIdentifier"))
            return text(item.identifier);
        if (attribute == QStringLiteral("AXPosition"))
            return { AXError::success, placement->frame.topLeft() };
        if (attribute == QStringLiteral("AXSize"))
            return { AXError::success, placement->frame.size() };
        return { AXError::attributeUnsupported, {} };
    }
    case SimAXElement::Kind::menuBar:
    case SimAXElement::Kind::menuBarItem:
        return { AXError::attributeUnsupported, {} };
    }
    return { AXError::failure, {} };
}

// Its menus as one menu bar item that spans them all: what Tuckbay reads of them is where they end.
AXAttributeResult SimulatedDesktop::readFrontApplicationAttribute(
    const SimAXElement& element, const QString& attribute) const
{
    const MenuBarGeometry& geometry = m_menuBar.geometry();
    const auto elementOf
        = [&](SimAXElement::Kind kind) { return std::make_shared<SimAXElement>(kind, element.pid); };
    switch (element.kind) {
    case SimAXElement::Kind::application:
        if (attribute == QStringLiteral("AXMenuBar"))
            return { AXError::success, elementOf(SimAXElement::Kind::menuBar) };
        if (attribute == QStringLiteral("AXTitle"))
            return { AXError::success, frontApplicationName() };
        return { AXError::attributeUnsupported, {} };
    case SimAXElement::Kind::menuBar: {
        if (attribute != QStringLiteral("AXChildren"))
            return { AXError::attributeUnsupported, {} };
        std::vector<AXElement> menus;
        // With a menu width of 0 the menu bar exists but has no children, which is a success with
        // an empty list and not an error.
        if (geometry.appMenuWidth > 0)
            menus.push_back(elementOf(SimAXElement::Kind::menuBarItem));
        return { AXError::success, menus };
    }
    case SimAXElement::Kind::menuBarItem:
        if (attribute == QStringLiteral("AXTitle"))
            return { AXError::success, frontApplicationName() };
        if (attribute == QStringLiteral("AXPosition"))
            return { AXError::success, QPointF(0, 0) };
        if (attribute == QStringLiteral("AXSize"))
            return { AXError::success, QSizeF(geometry.appMenuWidth, geometry.menuBarHeight) };
        return { AXError::attributeUnsupported, {} };
    case SimAXElement::Kind::extrasMenuBar:
    case SimAXElement::Kind::item:
        break;
    }
    return { AXError::invalidUIElement, {} };
}

// Decides and copies the entry under the lock, then reports the opened menu after releasing it,
// because recordMenuOpened takes the lock itself and emits a signal.
AXError SimulatedDesktop::performAction(const SimAXElement& element, const QString& action)
{
    if (!answers(element.pid)) {
        m_clock.blockingSleep(element.messagingTimeout());
        return AXError::cannotComplete;
    }
    std::optional<StatusItemEntry> opened;
    AXError result = AXError::success;
    {
        std::lock_guard lock(m_mutex);
        result = perform(element, action);
        // Success from perform means the placement exists, so it can be dereferenced here under
        // the same lock. The entry is copied because the pointer may not outlast the lock.
        if (result == AXError::success)
            opened = *placementOf(element.itemKey)->entry;
    }
    if (opened)
        recordMenuOpened(*opened, action, MouseButton::left);
    return result;
}

// Checks whether the action would work and changes nothing. The caller holds the lock.
AXError SimulatedDesktop::perform(const SimAXElement& element, const QString& action)
{
    const AppSpec* app = runningApp(element.pid);
    if (!app)
        return AXError::invalidUIElement;
    if (element.kind != SimAXElement::Kind::item)
        return AXError::actionUnsupported;
    const ItemPlacement* placement = placementOf(element.itemKey);
    if (!m_appItems.contains(element.itemKey) || !placement || !placement->present)
        return AXError::invalidUIElement;
    const bool known = action == QStringLiteral("AXPress") || action == QStringLiteral("AXShowMenu");
    // The action must be one of the two known here and also be listed for this application, so a
    // scenario can have one that takes AXPress but refuses AXShowMenu.
    if (!known || !app->axActions.contains(action))
        return AXError::actionUnsupported;
    // An item that is present but not shown can be read through accessibility, yet its menu can't
    // be opened.
    return placement->shown ? AXError::success : AXError::cannotComplete;
}

// Called without the lock. The event is recorded before the signal, so a slot that records
// something of its own comes after it in the log.
void SimulatedDesktop::recordMenuOpened(const StatusItemEntry& item, const QString& via, MouseButton button)
{
    m_events.record(QStringLiteral("menuOpened"),
        { { QStringLiteral("id"), item.id }, { QStringLiteral("via"), via },
            { QStringLiteral("button"), buttonName(button) } });
    {
        std::lock_guard lock(m_mutex);
        m_openMenuOf = item.pid;
    }
    emit menuOpened(item.id, via);
}

bool SimulatedDesktop::isMenuOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_openMenuOf.has_value();
}

void SimulatedDesktop::closeMenu()
{
    bool closed = false;
    {
        std::lock_guard lock(m_mutex);
        closed = takeOpenMenu();
    }
    if (closed)
        emit menuClosed();
}

// Forgets the open menu and tells whether there was one, so that of several ways to close it just
// one emits menuClosed. The caller holds the lock.
bool SimulatedDesktop::takeOpenMenu()
{
    return std::exchange(m_openMenuOf, std::nullopt).has_value();
}

// Runs the press, drag and release as a small state machine in m_press and m_drag, of which at
// most one is set. What follows from an event is gathered in locals under the lock and carried out
// after it. The result is true for a press that doesn't land on one of Tuckbay's own items, and
// false for drags and releases.
bool SimulatedDesktop::handleMouseEvent(const MouseEvent& event)
{
    const bool command = event.flags & commandEventFlag;
    m_events.record(QStringLiteral("mouse"),
        { { QStringLiteral("kind"), kindName(event.type) },
            { QStringLiteral("at"), pointJson(event.location) }, { QStringLiteral("command"), command } });
    std::function<void(const StatusItemClick&)> ownAction;
    StatusItemClick click { event.button, bool(event.flags & controlEventFlag) };
    std::optional<StatusItemEntry> menuOf;
    bool menuClosedByPress = false;
    bool moved = false;
    bool toOtherApplication = false;
    {
        std::lock_guard lock(m_mutex);
        m_cursor = event.location;
        const auto rule = presenceRule();
        const std::optional<quint64> hit = m_menuBar.itemAt(event.location, layout().placements);
        const StatusItemEntry* hitEntry = hit ? placementOf(*hit)->entry : nullptr;
        const bool hitsOwnItem = hitEntry && !hitEntry->pid;
        // Used with the key that was hit, so hitEntry is that item's entry. A disabled item, or
        // one without an action, gives an empty function, which is not called below.
        auto actionOf = [&](quint64 key) {
            const auto it = m_ownActions.find(key);
            return it == m_ownActions.end() || !hitEntry->enabled ? nullptr : it->second;
        };
        switch (event.type) {
        case MouseEventType::leftMouseDown:
        case MouseEventType::rightMouseDown:
            toOtherApplication = !hitsOwnItem;
            // A press anywhere closes the open menu, including a press on the item it belongs to.
            // Both the old press and the old drag are dropped, so a release that never arrived
            // can't affect the new one.
            menuClosedByPress = takeOpenMenu();
            m_press.reset();
            m_drag.reset();
            // A Command-press with the left button on an item that isn't pinned begins a drag, for
            // Tuckbay's items and others alike. On a pinned item it becomes an ordinary press
            // marked with Command, which opens nothing on release.
            if (event.type == MouseEventType::leftMouseDown && command && hitEntry && !hitEntry->pinned) {
                m_drag = Drag { *hit };
                break;
            }
            m_press = Press { hit, event.button, command };
            // Tuckbay's own items act on a right button as it goes down, but on a left button as
            // it comes up.
            if (event.type == MouseEventType::rightMouseDown && hitsOwnItem && !command)
                ownAction = actionOf(*hit);
            break;
        case MouseEventType::leftMouseDragged:
            if (m_drag)
                m_drag->moved = true;
            break;
        case MouseEventType::leftMouseUp:
        case MouseEventType::rightMouseUp:
            // Without the pointer moving in between, a Command-down and up is a plain Command-click.
            if (m_drag && event.type == MouseEventType::leftMouseUp) {
                if (m_drag->moved) {
                    // The item moves once, on release, to where the pointer then is; the drag
                    // events between merely mark that it moved. Pressed at x 1100 and released at
                    // x 900, it is moved with 900. This drops the layout, so hitEntry must not be
                    // used after it.
                    changingMenuBar().moveItem(m_drag->item, event.location.x(), rule);
                    moved = true;
                }
            } else if (m_press && m_press->item && m_press->item == hit && m_press->button == event.button
                && !m_press->command) {
                // The release counts as a click if it is on the item that was pressed, with the
                // same button and no Command at the press. Since the press had an item and hit
                // equals it, hitEntry isn't null here.
                if (!hitsOwnItem)
                    menuOf = *hitEntry;
                else if (event.type == MouseEventType::leftMouseUp)
                    ownAction = actionOf(*hit);
            }
            m_press.reset();
            m_drag.reset();
            break;
        }
    }
    if (menuClosedByPress)
        emit menuClosed();
    if (menuOf)
        recordMenuOpened(*menuOf, QStringLiteral("click"), event.button);
    if (moved)
        emit menuBarChanged();
    // Runs last and on a copy, since the action may call back in and even remove its own item,
    // which erases the stored function.
    if (ownAction)
        ownAction(click);
    return toOtherApplication;
}

// True when the pointer is over no item or over another application's. Unlike a mouse event, this
// is not recorded and doesn't count as movement of a drag.
bool SimulatedDesktop::movePointer(QPointF location)
{
    std::lock_guard lock(m_mutex);
    m_cursor = location;
    const std::optional<quint64> hit = m_menuBar.itemAt(location, layout().placements);
    return !hit || placementOf(*hit)->entry->pid.has_value();
}

// Recorded as a mouse event of kind "warp", but it moves the cursor alone: no press, drag or open
// menu is touched.
void SimulatedDesktop::warpCursor(QPointF location)
{
    m_events.record(QStringLiteral("mouse"),
        { { QStringLiteral("kind"), QStringLiteral("warp") }, { QStringLiteral("at"), pointJson(location) },
            { QStringLiteral("command"), false } });
    std::lock_guard lock(m_mutex);
    m_cursor = location;
}

QPointF SimulatedDesktop::cursor() const
{
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

quint64 SimulatedDesktop::addOwnItem(double length)
{
    quint64 key = 0;
    {
        std::lock_guard lock(m_mutex);
        key = m_nextKey++;
        StatusItemEntry entry;
        entry.key = key;
        // The number goes up and isn't given back on removal, so ids don't repeat: with the
        // counter at 2 the item is "tuckbay::item-2" and the next is "tuckbay::item-3". An
        // autosave name replaces this id later.
        entry.id = ownItemPrefix + QStringLiteral("item-") + QString::number(m_ownItemsMade++);
        entry.length = length;
        changingMenuBar().insert(std::move(entry));
    }
    emit menuBarChanged();
    return key;
}

// The action goes with the item, under the same lock, so no later click can find it.
void SimulatedDesktop::removeOwnItem(quint64 key)
{
    {
        std::lock_guard lock(m_mutex);
        changingMenuBar().remove(key);
        m_ownActions.erase(key);
    }
    emit menuBarChanged();
}

// The change runs while the lock is held, so it must edit the entry and not call back into the
// desktop. For an unknown key it isn't run, though the signal is still sent.
void SimulatedDesktop::updateOwnItem(quint64 key, const std::function<void(StatusItemEntry&)>& change)
{
    {
        std::lock_guard lock(m_mutex);
        if (StatusItemEntry* entry = changingMenuBar().find(key))
            change(*entry);
    }
    emit menuBarChanged();
}

void SimulatedDesktop::setOwnItemAutosaveName(quint64 key, const QString& name)
{
    {
        std::lock_guard lock(m_mutex);
        StatusItemEntry* entry = changingMenuBar().find(key);
        if (!entry)
            return;
        // Named after the last part of its autosave name, so "com.kestrel.tuckbay.trigger" is
        // "tuckbay::trigger".
        entry->id = ownItemPrefix + name.section(QLatin1Char('.'), -1);
        // A name without a dot is taken whole for the id. The entry pointer isn't used beyond this
        // call.
        changingMenuBar().setAutosaveName(key, name);
    }
    emit menuBarChanged();
}

void SimulatedDesktop::setOwnItemAction(quint64 key, std::function<void(const StatusItemClick&)> action)
{
    std::lock_guard lock(m_mutex);
    m_ownActions[key] = std::move(action);
}

// Empty while the allowlist keeps the item out, but an item that is present without being shown
// still has a frame.
std::optional<QRectF> SimulatedDesktop::ownItemFrame(quint64 key) const
{
    std::lock_guard lock(m_mutex);
    const ItemPlacement* placement = placementOf(key);
    if (!placement || !placement->present)
        return std::nullopt;
    return placement->frame;
}

// Delays a change by the scenario's settling time, in seconds. At zero or less the change runs
// before this returns, so callers must not hold the lock, as the changes take it.
void SimulatedDesktop::afterSettle(std::function<void()> change)
{
    const Clock::Seconds settle(m_scenario.windowServerSettle);
    if (settle <= Clock::Seconds::zero()) {
        change();
        return;
    }
    // The changes passed in capture the desktop as a bare pointer. The QPointer is checked after
    // the wait, so a change is dropped if the desktop was destroyed meanwhile.
    startDetached([self = QPointer(this), &clock = m_clock, settle, change]() -> QCoro::Task<> {
        co_await clock.sleep(settle);
        if (self)
            change();
    });
}

// The key is looked up after the wait, so an item removed meanwhile is simply not found.
void SimulatedDesktop::setOwnItemLength(quint64 key, double length)
{
    afterSettle([this, key, length] {
        updateOwnItem(key, [length](StatusItemEntry& entry) { entry.length = length; });
    });
}

// The assertion counts as active at once, while the menu bar follows after the settling time. What
// is enforced then is the copy taken here, not whatever the assertion has become.
void SimulatedDesktop::activateAssertion(const std::shared_ptr<AllowlistAssertion>& assertion)
{
    AllowlistAssertion activated;
    {
        std::lock_guard lock(m_mutex);
        assertion->active = true;
        // Drops dead entries and any earlier one for this assertion, so activating it again moves
        // it to the end, where requestedAllowlist looks first, without a duplicate.
        std::erase_if(
            m_assertions, [&](const auto& weak) { return weak.expired() || weak.lock() == assertion; });
        m_assertions.push_back(assertion);
        activated = *assertion;
    }
    QStringList bundles = activated.bundles;
    // Sorted for the event log alone, so the same set reads the same whatever order it was asked
    // for in. The enforced copy keeps its own order.
    bundles.sort();
    afterSettle([this, activated, bundles] {
        enforce(
            activated, QJsonObject { { QStringLiteral("bundles"), QJsonArray::fromStringList(bundles) } });
    });
}

// A second call on the same assertion finds it inactive and does nothing. Otherwise the menu bar
// falls back to the latest assertion still active, or to no list at all; the "cleared" event is
// recorded in the latter case.
void SimulatedDesktop::invalidateAssertion(const std::shared_ptr<AllowlistAssertion>& assertion)
{
    std::optional<AllowlistAssertion> requested;
    {
        std::lock_guard lock(m_mutex);
        if (!std::exchange(assertion->active, false))
            return;
        requested = requestedAllowlist();
    }
    // Replacing one assertion by the next is no clearing: the menu bar keeps to a list throughout.
    std::optional<QJsonObject> event;
    if (!requested)
        event = QJsonObject { { QStringLiteral("bundles"), QJsonArray() },
            { QStringLiteral("cleared"), true } };
    afterSettle([this, requested, event] { enforce(requested, event); });
}

// Puts the list into effect; empty means no restriction. The cached layout was made with the old
// presence rule, so it has to go with it.
void SimulatedDesktop::enforce(
    const std::optional<AllowlistAssertion>& allowlist, const std::optional<QJsonObject>& event)
{
    {
        std::lock_guard lock(m_mutex);
        m_allowlist = allowlist;
        m_layout.reset();
    }
    if (event)
        m_events.record(QStringLiteral("allowlist"), *event);
    emit menuBarChanged();
}

// Works out where to press and release to drag an item by Command, without moving anything. The
// result is empty for an unknown item or target, an item placed before itself, one that isn't
// shown, or when the model finds no drop position.
std::optional<std::pair<QPointF, QPointF>> SimulatedDesktop::commandDragPoints(
    const QString& id, const std::optional<QString>& before) const
{
    std::lock_guard lock(m_mutex);
    const auto keyOf = [&](const QString& name) -> std::optional<quint64> {
        const auto entry = std::ranges::find(m_menuBar.items(), name, &StatusItemEntry::id);
        return entry == m_menuBar.items().end() ? std::nullopt : std::optional(entry->key);
    };
    const std::optional<quint64> key = keyOf(id);
    const std::optional<quint64> beforeKey = before ? keyOf(*before) : std::nullopt;
    if (!key || (before && (!beforeKey || *beforeKey == *key)))
        return std::nullopt;
    const ItemPlacement* placement = placementOf(*key);
    const std::optional<double> dropX = m_menuBar.dropBefore(*key, beforeKey, presenceRule());
    if (!placement || !placement->shown || !dropX)
        return std::nullopt;
    // Both points lie at half the menu bar's height. An item at x 1000 and 30 wide, in a bar 24
    // high, is picked up at (1015, 12).
    const double y = m_menuBar.geometry().menuBarHeight / 2;
    return std::pair { QPointF(placement->frame.center().x(), y), QPointF(*dropX, y) };
}

// Lists the hidden and absent items too, told apart by their two flags, in the order of the
// placements.
QJsonArray SimulatedDesktop::menuBarJson() const
{
    std::lock_guard lock(m_mutex);
    QJsonArray result;
    for (const ItemPlacement& placement : layout().placements) {
        result.append(QJsonObject { { QStringLiteral("id"), placement.entry->id },
            { QStringLiteral("x"), placement.frame.x() },
            { QStringLiteral("width"), placement.frame.width() },
            { QStringLiteral("shown"), placement.shown }, { QStringLiteral("present"), placement.present } });
    }
    return result;
}

// Copies what is needed to draw the shown items, so the picture can be used after the lock is
// released and the layout rebuilt.
MenuBarPicture SimulatedDesktop::picture() const
{
    std::lock_guard lock(m_mutex);
    MenuBarPicture picture { m_menuBar.geometry(), {} };
    for (const ItemPlacement& placement : layout().placements) {
        if (!placement.shown)
            continue;
        const StatusItemEntry& entry = *placement.entry;
        picture.items.push_back({ entry.id, placement.frame, entry.glyph, entry.color, entry.image,
            entry.title, entry.font, entry.highlighted });
    }
    return picture;
}

QList<CaptureWindow> SimulatedDesktop::statusItemWindows(bool onScreenOnly) const
{
    std::lock_guard lock(m_mutex);
    QList<CaptureWindow> windows;
    for (const ItemPlacement& placement : layout().placements) {
        // An item that is present but hidden keeps its window and is left out just when
        // onScreenOnly is set. Tuckbay's own items have no pid, so their windows are given
        // m_ownPid.
        if (placement.present && (placement.shown || !onScreenOnly))
            windows.append({ placement.entry->pid.value_or(m_ownPid), placement.frame });
    }
    return windows;
}

} // namespace tuckbay::sim

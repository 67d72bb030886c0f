/*
 * Mirrors a peer's menu in a QMenu tree by reading the whole layout over D-Bus and reconciling it
 * with the actions already there. load() and the peer's layout signal lead to fetchLayout(), whose
 * result replaces the stored layout; showLayout() then reuses actions by entry id, adds new ones
 * and retires those no longer listed. Property updates change the stored layout without a fetch.
 * Clicks and opened submenus go back to the peer as background calls. Tasks started here may
 * outlive the importer, so each checks a QPointer after waiting, before it touches members.
 */
#include "linux/DBusMenuImporter.h"

#include "core/async/DetachedTask.h"
#include "core/common/BoundedText.h"
#include "linux/BusCall.h"

#include <QActionGroup>
#include <QDBusVariant>
#include <QPointer>
#include <QSet>

namespace tuckbay::xdg {
namespace {

    const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

    QIcon iconOf(const DBusMenuEntry& entry)
    {
        if (!entry.icon.isNull())
            return QIcon(QPixmap::fromImage(entry.icon));
        if (!entry.iconName.isEmpty())
            return QIcon::fromTheme(entry.iconName);
        return QIcon();
    }

    void show(QAction& action, const DBusMenuEntry& entry)
    {
        action.setSeparator(entry.type == DBusMenuEntry::Type::Separator);
        action.setText(entry.qtLabel());
        action.setIcon(iconOf(entry));
        action.setEnabled(entry.enabled);
        action.setVisible(entry.visible);
        action.setCheckable(entry.toggle != DBusMenuEntry::Toggle::None);
        action.setChecked(entry.toggleState == DBusMenuEntry::ToggleState::On);
    }

} // namespace

DBusMenuImporter::DBusMenuImporter(
    QDBusConnection bus, QString service, QString path, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_service(std::move(service))
    , m_path(std::move(path))
    , m_clock(clock)
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("dbusMenu"));
    // Only the peer's own signals arrive: the bus filters on the sender.
    m_bus.connect(m_service, m_path, menuInterface, QStringLiteral("LayoutUpdated"), this,
        SLOT(onLayoutUpdated(QDBusMessage)));
    m_bus.connect(m_service, m_path, menuInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
        SLOT(onItemsPropertiesUpdated(QDBusMessage)));
}

DBusMenuImporter::~DBusMenuImporter()
{
    m_bus.disconnect(m_service, m_path, menuInterface, QStringLiteral("LayoutUpdated"), this,
        SLOT(onLayoutUpdated(QDBusMessage)));
    m_bus.disconnect(m_service, m_path, menuInterface, QStringLiteral("ItemsPropertiesUpdated"), this,
        SLOT(onItemsPropertiesUpdated(QDBusMessage)));
}

QCoro::Task<bool> DBusMenuImporter::load()
{
    // Not waited for: a failure here adds a problem at most, and an answer of true starts another
    // reading of the layout.
    sendAboutToShow(0);
    return fetchLayout();
}

void DBusMenuImporter::onLayoutUpdated(const QDBusMessage& signal)
{
    if (signal.signature() != QStringLiteral("ui")) {
        m_problems.note(tr("LayoutUpdated of type \"%1\", not \"ui\", is ignored").arg(signal.signature()));
        return;
    }
    refreshSoon();
}

void DBusMenuImporter::onItemsPropertiesUpdated(const QDBusMessage& signal)
{
    if (m_layout.updateProperties(signal, m_problems))
        showLayout();
}

QDBusMessage DBusMenuImporter::methodCall(const QString& member, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, m_path, menuInterface, member);
    call.setArguments(arguments);
    return call;
}

void DBusMenuImporter::callInBackground(
    QDBusMessage call, std::function<void(DBusMenuImporter&, const QDBusMessage&)> answered)
{
    // Bus and clock are captured on their own because the call may still be running when the
    // importer is gone; the clock, held by reference, has to outlive it. `answered` gets the
    // importer as an argument, so its callers need not capture `this`.
    startDetached([self = QPointer(this), bus = m_bus, call = std::move(call), &clock = m_clock,
                      answered = std::move(answered)]() -> QCoro::Task<> {
        const QDBusMessage reply = co_await callPeer(bus, call, clock);
        if (self)
            answered(*self, reply);
    });
}

void DBusMenuImporter::sendAboutToShow(int id)
{
    callInBackground(methodCall(QStringLiteral("AboutToShow"), { id }),
        [id](DBusMenuImporter& importer, const QDBusMessage& reply) {
            // AboutToShow is only a courtesy: a peer without it still has a menu to show.
            if (reply.type() == QDBusMessage::ErrorMessage
                && reply.errorName() != QDBusError::errorString(QDBusError::UnknownMethod))
                importer.m_problems.note(tr("AboutToShow(%1) failed: %2")
                                             .arg(id)
                                             .arg(boundedText(reply.errorMessage(), longestName)));
            else if (reply.signature() == u"b" && reply.arguments().at(0).toBool())
                importer.refreshSoon();
        });
}

void DBusMenuImporter::sendClicked(int id)
{
    const auto timestamp = static_cast<uint>(m_clock.currentDateTime().toSecsSinceEpoch());
    // Event's data argument is a variant, which is why the empty string is wrapped in a
    // QDBusVariant.
    callInBackground(
        methodCall(QStringLiteral("Event"),
            { id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), timestamp }),
        [id](DBusMenuImporter& importer, const QDBusMessage& reply) {
            if (reply.type() == QDBusMessage::ErrorMessage)
                importer.m_problems.note(tr("the click on entry %1 was not delivered: %2")
                                             .arg(id)
                                             .arg(boundedText(reply.errorMessage(), longestName)));
        });
}

QCoro::Task<bool> DBusMenuImporter::fetchLayout()
{
    const QPointer self(this);
    const quint64 fetch = ++m_fetchesStarted;
    // Parent 0 is the root, depth -1 means all levels, and an empty list of names asks for all
    // properties.
    const QVariantList wholeTree { 0, -1, QStringList() };
    const QDBusMessage call = methodCall(QStringLiteral("GetLayout"), wholeTree);
    const QDBusMessage reply = co_await callPeer(m_bus, call, m_clock);
    if (!self)
        co_return false;
    auto layout = DBusMenuLayout::read(reply, m_problems);
    if (!layout)
        co_return false;
    // load() and refreshSoon() can overlap. If fetch 2 is answered before fetch 1, m_fetchShown is
    // 2 and the late fetch 1 is dropped, since 1 > 2 fails; it still returns true, as a newer
    // layout is on show.
    if (fetch > m_fetchShown) {
        m_fetchShown = fetch;
        m_layout = std::move(*layout);
        showLayout();
    }
    co_return true;
}

void DBusMenuImporter::refreshSoon()
{
    // Set even while a reading runs: the loop below then goes round once more, so three signals
    // during one reading cost one extra reading.
    m_refreshAgain = true;
    if (m_refreshing)
        return;
    m_refreshing = true;
    startDetached([self = QPointer(this)]() -> QCoro::Task<> {
        while (self && self->m_refreshAgain) {
            // Cleared before the fetch, or a signal arriving during it would be lost.
            self->m_refreshAgain = false;
            co_await self->fetchLayout();
        }
        if (self)
            self->m_refreshing = false;
    });
}

void DBusMenuImporter::showLayout()
{
    QSet<int> shown;
    // Actions are retired only after the whole tree is filled, because an entry that moved to
    // another submenu keeps its action.
    fillMenu(*m_menu, m_layout.root(), shown);
    for (auto it = m_actions.begin(); it != m_actions.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        retire(*it.value());
        it = m_actions.erase(it);
    }
}

void DBusMenuImporter::fillMenu(QMenu& menu, const DBusMenuEntry& parent, QSet<int>& shown)
{
    QList<QAction*> actions;
    for (const int id : parent.children) {
        // Relies on the layout holding an entry for every id it lists as a child.
        const DBusMenuEntry& entry = *m_layout.entry(id);
        QAction& action = actionFor(entry);
        shown.insert(id);
        actions.append(&action);
        if (entry.hasSubmenu() && entry.type == DBusMenuEntry::Type::Standard) {
            fillMenu(submenuOf(action, id), entry, shown);
        } else if (QMenu* submenu = action.menu()) {
            // The entry no longer has a submenu; the old one is detached now but deleted later, as
            // it may be open.
            action.setMenu(static_cast<QMenu*>(nullptr));
            submenu->deleteLater();
        }
    }
    // Moving only what moved keeps an open menu as it is when nothing did.
    if (menu.actions() != actions) {
        for (QAction* action : menu.actions())
            menu.removeAction(action);
        menu.addActions(actions);
    }
    groupRadios(menu, parent);
}

QAction& DBusMenuImporter::actionFor(const DBusMenuEntry& entry)
{
    // A new id gets a null pointer here, so its action is created and connected once and reused
    // afterwards; connecting on each update would send a click several times. The top menu is the
    // parent of every action, which lets an action move between submenus. Showing a new state
    // sends no click, as setChecked() does not emit triggered().
    QAction*& action = m_actions[entry.id];
    if (!action) {
        action = new QAction(m_menu.get());
        action->setObjectName(QStringLiteral("dbusMenuEntry-%1").arg(entry.id));
        action->setData(entry.id);
        connect(action, &QAction::triggered, this, [this, id = entry.id] { sendClicked(id); });
    }
    show(*action, entry);
    return *action;
}

QMenu& DBusMenuImporter::submenuOf(QAction& action, int id)
{
    if (QMenu* submenu = action.menu())
        return *submenu;
    // setMenu() takes no ownership, so the top menu is made the parent.
    auto* submenu = new QMenu(m_menu.get());
    submenu->setObjectName(QStringLiteral("dbusMenu-%1").arg(id));
    connect(submenu, &QMenu::aboutToShow, this, [this, id] { sendAboutToShow(id); });
    action.setMenu(submenu);
    return *submenu;
}

void DBusMenuImporter::groupRadios(QMenu& menu, const DBusMenuEntry& parent)
{
    // Each run of radio entries is one group, where only one can be on; the groups are made anew, as any
    // entry may have changed its kind.
    for (QActionGroup* old : menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        // The old group lives until the event loop deletes it and would go on unchecking actions
        // if they stayed in it.
        for (QAction* action : old->actions())
            old->removeAction(action);
        old->deleteLater();
    }
    // Example: radios 1 (on) and 2 (on), a separator, then radio 3 (on). 1 and 2 share a group,
    // where 2 is noted and shown off; the separator ends the group, so 3 starts a new one and
    // stays on.
    QActionGroup* group = nullptr;
    bool oneIsOn = false;
    for (const int id : parent.children) {
        const DBusMenuEntry& entry = *m_layout.entry(id);
        if (entry.type != DBusMenuEntry::Type::Standard || entry.toggle != DBusMenuEntry::Toggle::Radio) {
            group = nullptr;
            continue;
        }
        if (!group) {
            group = new QActionGroup(&menu);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            oneIsOn = false;
        }
        QAction* action = m_actions.value(id);
        group->addAction(action);
        // Set again from the entry: while the action was in its old group, another's state may have
        // changed it.
        const bool on = entry.toggleState == DBusMenuEntry::ToggleState::On;
        if (on && oneIsOn)
            m_problems.note(tr("entry %1 is on beside another radio entry; it is shown off").arg(id));
        action->setChecked(on && !oneIsOn);
        oneIsOn = oneIsOn || on;
    }
}

void DBusMenuImporter::retire(QAction& action)
{
    // The submenu is a child of the top menu, not of its action, so it would not go with the
    // action.
    if (QMenu* submenu = action.menu())
        submenu->deleteLater();
    action.deleteLater();
}

} // namespace tuckbay::xdg

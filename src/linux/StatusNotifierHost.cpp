/*
 * Keeps StatusItemProxy objects in step with the items the current watcher lists. start() asks for
 * the host's own bus name and then attaches: attach() first tries to serve as the watcher itself
 * and, if that fails, follows the one that holds the name. Entries come from the own watcher or
 * from the other's list and bus signals, and both routes end in addItem() and removeItem(), which
 * ignore duplicates and unknown entries. When the watcher's name changes owner the attachment is
 * made anew, unless this host is the watcher.
 */
#include "linux/StatusNotifierHost.h"

#include "core/async/DetachedTask.h"
#include "linux/BusCall.h"
#include "linux/BusDaemon.h"
#include "linux/StatusItemAddress.h"
#include "linux/StatusItemProxy.h"
#include "linux/StatusNotifierWatcher.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <atomic>

namespace tuckbay::xdg {

namespace {
    QDBusMessage watcherCall(const QString& interface, const QString& member)
    {
        return QDBusMessage::createMethodCall(
            StatusNotifierWatcher::serviceName(), StatusNotifierWatcher::objectPath(), interface, member);
    }

    // Hosts of one process tell their names apart by their number.
    QString newHostName()
    {
        // In process 4077 the first host is org.kde.StatusNotifierHost-4077-1 and the second ends
        // in -2; the atomic count keeps them apart across threads too.
        static std::atomic<int> made = 0;
        return QStringLiteral("org.kde.StatusNotifierHost-%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(++made);
    }
}

// m_watcherName is built from the member m_bus, since the parameter has been moved from by then,
// so m_bus must be declared before it.
StatusNotifierHost::StatusNotifierHost(QDBusConnection bus, Clock& clock, int iconSize, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_clock(clock)
    , m_iconSize(iconSize)
    , m_hostName(newHostName())
    , m_watcherName(StatusNotifierWatcher::serviceName(), m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_watcherName, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        // Our own watcher keeps the name for as long as it lives.
        if (!m_started || isWatcher())
            return;
        // If an attachment is already under way, the new coroutine returns at once and the running
        // loop picks up the flag.
        m_attachAgain = true;
        startDetached([this] { return attachWhileNeeded(); });
    });
}

StatusNotifierHost::~StatusNotifierHost()
{
    // Sent without waiting, so that another watcher forgets this host even if the connection stays.
    m_bus.send(BusDaemon::releaseName(m_hostName));
}

QCoro::Task<> StatusNotifierHost::start()
{
    // Set before the await, so a change of watcher from here on already leads to an attachment.
    m_started = true;
    const QPointer self(this);
    const QDBusMessage reply = co_await callPeer(m_bus, BusDaemon::requestName(m_hostName), m_clock);
    if (!self)
        co_return;
    // Failing to get the name is noted but does not stop the host from attaching.
    if (!BusDaemon::tookName(reply))
        m_problems.note(
            StatusNotifierHost::tr("Could not take the name %1: %2").arg(m_hostName, reply.errorMessage()));
    m_attachAgain = true;
    co_await attachWhileNeeded();
}

bool StatusNotifierHost::isWatcher() const
{
    return m_watcher != nullptr;
}

QStringList StatusNotifierHost::entries() const
{
    QStringList entries;
    for (const StatusItemProxy* item : m_items)
        entries.append(item->address().entry());
    return entries;
}

const StatusItemProxy* StatusNotifierHost::item(const QString& entry) const
{
    return find(entry);
}

void StatusNotifierHost::setHiddenItems(const QSet<QString>& entries)
{
    // Kept even while there is no own watcher; attach() hands the set on once there is one.
    m_hidden = entries;
    if (m_watcher)
        m_watcher->setHiddenItems(entries);
}

QStringList StatusNotifierHost::problems() const
{
    QStringList problems = m_problems.lines();
    if (m_watcher)
        problems += m_watcher->problems();
    return problems;
}

QCoro::Task<> StatusNotifierHost::attachWhileNeeded()
{
    // One attachment at a time; a change of watcher meanwhile asks for one more.
    if (m_attaching)
        co_return;
    m_attaching = true;
    const QPointer self(this);
    // Once this host is the watcher, the name stays its own: a change it hears of is its own taking it.
    while (std::exchange(m_attachAgain, false) && !isWatcher()) {
        // The flag was cleared before this await, so a change of watcher during it brings another
        // round.
        co_await attach();
        if (!self)
            co_return;
    }
    m_attaching = false;
}

QCoro::Task<> StatusNotifierHost::attach()
{
    // What the previous watcher listed is gone with it; its items register again with the next one.
    followOtherWatchersSignals(false);
    removeAllItems();
    // Stays out of m_watcher until start() says it serves, so isWatcher() is false while the
    // outcome is open.
    auto* watcher = new StatusNotifierWatcher(m_bus, m_clock, this);
    const QPointer self(this);
    const bool serving = co_await watcher->start();
    if (!self)
        co_return;
    if (!serving) {
        delete watcher;
        co_await followOtherWatcher();
        co_return;
    }
    // Assigned before the entries are added, because addItem() applies its caps only when
    // isWatcher() is false.
    m_watcher = watcher;
    connect(watcher, &StatusNotifierWatcher::itemAdded, this, &StatusNotifierHost::addItem);
    connect(watcher, &StatusNotifierWatcher::itemRemoved, this, &StatusNotifierHost::removeItem);
    // Items waiting for a watcher register the moment it takes the name, which may be before this host
    // heard that it did.
    for (const QString& entry : watcher->entries())
        addItem(entry);
    watcher->setHiddenItems(m_hidden);
    watcher->addHost(m_hostName);
    // Last, so that listeners find the items in place and isWatcher() true.
    emit watcherChanged();
}

QCoro::Task<> StatusNotifierHost::followOtherWatcher()
{
    // Signals first, so that nothing registered while the list is read goes unseen.
    followOtherWatchersSignals(true);
    QDBusMessage list = watcherCall(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    list << StatusNotifierWatcher::serviceName() << QStringLiteral("RegisteredStatusNotifierItems");
    const QPointer self(this);
    const QDBusMessage listed = co_await callPeer(m_bus, list, m_clock);
    if (!self)
        co_return;
    // Get wraps its value in a variant, so the list is one layer down; a reply without one gives
    // an invalid QVariant.
    const QVariant entries = listed.arguments().value(0).value<QDBusVariant>().variant();
    if (listed.type() != QDBusMessage::ReplyMessage)
        m_problems.note(
            StatusNotifierHost::tr("The watcher did not list its items: %1").arg(listed.errorMessage()));
    else if (entries.metaType() != QMetaType::fromType<QStringList>())
        m_problems.note(StatusNotifierHost::tr("The watcher listed its items as %1, not as a list of strings")
                            .arg(QString::fromLatin1(entries.typeName())));
    else {
        // An entry that was also announced by signal in the meantime is dropped by addItem() as a
        // duplicate.
        for (const QString& entry : entries.toStringList())
            addItem(entry);
    }

    // Done even when the list could not be read: the signals connected above can still bring
    // items.
    QDBusMessage registration
        = watcherCall(StatusNotifierWatcher::serviceName(), QStringLiteral("RegisterStatusNotifierHost"));
    registration << m_hostName;
    const QDBusMessage registered = co_await callPeer(m_bus, registration, m_clock);
    if (self && registered.type() != QDBusMessage::ReplyMessage)
        m_problems.note(
            StatusNotifierHost::tr("The watcher did not take this host: %1").arg(registered.errorMessage()));
}

void StatusNotifierHost::followOtherWatchersSignals(bool follow)
{
    const QString service = StatusNotifierWatcher::serviceName();
    const QString path = StatusNotifierWatcher::objectPath();
    if (follow) {
        // attach() disconnects before it gets here, so a signal is not connected twice and
        // delivered twice.
        m_bus.connect(service, path, service, QStringLiteral("StatusNotifierItemRegistered"), this,
            SLOT(onItemRegistered(QString)));
        m_bus.connect(service, path, service, QStringLiteral("StatusNotifierItemUnregistered"), this,
            SLOT(onItemUnregistered(QString)));
    } else {
        // The arguments must match those of the connect calls. With nothing connected, as on the
        // first attachment, this has no effect.
        m_bus.disconnect(service, path, service, QStringLiteral("StatusNotifierItemRegistered"), this,
            SLOT(onItemRegistered(QString)));
        m_bus.disconnect(service, path, service, QStringLiteral("StatusNotifierItemUnregistered"), this,
            SLOT(onItemUnregistered(QString)));
    }
}

void StatusNotifierHost::onItemRegistered(const QString& entry)
{
    addItem(entry);
}

void StatusNotifierHost::onItemUnregistered(const QString& entry)
{
    removeItem(entry);
}

void StatusNotifierHost::addItem(const QString& entry)
{
    const auto address = StatusItemAddress::fromEntry(entry);
    if (!address) {
        m_problems.note(
            StatusNotifierHost::tr("Ignored the entry \"%1\": not a bus name and object path").arg(entry));
        return;
    }
    // Compared in full form: ":1.42" and ":1.42/StatusNotifierItem" both become the latter, so the
    // second to come is ignored.
    if (find(address->entry()))
        return;
    // Our own watcher has capped what it took already.
    if (!isWatcher()) {
        const auto fromService = std::count_if(m_items.begin(), m_items.end(),
            [&](const StatusItemProxy* item) { return item->address().service == address->service; });
        // One line for each cap, whatever the number of entries past it.
        if (m_items.size() >= StatusNotifierWatcher::maxItems) {
            m_problems.note(StatusNotifierHost::tr("Ignored the items past the first %1: too many items")
                                .arg(StatusNotifierWatcher::maxItems));
            return;
        }
        if (fromService >= StatusNotifierWatcher::itemsPerConnection) {
            m_problems.note(
                StatusNotifierHost::tr("Ignored the items of %1 past its first %2: too many items")
                    .arg(address->service)
                    .arg(StatusNotifierWatcher::itemsPerConnection));
            return;
        }
    }
    auto* item = new StatusItemProxy(m_bus, *address, m_clock, m_iconSize, this);
    m_items.append(item);
    const QString key = address->entry();
    connect(item, &StatusItemProxy::changed, this, [this, key] { emit itemChanged(key); });
    // The item is in the list by now, so a listener can look it up, though its properties may not
    // have been read yet.
    emit itemAdded(key);
}

void StatusNotifierHost::removeItem(const QString& entry)
{
    const auto address = StatusItemAddress::fromEntry(entry);
    StatusItemProxy* item = address ? find(address->entry()) : nullptr;
    if (!item)
        return;
    // Taken out of the list before it is deleted and announced, so listeners no longer find it.
    m_items.removeOne(item);
    delete item;
    emit itemRemoved(address->entry());
}

void StatusNotifierHost::removeAllItems()
{
    // entries() returns a separate list, which matters because removeItem() changes m_items during
    // the loop.
    for (const QString& entry : entries())
        removeItem(entry);
}

StatusItemProxy* StatusNotifierHost::find(const QString& entry) const
{
    // Matches the full form only; a bare bus name has to go through StatusItemAddress::fromEntry()
    // first.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
        [&](const StatusItemProxy* item) { return item->address().entry() == entry; });
    return found == m_items.end() ? nullptr : *found;
}

} // namespace tuckbay::xdg

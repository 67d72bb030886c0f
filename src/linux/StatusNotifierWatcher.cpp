/*
 * Keeps the bus's register of status items and hosts, and answers the D-Bus calls that add to it.
 * A registration is checked for form, duplicates and caps, then waits in m_pending while the bus
 * is asked who owns its name; the coroutine that asked then adds it or refuses it. m_services
 * watches each name involved, so a change of owner drops its items and hosts and marks its pending
 * registrations as out of date. Hiding filters the D-Bus signals and the property, while
 * itemAdded() and itemRemoved() still report each entry.
 */
#include "linux/StatusNotifierWatcher.h"

#include "core/async/DetachedTask.h"
#include "linux/BusCall.h"
#include "linux/BusDaemon.h"

#include <QPointer>

namespace tuckbay::xdg {

QString StatusNotifierWatcher::serviceName()
{
    return QStringLiteral("org.kde.StatusNotifierWatcher");
}

QString StatusNotifierWatcher::objectPath()
{
    return QStringLiteral("/StatusNotifierWatcher");
}

StatusNotifierWatcher::StatusNotifierWatcher(QDBusConnection bus, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_clock(clock)
    , m_services(QString(), m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    // The old and new owner are dropped: a name that is gained, handed over or lost is treated
    // alike, since each means that an earlier answer about its owner no longer holds.
    connect(&m_services, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString& service) { onServiceOwnerChanged(service); });
}

StatusNotifierWatcher::~StatusNotifierWatcher()
{
    // Without the name there is nothing to give back: start() has already withdrawn the object
    // when the name was refused.
    if (!m_serving)
        return;
    m_bus.unregisterObject(objectPath());
    // Sent without waiting: the name is free for the next watcher whenever the bus gets to it.
    m_bus.send(BusDaemon::releaseName(serviceName()));
}

QCoro::Task<bool> StatusNotifierWatcher::start()
{
    // The object is served before the name is requested, so a program that sees the name appear
    // can call it at once.
    if (!m_bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableContents)) {
        m_problems.note(StatusNotifierWatcher::tr("Could not serve %1: the path is taken").arg(objectPath()));
        co_return false;
    }
    const QPointer self(this);
    const QDBusMessage reply = co_await callPeer(m_bus, BusDaemon::requestName(serviceName()), m_clock);
    // The watcher may be destroyed during the wait, so no member may be touched before this check.
    if (!self)
        co_return false;
    m_serving = BusDaemon::tookName(reply);
    if (!m_serving) {
        m_bus.unregisterObject(objectPath());
        m_problems.note(reply.type() == QDBusMessage::ErrorMessage
                ? StatusNotifierWatcher::tr("Could not take %1: %2").arg(serviceName(), reply.errorMessage())
                : StatusNotifierWatcher::tr("%1 is served by another program").arg(serviceName()));
    }
    co_return m_serving;
}

QStringList StatusNotifierWatcher::entries() const
{
    QStringList entries;
    for (const Item& item : m_items)
        entries.append(item.address.entry());
    return entries;
}

QStringList StatusNotifierWatcher::registeredStatusNotifierItems() const
{
    QStringList visible = entries();
    visible.removeIf([this](const QString& entry) { return isHidden(entry); });
    return visible;
}

void StatusNotifierWatcher::setHiddenItems(const QSet<QString>& entries)
{
    // m_hidden is swapped first because isHidden() reads the new set below. Going from {A} to {B},
    // with both registered, announces A as registered and B as unregistered; an entry in both
    // sets, or one without an item, causes no signal.
    const QSet<QString> before = std::exchange(m_hidden, entries);
    for (const Item& item : std::as_const(m_items)) {
        const QString entry = item.address.entry();
        if (before.contains(entry) && !isHidden(entry))
            emit StatusNotifierItemRegistered(entry);
        else if (!before.contains(entry) && isHidden(entry))
            emit StatusNotifierItemUnregistered(entry);
    }
}

// Skips the ownership check and the caps that calls over D-Bus go through. The name has to be
// watched here, as addHostEntry() does not do it and the host would otherwise stay listed after
// leaving.
void StatusNotifierWatcher::addHost(const QString& service)
{
    m_services.addWatchedService(service);
    addHostEntry(service);
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath)
{
    // Turns off Qt's automatic reply, as the answer depends on a later one from the bus. Every
    // path from here on must send a reply or an error itself, or the caller waits until its call
    // times out.
    setDelayedReply(true);
    const auto address = StatusItemAddress::fromRegistration(serviceOrPath, message().service());
    if (!address) {
        refuse(message(), QDBusError::InvalidArgs,
            QStringLiteral("\"%1\" is neither a bus name nor an object path").arg(serviceOrPath));
        return;
    }
    // Registering an entry again succeeds without a second item or signal.
    if (entries().contains(address->entry())) {
        m_bus.send(message().createReply());
        return;
    }
    confirmOwnership(Kind::item, address->service, address->entry());
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString& service)
{
    setDelayedReply(true);
    if (!StatusItemAddress::isValidBusName(service)) {
        refuse(message(), QDBusError::InvalidArgs, QStringLiteral("\"%1\" is not a bus name").arg(service));
        return;
    }
    if (m_hosts.contains(service)) {
        m_bus.send(message().createReply());
        return;
    }
    confirmOwnership(Kind::host, service, service);
}

std::optional<QString> StatusNotifierWatcher::overCapacity(Kind kind, const QString& owner) const
{
    // Registrations still being confirmed count, or a flood sent at once would all pass.
    const auto pending = std::count_if(
        m_pending.begin(), m_pending.end(), [&](const Pending& waiting) { return waiting.kind == kind; });
    if (kind == Kind::host) {
        if (m_hosts.size() + pending >= maxHosts)
            return QStringLiteral("the watcher already has %1 hosts").arg(maxHosts);
        return std::nullopt;
    }
    // Counted by the calling connection, not by the name registered, so that many names on one
    // connection share one cap. With 30 items held and 2 pending, the next makes fromOwner 32 and
    // is refused.
    const auto fromOwner
        = std::count_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.owner == owner; })
        + std::count_if(m_pending.begin(), m_pending.end(),
            [&](const Pending& waiting) { return waiting.kind == kind && waiting.owner == owner; });
    if (fromOwner >= itemsPerConnection)
        return QStringLiteral("%1 already registered %2 items").arg(owner).arg(itemsPerConnection);
    if (m_items.size() + pending >= maxItems)
        return QStringLiteral("the watcher already holds %1 items").arg(maxItems);
    return std::nullopt;
}

void StatusNotifierWatcher::confirmOwnership(Kind kind, const QString& service, const QString& what)
{
    // Copied because message() is valid only while the D-Bus call is being handled, and the reply
    // is sent after that.
    const QDBusMessage request = message();
    // Asked before the registration joins m_pending, so that it does not count against itself.
    if (const auto full = overCapacity(kind, request.service())) {
        refuse(request, QDBusError::LimitsExceeded, *full);
        return;
    }
    // Watched before the bus is asked, so that the name leaving after the answer is seen, and leaving
    // before it marks the registration as out of date.
    m_services.addWatchedService(service);
    const quint64 id = m_nextPending++;
    m_pending.append({ id, kind, service, request.service() });
    // Captures and coroutine parameters are copies: references to the caller's strings would
    // dangle after the first wait.
    startDetached([this, request, kind, service, what, id] {
        return finishRegistration(request, kind, service, what, id);
    });
}

QCoro::Task<> StatusNotifierWatcher::finishRegistration(
    QDBusMessage request, Kind kind, QString service, QString what, quint64 id)
{
    QDBusMessage ask = BusDaemon::call(QStringLiteral("GetNameOwner"));
    ask << service;
    const QPointer self(this);
    const QDBusMessage answer = co_await callPeer(m_bus, ask, m_clock);
    if (!self)
        co_return;
    const QString owner = answer.arguments().value(0).toString();
    bool callerOwns = answer.type() == QDBusMessage::ReplyMessage && owner == request.service();
    // The process lookup costs two more bus calls, so it runs only when the name has an owner
    // other than the caller.
    if (answer.type() == QDBusMessage::ReplyMessage && !callerOwns) {
        const bool sibling = co_await sameProcess(owner, request.service());
        callerOwns = sibling;
    }
    if (!self)
        co_return;
    // Looked up by id, as other registrations may have come or gone during the waits and shifted
    // the list. The entry is still there, because this coroutine alone removes it.
    const auto pending = std::find_if(
        m_pending.begin(), m_pending.end(), [id](const Pending& waiting) { return waiting.id == id; });
    const bool moved = pending->moved;
    m_pending.erase(pending);

    const QString caller = request.service();
    // Tested first: a change of owner during the waits outweighs even an answer that named the
    // caller.
    if (moved)
        refuse(request, QDBusError::ServiceUnknown,
            QStringLiteral("%1 left the bus while registering").arg(service));
    else if (answer.type() != QDBusMessage::ReplyMessage)
        refuse(request, QDBusError::ServiceUnknown, answer.errorMessage());
    else if (!callerOwns)
        refuse(request, QDBusError::AccessDenied, QStringLiteral("%1 does not own %2").arg(caller, service));
    else {
        // Checked again because two calls for the same entry can wait side by side; the second
        // finds it present and still gets a success reply.
        if (kind == Kind::host)
            addHostEntry(service);
        else if (!entries().contains(what))
            addItem({ *StatusItemAddress::fromEntry(what), caller });
        m_bus.send(request.createReply());
    }
    // Must follow the removal from m_pending, or this registration would itself keep the name
    // watched. After a refusal this ends the watch unless something else needs it.
    releaseService(service);
}

// An application may publish its item on one of its connections and register it from another, as Qt's
// own tray icon does: a name is the caller's when the caller's process owns it.
QCoro::Task<bool> StatusNotifierWatcher::sameProcess(QString first, QString second)
{
    const QPointer self(this);
    quint32 pids[2] = {};
    for (int i = 0; i < 2; ++i) {
        QDBusMessage ask = BusDaemon::call(QStringLiteral("GetConnectionUnixProcessID"));
        ask << (i == 0 ? first : second);
        const QDBusMessage answer = co_await callPeer(m_bus, ask, m_clock);
        if (!self || answer.type() != QDBusMessage::ReplyMessage)
            co_return false;
        pids[i] = answer.arguments().value(0).toUInt();
    }
    // An answer without a usable number reads as 0, and two of those must not pass as the same
    // process.
    co_return pids[0] != 0 && pids[0] == pids[1];
}

void StatusNotifierWatcher::refuse(
    const QDBusMessage& request, QDBusError::ErrorType error, const QString& why)
{
    const QString member = request.member();
    m_problems.note(StatusNotifierWatcher::tr("Refused %1(\"%2\") from %3: %4")
                        .arg(member, request.arguments().value(0).toString(), request.service(), why));
    m_bus.send(request.createErrorReply(error, why));
}

void StatusNotifierWatcher::addItem(const Item& item)
{
    m_items.append(item);
    const QString entry = item.address.entry();
    if (!isHidden(entry))
        emit StatusNotifierItemRegistered(entry);
    emit itemAdded(entry);
}

void StatusNotifierWatcher::addHostEntry(const QString& service)
{
    if (m_hosts.contains(service))
        return;
    m_hosts.append(service);
    emit StatusNotifierHostRegistered();
}

void StatusNotifierWatcher::onServiceOwnerChanged(const QString& service)
{
    for (Pending& waiting : m_pending) {
        if (waiting.service == service)
            waiting.moved = true;
    }
    // Whoever owns the name now did not register these.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items[i].address.service != service)
            continue;
        const QString entry = m_items.takeAt(i).address.entry();
        if (!isHidden(entry))
            emit StatusNotifierItemUnregistered(entry);
        emit itemRemoved(entry);
    }
    // Hosts share one signal without a name, so it is sent when the last one leaves, not for each.
    if (m_hosts.removeAll(service) > 0 && m_hosts.isEmpty())
        emit StatusNotifierHostUnregistered();
    releaseService(service);
}

void StatusNotifierWatcher::releaseService(const QString& service)
{
    // One name can carry several items at different paths, or an item and a host; ending the watch
    // while one remains would leave its departure unnoticed.
    const bool needed = m_hosts.contains(service)
        || std::any_of(
            m_items.begin(), m_items.end(), [&](const Item& item) { return item.address.service == service; })
        || std::any_of(m_pending.begin(), m_pending.end(),
            [&](const Pending& waiting) { return waiting.service == service; });
    if (!needed)
        m_services.removeWatchedService(service);
}

} // namespace tuckbay::xdg

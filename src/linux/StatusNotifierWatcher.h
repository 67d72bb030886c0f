#pragma once

#include "core/async/Clock.h"
#include "linux/ProblemNotes.h"
#include "linux/StatusItemAddress.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace tuckbay::xdg {

// The registry through which applications publish status items: org.kde.StatusNotifierWatcher at
// /StatusNotifierWatcher. Items and hosts register by bus name or, for items, by an object path on the
// caller's connection; each leaves when its name leaves the bus.
//
// Registrations are outside input. One that names a bus name its caller does not own is refused, as is
// anything past `itemsPerConnection` from one connection, `maxItems` in all or `maxHosts` hosts; each
// refusal is an error reply and a line among problems().
//
// Hiding: the entries given to setHiddenItems() are left out of what other hosts see over D-Bus (the
// RegisteredStatusNotifierItems property and the registration signals), as if they had left. Tuckbay's own
// host, in the same process, follows every entry through entries(), itemAdded() and itemRemoved().
//
//     StatusNotifierWatcher watcher(bus, clock);
//     if (co_await watcher.start()) ... // the watcher of the bus now
class StatusNotifierWatcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    static constexpr qsizetype itemsPerConnection = 32;
    static constexpr qsizetype maxItems = 512;
    static constexpr qsizetype maxHosts = 64;

    static QString serviceName();
    static QString objectPath();

    StatusNotifierWatcher(QDBusConnection bus, Clock& clock, QObject* parent = nullptr);
    ~StatusNotifierWatcher() override;

    // Serves the interface and takes the service name, only when nobody owns it. False, with nothing
    // served, when another owns it or the bus refused (a line among problems() then says which).
    QCoro::Task<bool> start();

    // Every registered entry ("service/path"), hidden or not, in the order they came.
    QStringList entries() const;
    void setHiddenItems(const QSet<QString>& entries);
    // Registers a host of this process, whose name the caller owns.
    void addHost(const QString& service);
    const QStringList& problems() const { return m_problems.lines(); }

    // The D-Bus properties.
    QStringList registeredStatusNotifierItems() const;
    bool isStatusNotifierHostRegistered() const { return !m_hosts.isEmpty(); }
    int protocolVersion() const { return 0; }

public slots:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& serviceOrPath);
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString& service);

signals:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& entry);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& entry);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();
    Q_SCRIPTABLE void StatusNotifierHostUnregistered();

    // Every entry, hidden or not, for Tuckbay's own host.
    void itemAdded(const QString& entry);
    void itemRemoved(const QString& entry);

private:
    enum class Kind { item, host };

    struct Item {
        StatusItemAddress address;
        // The unique name of the connection that registered it, which the caps count by.
        QString owner;
    };

    // A registration waiting for the bus to say who owns its name.
    struct Pending {
        quint64 id;
        Kind kind;
        QString service;
        QString owner;
        // Its name changed owner meanwhile: what the bus answers may be out of date.
        bool moved = false;
    };

    // Why a registration of `kind` by `owner` cannot be taken, or nothing when it can.
    std::optional<QString> overCapacity(Kind kind, const QString& owner) const;
    // Answers the current call once the bus confirms that its caller owns `service`.
    void confirmOwnership(Kind kind, const QString& service, const QString& what);
    QCoro::Task<bool> sameProcess(QString first, QString second);
    QCoro::Task<> finishRegistration(
        QDBusMessage request, Kind kind, QString service, QString what, quint64 id);
    void refuse(const QDBusMessage& request, QDBusError::ErrorType error, const QString& why);
    void addItem(const Item& item);
    void addHostEntry(const QString& service);
    void onServiceOwnerChanged(const QString& service);
    // Stops watching `service` once no item, host or pending registration needs it.
    void releaseService(const QString& service);
    bool isHidden(const QString& entry) const { return m_hidden.contains(entry); }

    QDBusConnection m_bus;
    Clock& m_clock;
    QDBusServiceWatcher m_services;
    QList<Item> m_items;
    QStringList m_hosts;
    QList<Pending> m_pending;
    quint64 m_nextPending = 0;
    QSet<QString> m_hidden;
    ProblemNotes m_problems;
    bool m_serving = false;
};

} // namespace tuckbay::xdg

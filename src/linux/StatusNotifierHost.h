#pragma once

#include "core/async/Clock.h"
#include "linux/ProblemNotes.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace tuckbay::xdg {

class StatusItemProxy;
class StatusNotifierWatcher;

// Tuckbay as a host of status items: it follows every registered item through one StatusItemProxy each.
// When no org.kde.StatusNotifierWatcher runs on the bus it becomes the watcher itself (and then sees
// every item, hidden or not); otherwise it registers as a host with the one that runs and follows that
// one's list and signals, taking over as the watcher should that one leave. Entries from another watcher
// are outside input: entries that are not a bus name and path are ignored, and no more than the watcher's
// own caps are followed, each with a line among problems().
//
//     StatusNotifierHost host(bus, clock, 22);
//     connect(&host, &StatusNotifierHost::itemChanged, this, [&](const QString& entry) {
//         if (const StatusItemProxy* item = host.item(entry)) show(item->state()); });
//     co_await host.start();
class StatusNotifierHost final : public QObject {
    Q_OBJECT

public:
    // `iconSize` is the side in pixels of the tiles the items' icons are drawn in.
    StatusNotifierHost(QDBusConnection bus, Clock& clock, int iconSize, QObject* parent = nullptr);
    ~StatusNotifierHost() override;

    // Takes a host name (org.kde.StatusNotifierHost-<pid>-<n>), then becomes the watcher or registers
    // with the one that runs. Ends once the items known at that moment are followed. Call it once.
    QCoro::Task<> start();

    bool isWatcher() const;
    const QString& hostName() const { return m_hostName; }
    // The items followed, as watcher entries ("service/path"), in the order they came.
    QStringList entries() const;
    // The item of `entry`; null when it is not followed.
    const StatusItemProxy* item(const QString& entry) const;
    // Items other hosts should not see. Only this process's watcher can hide them: as a host only, the
    // set is kept for when it becomes the watcher.
    void setHiddenItems(const QSet<QString>& entries);
    // What went wrong with the watcher and its list; each item keeps its own.
    QStringList problems() const;

signals:
    void itemAdded(const QString& entry);
    void itemRemoved(const QString& entry);
    // What item(entry)->state() holds changed.
    void itemChanged(const QString& entry);
    // isWatcher() changed.
    void watcherChanged();

private slots:
    // Another watcher's signals.
    void onItemRegistered(const QString& entry);
    void onItemUnregistered(const QString& entry);

private:
    QCoro::Task<> attachWhileNeeded();
    QCoro::Task<> attach();
    QCoro::Task<> followOtherWatcher();
    void followOtherWatchersSignals(bool follow);
    void addItem(const QString& entry);
    void removeItem(const QString& entry);
    void removeAllItems();
    StatusItemProxy* find(const QString& entry) const;

    QDBusConnection m_bus;
    Clock& m_clock;
    int m_iconSize;
    QString m_hostName;
    QDBusServiceWatcher m_watcherName;
    QPointer<StatusNotifierWatcher> m_watcher;
    QList<StatusItemProxy*> m_items;
    QSet<QString> m_hidden;
    ProblemNotes m_problems;
    bool m_started = false;
    bool m_attaching = false;
    bool m_attachAgain = false;
};

} // namespace tuckbay::xdg

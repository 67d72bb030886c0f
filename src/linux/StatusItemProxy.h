#pragma once

#include "core/async/Clock.h"
#include "linux/ProblemNotes.h"
#include "linux/StatusItemAddress.h"
#include "linux/StatusItemState.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPoint>

namespace tuckbay::xdg {

// Tuckbay's view of one status item (org.kde.StatusNotifierItem at an address): reads all its properties
// when made and again whenever the item signals a change (NewTitle, NewIcon, NewAttentionIcon,
// NewOverlayIcon, NewToolTip, NewStatus), never by polling. Signals that come while a read is under way
// cost one more read in all. Every read goes through callPeer, so an item that never answers holds
// nothing up; what it answered last stays in state().
//
// The item is outside input: what it got wrong (a property of the wrong type, a refused picture, a read
// that failed) leaves that part empty and a line in problems().
//
//     auto* item = new StatusItemProxy(bus, *address, clock, 22, this);
//     connect(item, &StatusItemProxy::changed, this, [item] { draw(item->state()); });
//     const QDBusMessage reply = co_await item->activate(QPoint(x, y));
class StatusItemProxy final : public QObject {
    Q_OBJECT

public:
    static QString interfaceName();

    // Starts reading at once; `iconSize` is the side in pixels of the tile the icon is drawn in.
    StatusItemProxy(QDBusConnection bus, StatusItemAddress address, Clock& clock, int iconSize,
        QObject* parent = nullptr);

    const StatusItemAddress& address() const { return m_address; }
    const StatusItemState& state() const { return m_state; }
    // Whether the first read of the properties has ended, answered or not.
    bool hasRead() const { return m_hasRead; }
    const QStringList& problems() const { return m_problems.lines(); }

    // The item's verbs at a point on the screen. Each answers the item's reply: an error reply when it
    // failed (UnknownMethod when the item does not offer it) or took too long. They may be awaited after
    // the proxy is gone.
    QCoro::Task<QDBusMessage> activate(QPoint at) const;
    QCoro::Task<QDBusMessage> secondaryActivate(QPoint at) const;
    QCoro::Task<QDBusMessage> contextMenu(QPoint at) const;

signals:
    // state() changed.
    void changed();

private slots:
    // The item said something changed.
    void readAgain();

private:
    QCoro::Task<> readWhileStale();
    QCoro::Task<> readProcessId();
    void apply(const QDBusMessage& reply);
    StatusItemState parsed(const QVariantMap& properties);
    void update(const StatusItemState& state);
    QCoro::Task<QDBusMessage> callAt(const QString& member, QPoint at) const;

    QDBusConnection m_bus;
    StatusItemAddress m_address;
    Clock& m_clock;
    int m_iconSize;
    StatusItemState m_state;
    ProblemNotes m_problems;
    bool m_hasRead = false;
    bool m_reading = false;
    bool m_stale = true;
};

} // namespace tuckbay::xdg

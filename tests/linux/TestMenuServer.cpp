/*
 * Plays the application's side of a D-Bus menu: it marshals a tree of nodes, sends change signals
 * and records what the client calls. The constructor registers the D-Bus types and then exports
 * the slots, after which Qt delivers incoming calls to them. Tests steer the replies through the
 * public fields, which are read when a reply is built.
 */
#include "TestMenuServer.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace tuckbay::test {

// ItemsPropertiesUpdated's `(ia{sv})` and `(ias)`.
struct ChangedProperties {
    int id = 0;
    QVariantMap properties;
};

struct RemovedProperties {
    int id = 0;
    QStringList names;
};
} // namespace tuckbay::test

// These stand at global scope because the macro specialises a global template, so the namespace
// closes and reopens around them.
Q_DECLARE_METATYPE(tuckbay::test::MenuNode)
Q_DECLARE_METATYPE(tuckbay::test::ChangedProperties)
Q_DECLARE_METATYPE(tuckbay::test::RemovedProperties)

namespace tuckbay::test {

// The layout's recursive `(ia{sv}av)`: each child is a variant holding an entry again.
QDBusArgument& operator<<(QDBusArgument& argument, const MenuNode& node)
{
    argument.beginStructure();
    argument << node.id << node.properties;
    // The element type is named up front so that a node without children still goes out as an
    // empty `av`.
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    // Wrapping a child in a variant makes Qt call this operator again for it, so the whole tree is
    // written, whatever depth GetLayout was asked for.
    for (const MenuNode& child : node.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    for (const QVariant& stray : node.strayChildren)
        argument << QDBusVariant(stray);
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ChangedProperties& changed)
{
    argument.beginStructure();
    argument << changed.id << changed.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const RemovedProperties& removed)
{
    argument.beginStructure();
    argument << removed.id << removed.names;
    argument.endStructure();
    return argument;
}

// The server only sends these; registering a type takes a reader too.
const QDBusArgument& operator>>(const QDBusArgument& argument, MenuNode&)
{
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, ChangedProperties&)
{
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, RemovedProperties&)
{
    return argument;
}

TestMenuServer::TestMenuServer(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    qDBusRegisterMetaType<MenuNode>();
    qDBusRegisterMetaType<ChangedProperties>();
    qDBusRegisterMetaType<RemovedProperties>();
    qDBusRegisterMetaType<QList<ChangedProperties>>();
    qDBusRegisterMetaType<QList<RemovedProperties>>();
    m_bus.registerObject(path, this, QDBusConnection::ExportAllSlots);
}

void TestMenuServer::announceLayout()
{
    // Counted up before sending, so that the signal and later replies with the layout carry the
    // same number: from 1, the first announcement sends 2.
    ++revision;
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("LayoutUpdated"));
    signal << revision << 0;
    m_bus.send(signal);
}

void TestMenuServer::sendSignal(const QString& member, const QVariantList& arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("com.canonical.dbusmenu"), member);
    signal.setArguments(arguments);
    m_bus.send(signal);
}

void TestMenuServer::announceProperties(
    const QList<std::pair<int, QVariantMap>>& changed, const QList<std::pair<int, QStringList>>& removed)
{
    // The pairs are copied into the structs that have a D-Bus form. Both lists are sent even when
    // empty, since the signal has two arguments.
    QList<ChangedProperties> changedList;
    for (const auto& [id, properties] : changed)
        changedList.append({ id, properties });
    QList<RemovedProperties> removedList;
    for (const auto& [id, names] : removed)
        removedList.append({ id, names });
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("ItemsPropertiesUpdated"));
    signal << QVariant::fromValue(changedList) << QVariant::fromValue(removedList);
    m_bus.send(signal);
}

void TestMenuServer::GetLayout(int, int, const QStringList&)
{
    // Held calls count too. The delayed reply stops Qt from sending an empty answer when this void
    // slot returns, leaving the reply to answerLayout().
    ++layoutCalls;
    setDelayedReply(true);
    if (answersLayout)
        answerLayout(message());
    else
        heldCalls.append(message());
}

void TestMenuServer::answerLayout(const QDBusMessage& call)
{
    // An error wins over layoutAnswer, which wins over the tree. A held call gets the state of
    // this moment, not that of its arrival.
    const QVariantList arguments
        = layoutAnswer.value_or(QVariantList { revision, QVariant::fromValue(layout) });
    m_bus.send(layoutError ? call.createErrorReply(QStringLiteral("org.example.Error"), *layoutError)
                           : call.createReply(arguments));
}

bool TestMenuServer::AboutToShow(int id)
{
    aboutToShowCalls.append(id);
    return needsUpdate;
}

void TestMenuServer::Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
{
    events.append({ id, eventId, data.variant(), timestamp });
}

MenuNode menuNode(int id, QVariantMap properties, QList<MenuNode> children)
{
    return { id, std::move(properties), std::move(children), {} };
}

} // namespace tuckbay::test

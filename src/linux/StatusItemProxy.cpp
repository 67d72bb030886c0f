/*
 * Mirrors one item on the bus into a StatusItemState. The constructor subscribes to the item's
 * change signals, then starts two independent coroutines, one for the properties and one for the
 * process id. A signal marks the state stale, and the property loop reads until nothing is stale;
 * a good reply goes through apply() and parsed() to update(), which stores a state that differs
 * and emits changed(). Because the proxy may be deleted during an await, these coroutines hold a
 * QPointer to it and test that before touching members again.
 */
#include "linux/StatusItemProxy.h"

#include "core/async/DetachedTask.h"
#include "core/common/BoundedText.h"
#include "linux/BusCall.h"
#include "linux/BusDaemon.h"
#include "linux/StatusItemIcon.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QPointer>

namespace tuckbay::xdg {

namespace {
    // The D-Bus signature of what a property holds, for the line that says it was wrong.
    QString signatureOf(const QVariant& value)
    {
        // QtDBus hands over structures and other complex values still packed in a QDBusArgument,
        // so their signature has to be asked of the value, not of its type.
        if (value.metaType() == QMetaType::fromType<QDBusArgument>())
            return qvariant_cast<QDBusArgument>(value).currentSignature();
        const char* signature = QDBusMetaType::typeToSignature(value.metaType());
        return signature ? QString::fromLatin1(signature) : QStringLiteral("?");
    }

    // Reads the properties of one GetAll answer, noting each that came with the wrong type.
    class PropertyReader final {
    public:
        PropertyReader(const QVariantMap& properties, ProblemNotes& problems)
            : m_properties(properties)
            , m_problems(problems)
        {
        }

        QString text(const QString& key, qsizetype limit) const
        {
            const QVariant value = typed(key, QMetaType::fromType<QString>(), QStringLiteral("s"));
            return boundedText(value.toString(), limit);
        }

        bool flag(const QString& key) const
        {
            return typed(key, QMetaType::fromType<bool>(), QStringLiteral("b")).toBool();
        }

        QString objectPath(const QString& key) const
        {
            const QString path = typed(key, QMetaType::fromType<QDBusObjectPath>(), QStringLiteral("o"))
                                     .value<QDBusObjectPath>()
                                     .path();
            // Empty means typed() found nothing usable and has noted a wrong type already. A
            // received object path has valid syntax by the D-Bus rules, so length is what can
            // still fail.
            if (path.isEmpty() || StatusItemAddress::isValidObjectPath(path))
                return path;
            m_problems.note(QStringLiteral("%1 is too long").arg(key));
            return {};
        }

        // A structure or array of the given signature, or nothing.
        std::optional<QDBusArgument> structured(const QString& key, const QString& signature) const
        {
            const QVariant value = typed(key, QMetaType::fromType<QDBusArgument>(), signature);
            if (!value.isValid())
                return std::nullopt;
            return qvariant_cast<QDBusArgument>(value);
        }

    private:
        // The value of `key` when it has the wanted type; invalid when it is missing or wrong.
        QVariant typed(const QString& key, QMetaType type, const QString& signature) const
        {
            const auto found = m_properties.find(key);
            if (found == m_properties.end())
                return {};
            // The metatype alone is not enough: packed structures share the type QDBusArgument, so
            // the signature tells (sa(iiay)ss) from, say, (ss) before it is unpacked.
            if (found->metaType() == type && signatureOf(*found) == signature)
                return *found;
            m_problems.note(
                QStringLiteral("%1 has the type %2, not %3").arg(key, signatureOf(*found), signature));
            return {};
        }

        const QVariantMap& m_properties;
        ProblemNotes& m_problems;
    };

    // The title and text of a ToolTip (sa(iiay)ss); its icon is not shown anywhere.
    std::pair<QString, QString> toolTipTexts(const QDBusArgument& toolTip)
    {
        // The argument is read strictly in sequence, so the icon name and pictures must be
        // unpacked to reach the title and text.
        QString iconName;
        QString title;
        QString text;
        toolTip.beginStructure();
        toolTip >> iconName;
        toolTip.beginArray();
        while (!toolTip.atEnd()) {
            int width = 0;
            int height = 0;
            QByteArray pixels;
            toolTip.beginStructure();
            toolTip >> width >> height >> pixels;
            toolTip.endStructure();
        }
        toolTip.endArray();
        toolTip >> title >> text;
        toolTip.endStructure();
        return { boundedText(title, longestName), boundedText(text, longestIdentifier) };
    }
}

QString StatusItemProxy::interfaceName()
{
    return QStringLiteral("org.kde.StatusNotifierItem");
}

StatusItemProxy::StatusItemProxy(
    QDBusConnection bus, StatusItemAddress address, Clock& clock, int iconSize, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_address(std::move(address))
    , m_clock(clock)
    , m_iconSize(iconSize)
{
    // Subscribed before the first read, so a change during that read is not missed. The slot takes
    // no arguments, so whatever a signal carries is dropped and the properties are read afresh.
    for (const char* change :
        { "NewTitle", "NewIcon", "NewAttentionIcon", "NewOverlayIcon", "NewToolTip", "NewStatus" })
        m_bus.connect(m_address.service, m_address.path, interfaceName(), QString::fromLatin1(change), this,
            SLOT(readAgain()));
    // Set before the loop starts so that a signal cannot start a second one; m_stale begins as
    // true, which gives the first round.
    m_reading = true;
    startDetached([this] { return readWhileStale(); });
    startDetached([this] { return readProcessId(); });
}

QCoro::Task<QDBusMessage> StatusItemProxy::activate(QPoint at) const
{
    return callAt(QStringLiteral("Activate"), at);
}

QCoro::Task<QDBusMessage> StatusItemProxy::secondaryActivate(QPoint at) const
{
    return callAt(QStringLiteral("SecondaryActivate"), at);
}

QCoro::Task<QDBusMessage> StatusItemProxy::contextMenu(QPoint at) const
{
    return callAt(QStringLiteral("ContextMenu"), at);
}

QCoro::Task<QDBusMessage> StatusItemProxy::callAt(const QString& member, QPoint at) const
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(m_address.service, m_address.path, interfaceName(), member);
    call << at.x() << at.y();
    // Not a coroutine of the proxy's own: what it hands callPeer outlives the proxy.
    return callPeer(m_bus, call, m_clock);
}

void StatusItemProxy::readAgain()
{
    // Set even when a loop is running: that loop sees it after its current read and goes round
    // once more.
    m_stale = true;
    if (m_reading)
        return;
    m_reading = true;
    startDetached([this] { return readWhileStale(); });
}

QCoro::Task<> StatusItemProxy::readWhileStale()
{
    const QPointer self(this);
    while (m_stale) {
        // Cleared before the call, not after the reply, so that signals during the await count.
        // Three of them in one read still lead to one further read.
        m_stale = false;
        QDBusMessage call = QDBusMessage::createMethodCall(m_address.service, m_address.path,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        call << interfaceName();
        const QDBusMessage reply = co_await callPeer(m_bus, call, m_clock);
        if (!self)
            co_return;
        apply(reply);
    }
    // Nothing suspends between the last look at m_stale and this line, so no signal can slip in
    // between and be left unread.
    m_reading = false;
}

QCoro::Task<> StatusItemProxy::readProcessId()
{
    QDBusMessage call = BusDaemon::call(QStringLiteral("GetConnectionUnixProcessID"));
    call << m_address.service;
    const QPointer self(this);
    const QDBusMessage reply = co_await callPeer(m_bus, call, m_clock);
    if (!self)
        co_return;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        m_problems.note(StatusItemProxy::tr("Its process is unknown: %1").arg(reply.errorMessage()));
        co_return;
    }
    // The state is copied as it is now, after the await, so properties read in the meantime are
    // kept.
    StatusItemState state = m_state;
    state.processId = reply.arguments().value(0).toUInt();
    update(state);
}

void StatusItemProxy::apply(const QDBusMessage& reply)
{
    // True for the first reply, failed or not. The flag is set before any changed() below, so
    // listeners already see hasRead() as true.
    const bool first = !std::exchange(m_hasRead, true);
    const QVariant properties = reply.arguments().value(0);
    if (reply.type() != QDBusMessage::ReplyMessage)
        m_problems.note(StatusItemProxy::tr("Reading its properties failed: %1").arg(reply.errorMessage()));
    else if (signatureOf(properties) != QStringLiteral("a{sv}"))
        m_problems.note(
            StatusItemProxy::tr("Its properties came as %1, not a{sv}").arg(signatureOf(properties)));
    else {
        // update() emits by itself when the state differs; comparing afterwards keeps the first
        // read from emitting twice.
        const StatusItemState before = m_state;
        update(parsed(qdbus_cast<QVariantMap>(properties)));
        if (m_state != before)
            return;
    }
    // A first read that failed or brought nothing new still has to tell listeners that hasRead()
    // turned true.
    if (first)
        emit changed();
}

StatusItemState StatusItemProxy::parsed(const QVariantMap& properties)
{
    const PropertyReader read(properties, m_problems);
    // Starts empty rather than from m_state, so a property the item no longer sends is cleared.
    StatusItemState state;
    state.id = read.text(QStringLiteral("Id"), longestIdentifier);
    state.title = read.text(QStringLiteral("Title"), longestName);
    state.category = read.text(QStringLiteral("Category"), longestName);
    state.status = read.text(QStringLiteral("Status"), longestName);
    if (const auto toolTip = read.structured(QStringLiteral("ToolTip"), QStringLiteral("(sa(iiay)ss)")))
        std::tie(state.toolTipTitle, state.toolTipText) = toolTipTexts(*toolTip);
    state.iconName = read.text(QStringLiteral("IconName"), longestName);
    state.iconThemePath = read.text(QStringLiteral("IconThemePath"), longestIdentifier);
    if (const auto pixmaps = read.structured(QStringLiteral("IconPixmap"), QStringLiteral("a(iiay)")))
        state.iconPixmap
            = StatusItemIcon::nearestPixmap(*pixmaps, m_iconSize, QStringLiteral("IconPixmap"), m_problems);
    state.attentionIconName = read.text(QStringLiteral("AttentionIconName"), longestName);
    state.menu = read.objectPath(QStringLiteral("Menu"));
    state.itemIsMenu = read.flag(QStringLiteral("ItemIsMenu"));
    // Comes from readProcessId(), not from this reply; without the copy each read would reset it
    // to 0.
    state.processId = m_state.processId;
    // Has to come after the fields it is chosen from. The named icon is not looked up when a
    // pixmap was usable.
    state.icon = !state.iconPixmap.isNull()
        ? state.iconPixmap
        : StatusItemIcon::namedIcon(state.iconName, state.iconThemePath, m_iconSize, m_problems);
    return state;
}

void StatusItemProxy::update(const StatusItemState& state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

} // namespace tuckbay::xdg

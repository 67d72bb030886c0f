/*
 * Publishes Tuckbay's status item on the session bus and turns the panel's calls into clicks.
 * Setters store what the exported properties return and then emit a signal, on which a panel reads
 * the property again. A call from the panel goes through click(), which keeps the point and queues
 * the action; the button's frame and screen are worked out from that point, so there is none
 * before the first click. The object is exported before its name is taken, and the watcher hears
 * of it last.
 */
#include "linux/TrayStatusItem.h"

#include "core/async/DetachedTask.h"
#include "linux/BusCall.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QtEndian>

namespace tuckbay::xdg {

namespace {

    const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QString itemPath = QStringLiteral("/StatusNotifierItem");

    // The sizes panels draw status icons at; each gets a picture of its own so no panel has to scale.
    constexpr int pixmapSizes[] = { 16, 22, 32, 48 };

    // Keeps the proportions, so the result may be smaller than the square asked for: a 64 by 32
    // image at size 16 becomes 16 by 8, which takes 16 * 8 * 4 = 512 bytes.
    IconPixmapData pixmapOf(const QImage& image, int size)
    {
        const QImage scaled = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        IconPixmapData pixmap { scaled.width(), scaled.height(), {} };
        pixmap.pixels.resize(qsizetype(scaled.width()) * scaled.height() * 4);
        // Format_ARGB32 holds each pixel as a 32-bit number in the machine's own byte order.
        // Swapped to big-endian, 0xFF102030 is sent as the bytes FF 10 20 30, alpha first, on
        // every machine.
        auto* out = reinterpret_cast<quint32*>(pixmap.pixels.data());
        for (int y = 0; y < scaled.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scaled.constScanLine(y));
            for (int x = 0; x < scaled.width(); ++x)
                *out++ = qToBigEndian(line[x]);
        }
        return pixmap;
    }

} // namespace

// Written as a structure of two integers and a byte array. The order of the fields is the wire
// format, and the reading operator below must keep to the same one.
QDBusArgument& operator<<(QDBusArgument& argument, const IconPixmapData& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixmapData& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

TrayStatusItem::TrayStatusItem(QDBusConnection bus, Screens& screens, Clock& clock)
    : m_bus(std::move(bus))
    , m_screens(screens)
    , m_clock(clock)
    , m_serviceName(serviceName(QCoreApplication::applicationPid()))
{
    // Qt can send the IconPixmap property only once both the picture and the list of pictures are
    // known to its D-Bus type system, so this comes before the export.
    qDBusRegisterMetaType<IconPixmapData>();
    qDBusRegisterMetaType<IconPixmapList>();
    m_bus.registerObject(itemPath, this,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
            | QDBusConnection::ExportAllSignals);
    // Taken after the object is exported, so that whoever sees the name appear finds the item
    // behind it.
    m_bus.registerService(m_serviceName);
    // A watcher that starts later, or starts again, learns of the item from it.
    auto* watcher
        = new QDBusServiceWatcher(watcherService, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayStatusItem::registerWithWatcher);
    // Once the event loop runs: Tuckbay's own watcher may be the one to answer.
    QMetaObject::invokeMethod(this, &TrayStatusItem::registerWithWatcher, Qt::QueuedConnection);
}

// For process 4242 this gives org.kde.StatusNotifierItem-4242-1.
QString TrayStatusItem::serviceName(qint64 pid)
{
    return QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(pid);
}

TrayStatusItem::~TrayStatusItem()
{
    m_bus.unregisterObject(itemPath);
    m_bus.unregisterService(m_serviceName);
}

void TrayStatusItem::registerWithWatcher()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(watcherService, QStringLiteral("/StatusNotifierWatcher"),
            watcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // The call carries copies of the connection and the message instead of this item, so it does
    // not reach back into it. The clock is held by reference and has to outlive the call.
    startDetached(
        [bus = m_bus, call, &clock = m_clock]() -> QCoro::Task<> { co_await callPeer(bus, call, clock); });
}

void TrayStatusItem::setVisible(bool visible)
{
    // The exchange stores the new value first, so status() already gives the new word; setting the
    // same value again sends nothing.
    if (std::exchange(m_visible, visible) != visible)
        emit NewStatus(status());
}

void TrayStatusItem::setTitle(const QString& title)
{
    m_title = title;
    emit NewTitle();
}

void TrayStatusItem::setImage(const QImage& image)
{
    // A null image leaves the list empty, which takes the picture away. The signal comes after the
    // list is complete, since a panel may answer it by reading the property.
    m_pixmaps.clear();
    if (!image.isNull()) {
        for (const int size : pixmapSizes)
            m_pixmaps.append(pixmapOf(image, size));
    }
    emit NewIcon();
}

void TrayStatusItem::setToolTip(const QString&)
{
    emit NewToolTip();
}

std::optional<QRectF> TrayStatusItem::buttonScreenFrame() const
{
    const std::optional<Screen> screen = buttonScreen();
    if (!m_lastClick || !screen)
        return std::nullopt;
    // Panels give the click in the desktop's top-left coordinates; frames grow up from the bottom left.
    const QList<Screen> screens = m_screens.screens();
    // A screen was found above, so the list has a first entry. With a primary screen 1080 high, a
    // click at (1800, 10) gives a frame of 1 by 1 at (1800, 1070).
    const double primaryHeight = screens.first().frame.height();
    return QRectF(m_lastClick->x(), primaryHeight - m_lastClick->y(), 1, 1);
}

std::optional<Screen> TrayStatusItem::buttonScreen() const
{
    if (!m_lastClick)
        return std::nullopt;
    const QList<Screen> screens = m_screens.screens();
    if (screens.isEmpty())
        return std::nullopt;
    const double primaryHeight = screens.first().frame.height();
    const QPointF point(m_lastClick->x(), primaryHeight - m_lastClick->y());
    // A point on a screen's edge counts as inside, so a click at the very top still matches. One
    // outside every screen falls back to the first.
    for (const Screen& screen : screens) {
        if (screen.frame.contains(point))
            return screen;
    }
    return screens.first();
}

void TrayStatusItem::Activate(int x, int y)
{
    click({ x, y }, MouseButton::left);
}

void TrayStatusItem::SecondaryActivate(int x, int y)
{
    // Reported as a left click, just like Activate; only ContextMenu gives a right one.
    click({ x, y }, MouseButton::left);
}

void TrayStatusItem::ContextMenu(int x, int y)
{
    click({ x, y }, MouseButton::right);
}

void TrayStatusItem::click(QPoint point, MouseButton button)
{
    // A click that is dropped here leaves the last known point as it was.
    if (!m_enabled || !m_action)
        return;
    // A panel that does not know where its icon is sends 0, 0.
    m_lastClick = point.isNull() ? std::nullopt : std::optional(point);
    // After the reply: the action may open windows and run a while.
    QMetaObject::invokeMethod(
        this,
        [this, button] {
            // The item is the context of the queued call, so Qt discards the call if the item is
            // destroyed before it runs.
            m_action({ button, false });
        },
        Qt::QueuedConnection);
}

} // namespace tuckbay::xdg

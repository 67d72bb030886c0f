/*
 * Keeps a status item in the menu bar and turns its clicks and the coordinator's signals into an
 * open or closed shelf, with no panel shown. No copy of the state is kept here: toggleShelf asks
 * the coordinator which one holds, and openShelf and closeShelf set the coordinator's flag and the
 * item's highlight together. The coordinator holds a plain pointer to this object from
 * construction until the destructor clears it, so the coordinator must outlive it.
 */
#include "app/HeadlessShelf.h"

#include "app/AppCoordinator.h"
#include "core/async/Clock.h"
#include "core/platform/StatusItemFrame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

using namespace std::chrono_literals;

namespace tuckbay {

namespace {

    constexpr auto badgeRefreshInterval = 1.5s;

} // namespace

HeadlessShelf::HeadlessShelf(
    AppCoordinator& coordinator, StatusBar& statusBar, Screens& screens, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_coordinator(coordinator)
    , m_screens(screens)
{
    // The item comes first: the slots connected next, and triggerFrame, dereference m_statusItem
    // without a check.
    setupStatusItem(statusBar, clock);
    followCoordinator();
}

void HeadlessShelf::setupStatusItem(StatusBar& statusBar, Clock& clock)
{
    m_statusItem = statusBar.statusItemWithLength(StatusBar::variableLength);
    m_statusItem->setAutosaveName(QString::fromLatin1(autosaveName));
    m_statusItem->setVisible(true);
    m_statusItem->setImage(makeMenuBarIcon());
    m_statusItem->setToolTip(QStringLiteral("Tuckbay — Click to open shelf (Right-click for menu)"));
    // Held weakly, so that a click delivered after this object is gone does nothing.
    m_statusItem->setAction([self = QPointer(this)](const StatusItemClick& click) {
        // The context menu needs the panel; until then every click toggles.
        if (self && click.button == MouseButton::left && !click.control)
            self->toggleShelf();
    });
    // The handle is ours, so the timer never outlives this object.
    m_badgeTimer = clock.startRepeating(badgeRefreshInterval, [this] { updateStatusBadge(); });
}

HeadlessShelf::~HeadlessShelf()
{
    // Another provider may have been set since; only this object's own entry is cleared.
    if (m_coordinator.triggerFrameProvider() == this)
        m_coordinator.setTriggerFrameProvider(nullptr);
}

void HeadlessShelf::followCoordinator()
{
    connect(&m_coordinator, &AppCoordinator::openShelfRequested, this, &HeadlessShelf::openShelf);
    connect(&m_coordinator, &AppCoordinator::closeShelfRequested, this, &HeadlessShelf::closeShelf);
    connect(&m_coordinator, &AppCoordinator::badgeNeedsUpdate, this, &HeadlessShelf::updateStatusBadge);
    m_coordinator.setTriggerFrameProvider(this);
}

void HeadlessShelf::openShelf()
{
    m_coordinator.setShelfOpen(true);
    m_statusItem->setHighlighted(true);
    // The refresh ends by asking for the badge to be updated.
    m_coordinator.refresh();
}

void HeadlessShelf::closeShelf()
{
    m_coordinator.setShelfOpen(false);
    m_statusItem->setHighlighted(false);
    // Comes after the flag is cleared, so that the coordinator already counts the shelf as closed.
    m_coordinator.flushPendingLayoutSyncIfNeeded();
}

void HeadlessShelf::toggleShelf()
{
    if (m_coordinator.isShelfOpen())
        closeShelf();
    else
        openShelf();
}

void HeadlessShelf::updateStatusBadge()
{
    const int tucked = m_coordinator.store().tuckedItemCount();
    // Three tucked items give the title " 3"; none, or the setting turned off, gives an empty
    // title, which removes an earlier count.
    const bool show = m_coordinator.store().settings().showHiddenCountBadge && tucked >= 1;
    m_statusItem->setTitle(show ? QStringLiteral(" %1").arg(tucked) : QString());
}

std::optional<QRectF> HeadlessShelf::triggerFrame() const
{
    return statusItemFrame(*m_statusItem, m_screens);
}

// Three stacked trays, the lowest one short beside a dot: drawn with y up, as the window system's icons are.
QImage HeadlessShelf::makeMenuBarIcon()
{
    constexpr int size = 18;
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the bottom edge before flipping y: the tray at y 2.6, 3 high, lands 12.4
    // to 15.4 below the top of the 18-pixel image.
    painter.translate(0, size);
    painter.scale(1, -1);
    painter.setPen(QPen(Qt::black, 1.4));
    // No brush is set yet, so the trays are outlines and only the dot is filled.
    for (const QRectF& tray : { QRectF(2, 12.2, 14, 3.1), QRectF(2, 7.4, 14, 3.1), QRectF(2, 2.6, 9.5, 3) })
        painter.drawRoundedRect(tray, 1, 1);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(13.4, 2.9, 2.5, 2.5));
    return icon;
}

} // namespace tuckbay

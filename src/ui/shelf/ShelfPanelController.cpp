#include "ui/shelf/ShelfPanelController.h"

#include "app/AppCoordinator.h"
#include "app/GlobalHotkeyManager.h"
#include "core/async/Clock.h"
#include "core/permissions/PermissionManager.h"
#include "core/platform/StatusItemFrame.h"
#include "ui/common/Typography.h"
#include "ui/common/WindowCompositing.h"
#include "ui/rules/RuleEditorDialog.h"
#include "ui/shelf/HotkeyDialog.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfRootView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QShortcut>

using namespace std::chrono_literals;

namespace tuckbay::ui {

namespace {

    constexpr auto badgeRefreshInterval = 1.5s;
    constexpr double panelHeightAtCreation = 540;
    constexpr double panelHeightWithoutScreen = 620;
    constexpr double minimumPanelHeight = 380;
    constexpr double screenHeightKeptFree = 48;
    constexpr double gapUnderTrigger = 6;
    constexpr double screenEdgeMargin = 10;
    constexpr double screenBottomMargin = 12;
    constexpr double fallbackRightMargin = 16;
    constexpr double fallbackTopMargin = 8;
    constexpr double contextMenuOffset = 4;
    constexpr QKeyCombination settingsKeys = Qt::CTRL | Qt::Key_Comma;
    const QRectF assumedVisibleFrame(0, 0, 1440, 900);

} // namespace

ShelfPanelController::ShelfPanelController(AppCoordinator& coordinator, StatusBar& statusBar,
    Screens& screens, HIDEvents& hidEvents, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_coordinator(coordinator)
    , m_screens(screens)
    , m_hidEvents(hidEvents)
{
    setupStatusItem(statusBar, clock);
    wireCoordinatorCallbacks();
    // Made as soon as the application is idle rather than on the first click, which then only shows it:
    // a panel of a few hundred tiles takes longer to make than one frame.
    QMetaObject::invokeMethod(this, &ShelfPanelController::ensurePanel, Qt::QueuedConnection);
}

ShelfPanelController::~ShelfPanelController()
{
    removeDismissMonitors();
    if (m_coordinator.triggerFrameProvider() == this)
        m_coordinator.setTriggerFrameProvider(nullptr);
    delete m_contextMenu;
    delete m_panel;
}

void ShelfPanelController::setupStatusItem(StatusBar& statusBar, Clock& clock)
{
    m_statusItem = statusBar.statusItemWithLength(StatusBar::variableLength);
    m_statusItem->setAutosaveName(QString::fromLatin1(autosaveName));
    m_statusItem->setVisible(true);
    m_statusItem->setImage(makeMenuBarIcon());
    m_statusItem->setToolTip(tr("Tuckbay — Click to open shelf (Right-click for menu)"));
    m_statusItem->setAction([self = QPointer(this)](const StatusItemClick& click) {
        if (self)
            self->handleStatusBarButtonClick(click);
    });
    // The handle is ours, so the timer never outlives this object.
    m_badgeTimer = clock.startRepeating(badgeRefreshInterval, [this] { updateStatusBadge(); });
}

void ShelfPanelController::wireCoordinatorCallbacks()
{
    connect(&m_coordinator, &AppCoordinator::openShelfRequested, this, &ShelfPanelController::openShelf);
    connect(&m_coordinator, &AppCoordinator::openShelfFilteredRequested, this,
        &ShelfPanelController::openFilteredShelf);
    connect(
        &m_coordinator, &AppCoordinator::closeShelfRequested, this, &ShelfPanelController::performPanelClose);
    connect(
        &m_coordinator, &AppCoordinator::badgeNeedsUpdate, this, &ShelfPanelController::updateStatusBadge);
    // What an opening would find, found at once rather than at the next opening.
    connect(&m_coordinator.permissions(), &PermissionManager::isAccessibilityGrantedChanged, this, [this] {
        if (m_coordinator.isShelfOpen() && m_coordinator.permissions().isAccessibilityGranted())
            m_coordinator.refresh();
    });
    m_coordinator.setTriggerFrameProvider(this);
}

ShelfPanel* ShelfPanelController::panel() const
{
    return m_panel;
}

QMenu* ShelfPanelController::contextMenu() const
{
    return m_contextMenu;
}

ShelfRootView* ShelfPanelController::rootView() const
{
    return m_panel ? static_cast<ShelfRootView*>(m_panel->content()) : nullptr;
}

void ShelfPanelController::handleStatusBarButtonClick(const StatusItemClick& click)
{
    if (click.button == MouseButton::right || click.control)
        showContextMenu();
    else
        toggleShelf();
}

void ShelfPanelController::toggleShelf()
{
    if (m_coordinator.isShelfOpen())
        performPanelClose();
    else
        openShelf();
}

void ShelfPanelController::openShelf()
{
    ensurePanel();
    positionPanelUnderTrigger();
    m_coordinator.setShelfOpen(true);
    m_statusItem->setHighlighted(true);
    m_panel->show();
    m_panel->activateWindow();
    rootView()->focusSearch();
    installDismissMonitors();
    // On a later turn, after the panel's first frame. The refresh ends by asking for the badge to be
    // updated.
    QMetaObject::invokeMethod(&m_coordinator, &AppCoordinator::refresh, Qt::QueuedConnection);
}

void ShelfPanelController::closeShelf()
{
    performPanelClose();
}

void ShelfPanelController::performPanelClose()
{
    removeDismissMonitors();
    if (m_panel) {
        m_panel->hide();
        rootView()->model().setShelfFilter(std::nullopt);
    }
    m_coordinator.setShelfOpen(false);
    m_statusItem->setHighlighted(false);
    m_coordinator.flushPendingLayoutSyncIfNeeded();
}

void ShelfPanelController::ensurePanel()
{
    if (m_panel)
        return;
    const double width = m_coordinator.store().settings().popoverWidth;
    m_panel = new ShelfPanel(new ShelfRootView(m_coordinator), windowSystemComposites());
    m_panel->setContentSize(QSizeF(width, panelHeightAtCreation).toSize());
    // The menu's key for "Settings…" works while the shelf has the keyboard, as it would in a menu bar.
    new QShortcut(settingsKeys, m_panel, this, &ShelfPanelController::openSettings, Qt::WindowShortcut);
    ShelfPanelModel& model = rootView()->model();
    connect(&model, &ShelfPanelModel::ruleEditorRequested, this, &ShelfPanelController::openRuleEditor);
    connect(&model, &ShelfPanelModel::itemHotkeyEditorRequested, this,
        [this](const QString& rawID) { openHotkeyEditor(HotkeyBindings::Owner::item(rawID)); });
    connect(&model, &ShelfPanelModel::shelfHotkeyEditorRequested, this,
        [this](const QString& shelfID) { openHotkeyEditor(HotkeyBindings::Owner::shelf(shelfID)); });
}

void ShelfPanelController::openHotkeyEditor(const HotkeyBindings::Owner& owner)
{
    performPanelClose();
    auto* dialog = new HotkeyDialog(m_coordinator.hotkeyBindings(), m_coordinator.hotkeyManager(), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->activateWindow();
}

void ShelfPanelController::openFilteredShelf(const QString& shelfID)
{
    ensurePanel();
    rootView()->model().setShelfFilter(shelfID);
    if (!m_coordinator.isShelfOpen())
        openShelf();
}

void ShelfPanelController::openRuleEditor(const QString& rawID)
{
    const ShelfEntry* shown = rootView()->model().entry(rawID);
    if (!shown)
        return;
    const QString name = shown->displayName;
    performPanelClose();
    RuleEditorDialog::openFor(m_coordinator.store(), rawID, name);
}

void ShelfPanelController::openSettings()
{
    performPanelClose();
    m_coordinator.requestOpenSettings();
}

double ShelfPanelController::panelHeight(const std::optional<Screen>& screen)
{
    if (!screen)
        return panelHeightWithoutScreen;
    return std::min(std::max(screen->visibleFrame.height() - screenHeightKeptFree, minimumPanelHeight),
        panelHeightWithoutScreen);
}

// QRectF's top() is the lower edge here: the window system's y grows upward.
QPointF ShelfPanelController::panelOriginUnderTrigger(
    const QRectF& trigger, const QRectF& visibleFrame, QSizeF size)
{
    double x = trigger.center().x() - size.width() / 2;
    if (x <= visibleFrame.left() + screenEdgeMargin)
        x = visibleFrame.left() + screenEdgeMargin;
    // When the panel fits neither way, its right side stays on screen.
    if (visibleFrame.right() - size.width() - screenEdgeMargin < x)
        x = visibleFrame.right() - size.width() - screenEdgeMargin;
    const double y
        = std::max(trigger.top() - size.height() - gapUnderTrigger, visibleFrame.top() + screenBottomMargin);
    return { x, y };
}

QPointF ShelfPanelController::fallbackPanelOrigin(const QRectF& visibleFrame, QSizeF size)
{
    return { visibleFrame.right() - size.width() - fallbackRightMargin,
        visibleFrame.bottom() - size.height() - fallbackTopMargin };
}

void ShelfPanelController::positionPanelUnderTrigger()
{
    const std::optional<Screen> buttonScreen = m_statusItem->buttonScreen();
    const std::optional<Screen> mainScreen = m_screens.mainScreen();
    const std::optional<Screen> screen = buttonScreen ? buttonScreen : mainScreen;
    const QSizeF size(m_coordinator.store().settings().popoverWidth, panelHeight(screen));
    m_panel->setContentSize(size.toSize());

    QPointF origin;
    // Under an item the menu bar leaves out, the panel would hang from nothing at the screen's edge.
    const std::optional<QRectF> button
        = m_coordinator.isTriggerInSight() ? m_statusItem->buttonScreenFrame() : std::nullopt;
    if (button) {
        const QRectF visibleFrame = screen ? screen->visibleFrame : assumedVisibleFrame;
        origin = panelOriginUnderTrigger(*button, visibleFrame, size);
    } else if (screen) {
        origin = fallbackPanelOrigin(screen->visibleFrame, size);
    } else {
        return;
    }
    m_panel->moveContentTo(toWindowCoordinates(origin, size.height()));
}

// Qt places windows from the top left of the primary screen, y down; the window system from its bottom
// left, y up.
QPoint ShelfPanelController::toWindowCoordinates(const QPointF& bottomLeftOrigin, double height) const
{
    const QList<Screen> screens = m_screens.screens();
    const double primaryHeight
        = screens.isEmpty() ? assumedVisibleFrame.height() : screens.first().frame.height();
    return QPointF(bottomLeftOrigin.x(), primaryHeight - bottomLeftOrigin.y() - height).toPoint();
}

void ShelfPanelController::installDismissMonitors()
{
    removeDismissMonitors();
    m_globalClickMonitor = m_hidEvents.addGlobalMouseDownMonitor([self = QPointer(this)](const MouseEvent&) {
        // A later turn of the main loop, where the pointer is where the click left it.
        if (self)
            QMetaObject::invokeMethod(
                self, &ShelfPanelController::closeIfClickedElsewhere, Qt::QueuedConnection);
    });
    qApp->installEventFilter(this);
    m_localKeyMonitor = true;
    // Where the monitor hears no other application's clicks (a real X server), a click in another
    // application shows as Tuckbay no longer being the active application.
    m_deactivationMonitor
        = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
              if (state != Qt::ApplicationActive)
                  QMetaObject::invokeMethod(
                      this, &ShelfPanelController::performPanelClose, Qt::QueuedConnection);
          });
}

void ShelfPanelController::removeDismissMonitors()
{
    if (m_globalClickMonitor)
        m_hidEvents.removeMonitor(*std::exchange(m_globalClickMonitor, std::nullopt));
    if (std::exchange(m_localKeyMonitor, false))
        qApp->removeEventFilter(this);
    disconnect(m_deactivationMonitor);
}

void ShelfPanelController::closeIfClickedElsewhere()
{
    if (!m_coordinator.isShelfOpen())
        return;
    if (const std::optional<QPointF> pointer = m_hidEvents.cursorLocation()) {
        if (m_panel && QRectF(m_panel->contentGeometry()).contains(*pointer))
            return;
        // The button's own action answers a click on it.
        if (const std::optional<QRectF> button = triggerFrame(); button && button->contains(*pointer))
            return;
    }
    performPanelClose();
}

// Escape in the shelf first gives up an edit under way, then a search, and only then closes the shelf;
// the key never reaches the focused control. An Escape meant for a menu, a pop-up or another window of
// Tuckbay's is theirs: the menu or pop-up on top closes, and the shelf behind it stays.
bool ShelfPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QObject::eventFilter(watched, event);
    const auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != m_panel || QApplication::activePopupWidget())
        return QObject::eventFilter(watched, event);
    if (!rootView()->cancelEdit() && !rootView()->clearSearch())
        QMetaObject::invokeMethod(this, &ShelfPanelController::performPanelClose, Qt::QueuedConnection);
    return true;
}

void ShelfPanelController::showContextMenu()
{
    if (m_coordinator.isShelfOpen())
        performPanelClose();
    delete m_contextMenu;
    m_contextMenu = new QMenu;
    m_contextMenu->setObjectName(QStringLiteral("statusItemMenu"));
    m_contextMenu->setAttribute(Qt::WA_DeleteOnClose);
    m_contextMenu->setFont(Typography::font(13));
    const auto add
        = [this](const char* objectName, const QString& title, const QKeySequence& keys, auto action) {
              QAction* entry = m_contextMenu->addAction(title);
              entry->setObjectName(QLatin1StringView(objectName));
              entry->setShortcut(keys);
              connect(entry, &QAction::triggered, this, action);
          };
    add("openAction", tr("Open Tuckbay (%1)").arg(m_coordinator.hotkeyManager().toggleShortcutText()), {},
        [this] { toggleShelf(); });
    add("refreshAction", tr("Refresh Menu Bar Items"), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { m_coordinator.refresh(); });
    add("syncAction", tr("Sync Menu Bar Layout"), {}, [this] { m_coordinator.applyLayout(); });
    m_contextMenu->addSeparator();
    add("settingsAction", tr("Settings…"), settingsKeys, [this] { openSettings(); });
    add("checkForUpdatesAction", tr("Check for Updates…"), {}, [this] {
        performPanelClose();
        m_coordinator.checkForUpdates();
    });
    m_contextMenu->addSeparator();
    add("quitAction", tr("Quit Tuckbay"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        m_coordinator.stop();
        emit quitRequested();
    });
    const std::optional<QRectF> button = triggerFrame();
    const QPointF under = button ? button->bottomLeft() + QPointF(0, contextMenuOffset) : QPointF();
    m_contextMenu->popup(under.toPoint());
}

// The timer asks every 1.5 s; the menu bar is touched only when the badge reads differently. Without
// hiding nothing is tucked away, whichever shelves the items are on.
void ShelfPanelController::updateStatusBadge()
{
    const AppSettings& settings = m_coordinator.store().settings();
    const int tucked = m_coordinator.store().tuckedItemCount();
    const bool shown = settings.showHiddenCountBadge
        && settings.hidingStrategy != MenuBarHidingStrategy::catalogOnly && tucked >= 1;
    const QString title = shown ? QStringLiteral(" %1").arg(tucked) : QString();
    if (title == std::exchange(m_badgeTitle, title))
        return;
    m_statusItem->setTitle(title);
    if (shown)
        m_statusItem->setFont(Typography::monospaced(11, QFont::Medium));
}

std::optional<QRectF> ShelfPanelController::triggerFrame() const
{
    return statusItemFrame(*m_statusItem, m_screens);
}

// Three stacked trays, the lowest one short beside a dot, drawn with y up as the window system's icons
// are, at twice the size so that it stays sharp on a high-density display. Only its shape counts: the
// menu bar tints it.
QImage ShelfPanelController::makeMenuBarIcon()
{
    constexpr int points = 18;
    constexpr int scale = 2;
    QImage icon(points * scale, points * scale, QImage::Format_ARGB32_Premultiplied);
    icon.setDevicePixelRatio(scale);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, points);
    painter.scale(1, -1);
    painter.setPen(QPen(Qt::black, 1.4));
    for (const QRectF& tray : { QRectF(2, 12.2, 14, 3.1), QRectF(2, 7.4, 14, 3.1), QRectF(2, 2.6, 9.5, 3) })
        painter.drawRoundedRect(tray, 1, 1);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(13.4, 2.9, 2.5, 2.5));
    return icon;
}

} // namespace tuckbay::ui

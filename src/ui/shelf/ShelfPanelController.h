#pragma once

#include "app/HotkeyBindings.h"
#include "app/TriggerFrameProvider.h"
#include "core/async/RepeatingTimer.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/Screens.h"
#include "core/platform/StatusBar.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QMenu;

namespace tuckbay {
class AppCoordinator;
class Clock;
} // namespace tuckbay

namespace tuckbay::ui {

class ShelfPanel;
class ShelfRootView;

// Tuckbay's own status item and the floating shelf under it: the drawn icon and the count badge, a left
// click that opens or closes the shelf, a right or Control-click that opens the context menu, and the
// panel, made on first use, placed under the item and closed again by Escape or a click elsewhere. It is
// the only code that shows or hides the panel; the coordinator and the hotkey ask through the
// coordinator's signals.
class ShelfPanelController final : public QObject, public TriggerFrameProvider {
    Q_OBJECT

public:
    static constexpr auto autosaveName = "com.kestrel.tuckbay.trigger";

    // The ports are the application's; all of them, and the coordinator, outlive the controller.
    ShelfPanelController(AppCoordinator& coordinator, StatusBar& statusBar, Screens& screens,
        HIDEvents& hidEvents, Clock& clock, QObject* parent = nullptr);
    ~ShelfPanelController() override;

    void openShelf();
    void closeShelf();
    void toggleShelf();
    void updateStatusBadge();

    // Global display coordinates, top-left origin, y down: where discovery sees the item.
    std::optional<QRectF> triggerFrame() const override;

    // Nothing until the application has been idle once.
    ShelfPanel* panel() const;
    ShelfRootView* rootView() const;
    // The context menu while it is up.
    QMenu* contextMenu() const;

    // Where the panel goes, in the window system's screen coordinates (bottom-left origin, y up).
    static double panelHeight(const std::optional<Screen>& screen);
    static QPointF panelOriginUnderTrigger(const QRectF& trigger, const QRectF& visibleFrame, QSizeF size);
    static QPointF fallbackPanelOrigin(const QRectF& visibleFrame, QSizeF size);

signals:
    // Quit was chosen and the coordinator has stopped: the application should end now.
    void quitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupStatusItem(StatusBar& statusBar, Clock& clock);
    void wireCoordinatorCallbacks();
    void handleStatusBarButtonClick(const StatusItemClick& click);
    void showContextMenu();
    void ensurePanel();
    void positionPanelUnderTrigger();
    void installDismissMonitors();
    void removeDismissMonitors();
    void closeIfClickedElsewhere();
    void performPanelClose();
    void openSettings();
    // The editor is a window of its own: the shelf closes, as it does for Settings.
    void openRuleEditor(const QString& rawID);
    void openHotkeyEditor(const HotkeyBindings::Owner& owner);
    // A shelf's own shortcut: the shelf opens showing that shelf alone, until it closes.
    void openFilteredShelf(const QString& shelfID);
    // The button's rectangle as the window system gives it (bottom-left origin) and as Qt places
    // windows (top-left origin), the same space the simulated desktop shares with the real screen.
    std::optional<QRect> triggerWindowFrame() const;
    QPoint toWindowCoordinates(const QPointF& bottomLeftOrigin, double height) const;
    static QImage makeMenuBarIcon();

    AppCoordinator& m_coordinator;
    Screens& m_screens;
    HIDEvents& m_hidEvents;
    std::unique_ptr<StatusItem> m_statusItem;
    QPointer<ShelfPanel> m_panel;
    std::optional<MouseMonitorToken> m_globalClickMonitor;
    bool m_localKeyMonitor = false;
    QMetaObject::Connection m_deactivationMonitor;
    std::unique_ptr<RepeatingTimer> m_badgeTimer;
    QString m_badgeTitle; // as last set on the button
    QPointer<QMenu> m_contextMenu;
};

} // namespace tuckbay::ui

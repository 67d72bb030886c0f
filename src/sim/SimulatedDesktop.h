#pragma once

#include "core/platform/Accessibility.h"
#include "core/platform/ScreenCapture.h"
#include "core/platform/StatusBar.h"
#include "sim/EventLog.h"
#include "sim/MenuBarModel.h"
#include "sim/MenuBarPicture.h"
#include "sim/Scenario.h"
#include "sim/SimAXElement.h"

#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tuckbay {
class Clock;
}

namespace tuckbay::sim {

// One assertion of the private menu bar framework: while active, the menu bar keeps to its lists.
struct AllowlistAssertion {
    QStringList bundles;
    bool allowsSystemItems = false;
    bool active = false;
};

// The world behind every simulated port: the applications, the menu bar with its status items, the
// allowlist in force and the mouse. The accessibility reads may come from any thread while the main
// thread changes the world, so every access to the mutable state holds one lock, and nothing is called
// out of this object (signals, handlers, blocking pauses) while it is held.
//
// The window server takes the scenario's settle time to show an allowlist or a status item length
// change: until then everything that looks at the menu bar (the layout, the accessibility tree, clicks,
// the picture) sees it as it was. Changes are asked for on the main thread and take effect in the order
// they were asked for.
class SimulatedDesktop final : public QObject {
    Q_OBJECT

public:
    SimulatedDesktop(const Scenario& scenario, Clock& clock, EventLog& events, QObject* parent = nullptr);

    const Scenario& scenario() const { return m_scenario; }
    EventLog& events() { return m_events; }
    // This program's own process identifier; no scenario application has it.
    qint32 ownPid() const { return m_ownPid; }
    // The desktop's own application, whose menus lie left of the status items: the one above Tuckbay's.
    // It owns the menu bar throughout, has no status items and is listed nowhere else. It is frontmost
    // unless another application was brought to the front; the scenario's applications have no menus of
    // their own, so the menu bar stays with it even then.
    qint32 frontApplicationPid() const { return m_ownPid + 1; }
    static QString frontApplicationName() { return QStringLiteral("Desktop"); }

    // The applications, whether running or not.
    std::optional<AppSpec> application(qint32 pid) const;
    std::vector<AppSpec> runningApplications() const;
    bool isRunning(qint32 pid) const;
    void launch(qint32 pid);
    // Quitting the frontmost application brings the desktop's own to the front.
    void quit(qint32 pid);

    // The application in front: the desktop's own, or a running one that was activated.
    FrontmostApplication frontmostApplication() const;
    // Brings a running application, or the desktop's own, to the front. False for any other pid.
    bool activate(qint32 pid);

    // Nothing for a Mac without a battery.
    std::optional<BatteryState> battery() const;
    void setBattery(const std::optional<BatteryState>& battery);
    // The scenario's interfaces that are up, in its order.
    QList<NetworkInterface> networkInterfacesUp() const;
    // Does nothing for an interface the scenario does not list.
    void setNetworkInterfaceUp(const QString& name, bool up);
    std::optional<QString> focusMode() const;
    // Does nothing for a mode the scenario does not list.
    void setFocusMode(const std::optional<QString>& mode);

    // Accessibility; trust is the caller's business.
    AXAttributeResult copyAttributeValue(const SimAXElement& element, const QString& attribute);
    AXError performAction(const SimAXElement& element, const QString& action);

    // The mouse. Answers whether the event went to another application than Tuckbay.
    bool handleMouseEvent(const MouseEvent& event);
    // The pointer moved there with no button held; the same answer, for the event of the move or of a
    // scroll there.
    bool movePointer(QPointF location);
    void warpCursor(QPointF location);
    QPointF cursor() const;

    // Whether another application's status item has its menu open: from its opening until a person closes
    // it (closeMenu(): an entry chosen, Escape), a mouse-down anywhere, or its application quits.
    bool isMenuOpen() const;
    void closeMenu();

    // The points of a person's Command-drag of that item, by its name, that puts it just before the other,
    // or at the right end without one: none when either is not shown, or when they are one item.
    std::optional<std::pair<QPointF, QPointF>> commandDragPoints(
        const QString& id, const std::optional<QString>& before) const;

    // Tuckbay's own status items.
    quint64 addOwnItem(double length);
    void removeOwnItem(quint64 key);
    void updateOwnItem(quint64 key, const std::function<void(StatusItemEntry&)>& change);
    // After the settle time.
    void setOwnItemLength(quint64 key, double length);
    void setOwnItemAutosaveName(quint64 key, const QString& name);
    void setOwnItemAction(quint64 key, std::function<void(const StatusItemClick&)> action);
    // Global top-left coordinates; nothing while the item is not in the menu bar.
    std::optional<QRectF> ownItemFrame(quint64 key) const;

    // The private framework's assertions; the menu bar keeps to them after the settle time.
    void activateAssertion(const std::shared_ptr<AllowlistAssertion>& assertion);
    void invalidateAssertion(const std::shared_ptr<AllowlistAssertion>& assertion);

    // Every status item left to right, as the runner prints it.
    QJsonArray menuBarJson() const;
    MenuBarPicture picture() const;
    // The present status items as the window server lists them, left to right: each a window of its
    // application's process, Tuckbay's own of this one. Only the shown items' windows are on screen.
    QList<CaptureWindow> statusItemWindows(bool onScreenOnly) const;

signals:
    void menuBarChanged();
    void applicationLaunched(qint32 pid);
    void applicationTerminated(qint32 pid);
    // Another application's item opened its menu, in place of any other that was open.
    void menuOpened(const QString& id, const QString& via);
    void menuClosed();
    void frontmostApplicationChanged();
    void batteryChanged();
    void networkInterfacesChanged();
    void focusModeChanged();

private:
    struct AppItemRef {
        size_t app;
        int item;
    };
    struct Press {
        std::optional<quint64> item;
        MouseButton button;
        bool command;
    };
    struct Drag {
        quint64 item;
        bool moved = false; // the pointer moved with the button held
    };

    struct Layout {
        std::vector<ItemPlacement> placements;
        std::unordered_map<quint64, size_t> indexByKey;
    };

    std::optional<size_t> appIndex(qint32 pid) const;
    // A new key for the application's item, known from now on as the application's.
    StatusItemEntry appItemEntry(size_t app, int item); // lock held
    // Runs `change` once the window server has settled, or at once when it takes no time.
    void afterSettle(std::function<void()> change);
    // The allowlist as the window server shows it from now on, and the event that records it.
    void enforce(const std::optional<AllowlistAssertion>& allowlist, const std::optional<QJsonObject>& event);
    // False for a running application whose accessibility does not answer.
    bool answers(qint32 pid) const;
    const AppSpec* runningApp(qint32 pid) const; // lock held
    // What the active assertions ask for, whether the window server shows it yet or not.
    std::optional<AllowlistAssertion> requestedAllowlist() const; // lock held
    // Whether the allowlist in force lets the item into the menu bar.
    bool isAllowed(const StatusItemEntry& entry, const QSet<QString>& bundles, bool allowsSystemItems) const;
    MenuBarModel::PresenceRule presenceRule() const; // lock held
    // Laid out at the first read after a change; reads come by the thousand during a discovery.
    const Layout& layout() const; // lock held
    // The menu bar for a change to it, which the next read lays out again.
    MenuBarModel& changingMenuBar(); // lock held
    const ItemPlacement* placementOf(quint64 key) const; // lock held
    AXAttributeResult readAttribute(const SimAXElement& element, const QString& attribute) const; // lock held
    AXAttributeResult readFrontApplicationAttribute(
        const SimAXElement& element, const QString& attribute) const;
    AXError perform(const SimAXElement& element, const QString& action); // lock held
    void recordMenuOpened(const StatusItemEntry& item, const QString& via, MouseButton button);
    // Answers whether a menu was open.
    bool takeOpenMenu(); // lock held
    // Sets `state` to `value` under the lock and answers whether it changed.
    template <typename T> bool change(T& state, const T& value);

    const Scenario m_scenario;
    Clock& m_clock;
    EventLog& m_events;
    const qint32 m_ownPid;
    std::unordered_map<qint32, size_t> m_appIndexByPid; // the scenario's, set once

    mutable std::mutex m_mutex;
    std::vector<bool> m_running; // by application index
    MenuBarModel m_menuBar;
    std::map<quint64, AppItemRef> m_appItems;
    std::vector<std::map<int, quint64>> m_itemKeysOfApp; // by application index: keys by item index
    // Whenever the items, their looks, the running applications or the allowlist change, this is reset.
    mutable std::optional<Layout> m_layout;
    quint64 m_nextKey = 1;
    int m_ownItemsMade = 0;
    std::map<quint64, std::function<void(const StatusItemClick&)>> m_ownActions;
    std::vector<std::weak_ptr<AllowlistAssertion>> m_assertions; // in activation order
    std::optional<AllowlistAssertion> m_allowlist; // the one the menu bar shows
    QPointF m_cursor;
    std::optional<qint32> m_openMenuOf; // the application whose item's menu is open
    qint32 m_frontmostPid;
    std::optional<BatteryState> m_battery;
    std::vector<bool> m_interfaceUp; // by the scenario's interface index
    std::optional<QString> m_focusMode;
    std::optional<Press> m_press;
    std::optional<Drag> m_drag;
};

} // namespace tuckbay::sim

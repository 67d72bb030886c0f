/*
 * Builds the window of controls through which a person changes the simulated desktop, and keeps
 * those controls in step with it. A click or toggle calls the desktop, the permissions, the hot
 * keys or the mouse events of the platform. The desktop's signals come back to the show and list
 * methods, which read its current state anew instead of taking it from the control. Where a
 * control both writes and shows a state, its signals are blocked during the refresh, so that
 * showing a state does not write it back. The permissions have no signal connected here and are
 * read when the window is shown.
 */
#include "sim/SimulatedMacWindow.h"

#include "core/platform/MacKeyCodes.h"
#include "sim/SimulatedPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonArray>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

namespace tuckbay::sim {

// The platform is held by reference and used by the handlers at each click, so it has to outlive
// this window.
SimulatedMacWindow::SimulatedMacWindow(SimulatedPlatform& platform, QWidget* parent)
    : QWidget(parent)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("simulatedMac"));
    setWindowTitle(tr("Simulated Mac"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(makeApplications());
    column->addWidget(makePermissions());
    column->addWidget(makeMenuBar());
    column->addWidget(makeSystem());
    column->addWidget(makeHotkey());
    auto* hint
        = new QLabel(tr("Command-drag an item in the menu bar with Control held to move it there."), this);
    hint->setWordWrap(true);
    column->addWidget(hint);
    // Takes up the spare height, so that the groups keep together at the top.
    column->addStretch(1);

    // Connected after the sections are built: the methods called here use control pointers, such
    // as m_batteryLevel, that stay null until then.
    SimulatedDesktop& desktop = m_platform.desktop();
    connect(&desktop, &SimulatedDesktop::applicationLaunched, this, &SimulatedMacWindow::showRunning);
    connect(&desktop, &SimulatedDesktop::applicationTerminated, this, &SimulatedMacWindow::showRunning);
    connect(&desktop, &SimulatedDesktop::menuBarChanged, this, &SimulatedMacWindow::listMenuBarItems);
    connect(&desktop, &SimulatedDesktop::batteryChanged, this, &SimulatedMacWindow::showBattery);
    connect(&desktop, &SimulatedDesktop::networkInterfacesChanged, this,
        &SimulatedMacWindow::showNetworkInterfaces);
    connect(&desktop, &SimulatedDesktop::focusModeChanged, this, &SimulatedMacWindow::showFocusMode);
    // The list of choices depends on which applications run as well as on which is in front, so
    // three signals rebuild it.
    connect(&desktop, &SimulatedDesktop::frontmostApplicationChanged, this,
        &SimulatedMacWindow::listFrontmostChoices);
    connect(
        &desktop, &SimulatedDesktop::applicationLaunched, this, &SimulatedMacWindow::listFrontmostChoices);
    connect(
        &desktop, &SimulatedDesktop::applicationTerminated, this, &SimulatedMacWindow::listFrontmostChoices);
}

// The combination is recorded from the keyboard (Qt's Control as Command, Alt as Option, Meta as Control)
// and pressed with the button, so that pressing it here does not reach the desktop's own shortcuts.
QWidget* SimulatedMacWindow::makeHotkey()
{
    auto* box = new QGroupBox(tr("Hot key"), this);
    auto* line = new QHBoxLayout(box);
    // toQt() gives an optional that is dereferenced unchecked, so the default combination must
    // have a Qt equivalent.
    auto* keys = new QKeySequenceEdit(*MacKeyCodes::toQt(KeyCombination::shelfToggleDefault()), box);
    keys->setObjectName(QStringLiteral("hotkeyKeys"));
    auto* press = new QPushButton(tr("Press"), box);
    press->setObjectName(QStringLiteral("pressHotkey"));
    connect(press, &QPushButton::clicked, this, [this, keys] {
        const QKeySequence sequence = keys->keySequence();
        if (sequence.isEmpty())
            return;
        // A key sequence may hold several combinations one after the other; the first is pressed
        // and the rest are ignored. One without a Mac equivalent presses nothing.
        if (const std::optional<KeyCombination> combination = MacKeyCodes::fromQt(sequence[0]))
            m_platform.hotKeys().press(*combination);
    });
    line->addWidget(keys, 1);
    line->addWidget(press);
    return box;
}

// The list scrolls, so that the window stays on the screen however many applications the desktop has.
QWidget* SimulatedMacWindow::makeApplications()
{
    auto* box = new QGroupBox(tr("Applications"), this);
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(QStringLiteral("applications"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(box))->addWidget(scroll);
    auto* list = new QWidget(scroll);
    auto* grid = new QGridLayout(list);
    int row = 0;
    for (const AppSpec& app : m_platform.desktop().scenario().apps) {
        // The label falls back from the name to the bundle identifier and then to the pid, so that
        // each row has some text.
        const QString name = app.name.value_or(app.bundleIdentifier.value_or(QString::number(app.pid)));
        grid->addWidget(new QLabel(name, list), row, 0);
        auto* button = new QPushButton(list);
        button->setObjectName(QStringLiteral("launch:%1").arg(app.pid));
        // Whether to quit or launch is asked at the click, not taken from the button's text. The
        // pid is captured by value because the handler outlives the loop.
        connect(button, &QPushButton::clicked, this, [this, pid = app.pid] {
            SimulatedDesktop& desktop = m_platform.desktop();
            if (desktop.isRunning(pid))
                desktop.quit(pid);
            else
                desktop.launch(pid);
        });
        grid->addWidget(button, row++, 1);
        // Must come before showRunning(), which finds the button in this map to give it its first
        // text.
        m_launchButtons.emplace(app.pid, button);
        showRunning(app.pid);
    }
    // Handed over once its layout is in place: a scroll area does not show a widget whose layout
    // is added later.
    scroll->setWidget(list);
    return box;
}

void SimulatedMacWindow::showRunning(qint32 pid)
{
    // A pid without a button is passed over.
    const auto button = m_launchButtons.find(pid);
    if (button != m_launchButtons.end())
        button->second->setText(m_platform.desktop().isRunning(pid) ? tr("Quit") : tr("Launch"));
}

QWidget* SimulatedMacWindow::makePermissions()
{
    // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
    auto* box = new QGroupBox(tr("Privacy && Security"), this);
    auto* column = new QVBoxLayout(box);
    // Makes a box that passes each toggle on as a grant or a revocation. It starts unticked
    // whatever the permission is; showEvent() sets the real state.
    const auto checkBox = [&](const QString& title, const QString& name, PermissionKind permission) {
        auto* check = new QCheckBox(title, box);
        check->setObjectName(name);
        connect(check, &QCheckBox::toggled, this,
            [this, permission](bool granted) { m_platform.permissions().setGranted(permission, granted); });
        column->addWidget(check);
        return check;
    };
    m_accessibility
        = checkBox(tr("Accessibility"), QStringLiteral("accessibility"), PermissionKind::accessibility);
    m_screenRecording = checkBox(
        tr("Screen Recording"), QStringLiteral("screenRecording"), PermissionKind::screenRecording);
    return box;
}

// A person's Command-drag of one status item to just before another, or to the right end: the hand goes
// where the item is now and lets go where it lands so.
QWidget* SimulatedMacWindow::makeMenuBar()
{
    auto* box = new QGroupBox(tr("Menu Bar"), this);
    auto* grid = new QGridLayout(box);
    m_dragItem = new QComboBox(box);
    m_dragItem->setObjectName(QStringLiteral("dragItem"));
    m_dropBefore = new QComboBox(box);
    m_dropBefore->setObjectName(QStringLiteral("dropBefore"));
    auto* drag = new QPushButton(tr("Command-Drag"), box);
    drag->setObjectName(QStringLiteral("commandDragItem"));
    connect(drag, &QPushButton::clicked, this, [this] {
        // Null data belongs to the "Right end" entry and becomes an empty optional, which
        // commandDragPoints() takes as no item to drop before.
        const QVariant before = m_dropBefore->currentData();
        const auto points = m_platform.desktop().commandDragPoints(m_dragItem->currentData().toString(),
            before.isNull() ? std::nullopt : std::optional(before.toString()));
        // There are no points when an item has left the menu bar or when both lists name the same
        // item; the click then does nothing.
        if (points)
            m_platform.hidEvents().postCommandDrag(points->first, points->second);
    });
    grid->addWidget(new QLabel(tr("Item"), box), 0, 0);
    grid->addWidget(m_dragItem, 0, 1);
    grid->addWidget(new QLabel(tr("Before"), box), 1, 0);
    grid->addWidget(m_dropBefore, 1, 1);
    grid->addWidget(drag, 2, 1);
    listMenuBarItems();
    return box;
}

void SimulatedMacWindow::listMenuBarItems()
{
    // Both choices are read before clear() discards them. They are kept as data, not as an index,
    // because the items may have changed places.
    const QString dragged = m_dragItem->currentData().toString();
    const QVariant before = m_dropBefore->currentData();
    m_dragItem->clear();
    m_dropBefore->clear();
    for (const QJsonValue& item : m_platform.desktop().menuBarJson()) {
        if (!item[QStringLiteral("shown")].toBool())
            continue;
        const QString id = item[QStringLiteral("id")].toString();
        m_dragItem->addItem(id, id);
        m_dropBefore->addItem(id, id);
    }
    // Its null data tells the right end apart from an item's name.
    m_dropBefore->addItem(tr("Right end"), QVariant());
    // What was chosen stays chosen while it is still there.
    m_dragItem->setCurrentIndex(std::max(0, m_dragItem->findData(dragged)));
    // findData() answers -1 for an entry that is gone, and max(0, -1) selects the first one
    // instead of leaving the list without a choice.
    m_dropBefore->setCurrentIndex(std::max(0, m_dropBefore->findData(before)));
}

// What rules watch: the battery (for a Mac that has one), the network interfaces, Focus and the application
// in front.
QWidget* SimulatedMacWindow::makeSystem()
{
    SimulatedDesktop& desktop = m_platform.desktop();
    auto* box = new QGroupBox(tr("System"), this);
    auto* grid = new QGridLayout(box);
    m_batteryLevel = new QSlider(Qt::Horizontal, box);
    m_batteryLevel->setObjectName(QStringLiteral("batteryLevel"));
    m_batteryLevel->setRange(0, 100);
    m_onBattery = new QCheckBox(tr("On Battery Power"), box);
    m_onBattery->setObjectName(QStringLiteral("onBattery"));
    // Either control sends the whole battery state, its own new value together with what the other
    // one shows.
    const auto setBattery = [this] {
        m_platform.desktop().setBattery(BatteryState { m_batteryLevel->value(), m_onBattery->isChecked() });
    };
    connect(m_batteryLevel, &QSlider::valueChanged, this, setBattery);
    connect(m_onBattery, &QCheckBox::toggled, this, setBattery);
    grid->addWidget(new QLabel(tr("Battery"), box), 0, 0);
    grid->addWidget(m_batteryLevel, 0, 1);
    grid->addWidget(m_onBattery, 1, 1);
    // The battery takes rows 0 and 1. With two interfaces, these take rows 2 and 3, Focus row 4
    // and the frontmost application row 5; without interfaces Focus moves up to row 2.
    int row = 2;
    // Each ticked while up.
    if (!desktop.scenario().networkInterfaces.empty())
        grid->addWidget(new QLabel(tr("Network"), box), row, 0);
    for (const NetworkInterfaceSpec& interface : desktop.scenario().networkInterfaces) {
        const QString title = interface.displayName
            ? tr("%1 (%2)").arg(*interface.displayName, interface.name)
            : interface.name;
        auto* check = new QCheckBox(title, box);
        check->setObjectName(QStringLiteral("interface:") + interface.name);
        connect(check, &QCheckBox::toggled, this,
            [this, name = interface.name](bool up) { m_platform.desktop().setNetworkInterfaceUp(name, up); });
        grid->addWidget(check, row++, 1);
        m_interfaces.emplace(interface.name, check);
    }
    m_focusMode = new QComboBox(box);
    m_focusMode->setObjectName(QStringLiteral("focusMode"));
    // Stays at index 0, which showFocusMode() selects when no mode is on.
    m_focusMode->addItem(tr("Off"), QVariant());
    for (const QString& mode : desktop.scenario().focus.modes)
        m_focusMode->addItem(mode, mode);
    // Connected after the entries are added: the first one moves the current index from -1 to 0,
    // which would otherwise turn Focus off in the desktop while the window is being built.
    connect(m_focusMode, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant mode = m_focusMode->currentData();
        m_platform.desktop().setFocusMode(mode.isNull() ? std::nullopt : std::optional(mode.toString()));
    });
    grid->addWidget(new QLabel(tr("Focus"), box), row, 0);
    grid->addWidget(m_focusMode, row++, 1);
    m_frontmost = new QComboBox(box);
    m_frontmost->setObjectName(QStringLiteral("frontmostApp"));
    connect(m_frontmost, &QComboBox::currentIndexChanged, this,
        [this] { m_platform.desktop().activate(m_frontmost->currentData().toInt()); });
    grid->addWidget(new QLabel(tr("In Front"), box), row, 0);
    grid->addWidget(m_frontmost, row, 1);
    // The first fill from the desktop. The handlers are connected by now, so it relies on the
    // signal blockers in these methods.
    showBattery();
    showNetworkInterfaces();
    showFocusMode();
    listFrontmostChoices();
    return box;
}

void SimulatedMacWindow::showBattery()
{
    const std::optional<BatteryState> battery = m_platform.desktop().battery();
    // Without the blockers, a change from 80 percent on mains to 50 percent on battery would pass
    // through setBattery() after the first setter, with the new 50 and the old unticked box, and
    // overwrite the desktop's state.
    const QSignalBlocker quietLevel(m_batteryLevel);
    const QSignalBlocker quietSource(m_onBattery);
    // Without a battery both controls are disabled and show 0 and unticked, so that a person
    // cannot give the Mac one here.
    m_batteryLevel->setEnabled(battery.has_value());
    m_onBattery->setEnabled(battery.has_value());
    m_batteryLevel->setValue(battery ? battery->percent : 0);
    m_onBattery->setChecked(battery && battery->onBattery);
}

void SimulatedMacWindow::showNetworkInterfaces()
{
    QSet<QString> up;
    for (const NetworkInterface& interface : m_platform.desktop().networkInterfacesUp())
        up.insert(interface.name);
    // Goes through every box, not just those that are up, so that an interface that went down
    // loses its tick.
    for (const auto& [name, check] : m_interfaces) {
        const QSignalBlocker quiet(check);
        check->setChecked(up.contains(name));
    }
}

void SimulatedMacWindow::showFocusMode()
{
    const std::optional<QString> mode = m_platform.desktop().focusMode();
    const QSignalBlocker quiet(m_focusMode);
    // A mode that is not in the list gives -1 and is shown as "Off".
    m_focusMode->setCurrentIndex(mode ? std::max(0, m_focusMode->findData(*mode)) : 0);
}

void SimulatedMacWindow::listFrontmostChoices()
{
    SimulatedDesktop& desktop = m_platform.desktop();
    // Clearing and refilling move the current index. Unblocked, adding the first entry would
    // activate the desktop's own application and so take the real one from the front before it is
    // read below.
    const QSignalBlocker quiet(m_frontmost);
    m_frontmost->clear();
    m_frontmost->addItem(SimulatedDesktop::frontApplicationName(), desktop.frontApplicationPid());
    for (const AppSpec& app : desktop.runningApplications())
        m_frontmost->addItem(
            app.name.value_or(app.bundleIdentifier.value_or(QString::number(app.pid))), app.pid);
    // The desktop's own application is entry 0, and also the choice when the frontmost pid is not
    // found.
    m_frontmost->setCurrentIndex(
        std::max(0, m_frontmost->findData(desktop.frontmostApplication().processIdentifier)));
}

void SimulatedMacWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SimPermissions& permissions = m_platform.permissions();
    // Blocked so that reading the permissions does not count as a person granting or revoking them
    // through setGranted().
    const QSignalBlocker quietAccessibility(m_accessibility);
    const QSignalBlocker quietScreenRecording(m_screenRecording);
    m_accessibility->setChecked(permissions.isProcessTrusted());
    m_screenRecording->setChecked(permissions.preflightScreenCaptureAccess());
}

} // namespace tuckbay::sim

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

namespace tuckbay::sim {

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
    column->addWidget(makeHotkey());
    auto* hint
        = new QLabel(tr("Command-drag an item in the menu bar with Control held to move it there."), this);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);

    SimulatedDesktop& desktop = m_platform.desktop();
    connect(&desktop, &SimulatedDesktop::applicationLaunched, this, &SimulatedMacWindow::showRunning);
    connect(&desktop, &SimulatedDesktop::applicationTerminated, this, &SimulatedMacWindow::showRunning);
    connect(&desktop, &SimulatedDesktop::menuBarChanged, this, &SimulatedMacWindow::listMenuBarItems);
}

// The combination is recorded from the keyboard (Qt's Control as Command, Alt as Option, Meta as Control)
// and pressed with the button, so that pressing it here does not reach the desktop's own shortcuts.
QWidget* SimulatedMacWindow::makeHotkey()
{
    auto* box = new QGroupBox(tr("Hot key"), this);
    auto* line = new QHBoxLayout(box);
    auto* keys = new QKeySequenceEdit(*MacKeyCodes::toQt(KeyCombination::shelfToggleDefault()), box);
    keys->setObjectName(QStringLiteral("hotkeyKeys"));
    auto* press = new QPushButton(tr("Press"), box);
    press->setObjectName(QStringLiteral("pressHotkey"));
    connect(press, &QPushButton::clicked, this, [this, keys] {
        const QKeySequence sequence = keys->keySequence();
        if (sequence.isEmpty())
            return;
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
        const QString name = app.name.value_or(app.bundleIdentifier.value_or(QString::number(app.pid)));
        grid->addWidget(new QLabel(name, list), row, 0);
        auto* button = new QPushButton(list);
        button->setObjectName(QStringLiteral("launch:%1").arg(app.pid));
        connect(button, &QPushButton::clicked, this, [this, pid = app.pid] {
            SimulatedDesktop& desktop = m_platform.desktop();
            if (desktop.isRunning(pid))
                desktop.quit(pid);
            else
                desktop.launch(pid);
        });
        grid->addWidget(button, row++, 1);
        m_launchButtons.emplace(app.pid, button);
        showRunning(app.pid);
    }
    scroll->setWidget(list);
    return box;
}

void SimulatedMacWindow::showRunning(qint32 pid)
{
    const auto button = m_launchButtons.find(pid);
    if (button != m_launchButtons.end())
        button->second->setText(m_platform.desktop().isRunning(pid) ? tr("Quit") : tr("Launch"));
}

QWidget* SimulatedMacWindow::makePermissions()
{
    auto* box = new QGroupBox(tr("Privacy && Security"), this);
    auto* column = new QVBoxLayout(box);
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
        const QVariant before = m_dropBefore->currentData();
        const auto points = m_platform.desktop().commandDragPoints(m_dragItem->currentData().toString(),
            before.isNull() ? std::nullopt : std::optional(before.toString()));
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
    m_dropBefore->addItem(tr("Right end"), QVariant());
    // What was chosen stays chosen while it is still there.
    m_dragItem->setCurrentIndex(std::max(0, m_dragItem->findData(dragged)));
    m_dropBefore->setCurrentIndex(std::max(0, m_dropBefore->findData(before)));
}

void SimulatedMacWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    SimPermissions& permissions = m_platform.permissions();
    const QSignalBlocker quietAccessibility(m_accessibility);
    const QSignalBlocker quietScreenRecording(m_screenRecording);
    m_accessibility->setChecked(permissions.isProcessTrusted());
    m_screenRecording->setChecked(permissions.preflightScreenCaptureAccess());
}

} // namespace tuckbay::sim

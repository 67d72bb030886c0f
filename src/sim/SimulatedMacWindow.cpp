#include "sim/SimulatedMacWindow.h"

#include "sim/SimulatedPlatform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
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
    auto* hotkey = new QPushButton(tr("Press ⌥⌘M"), this);
    hotkey->setObjectName(QStringLiteral("pressHotkey"));
    connect(hotkey, &QPushButton::clicked, this, [this] { m_platform.hotKeys().pressOptionCommandM(); });
    column->addWidget(hotkey);
    auto* hint
        = new QLabel(tr("Command-drag an item in the menu bar with Control held to move it there."), this);
    hint->setWordWrap(true);
    column->addWidget(hint);
    column->addStretch(1);

    SimulatedDesktop& desktop = m_platform.desktop();
    connect(&desktop, &SimulatedDesktop::applicationLaunched, this, &SimulatedMacWindow::showRunning);
    connect(&desktop, &SimulatedDesktop::applicationTerminated, this, &SimulatedMacWindow::showRunning);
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

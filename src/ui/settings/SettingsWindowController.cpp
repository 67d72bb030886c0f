/*
 * Shows one fixed-size settings window on demand, building it on the first request and reusing it
 * on later ones. The chosen page lives in m_nav, which the window's content is given at
 * construction.
 */
#include "ui/settings/SettingsWindowController.h"

#include "ui/common/WindowCloseKeys.h"
#include "ui/settings/SettingsContainerView.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace tuckbay::ui {

namespace {

    constexpr QSize contentSize(580, 500);

} // namespace

SettingsWindowController::SettingsWindowController(AppCoordinator& coordinator, QObject* parent)
    : QObject(parent)
    , m_coordinator(coordinator)
{
}

// m_window is declared after m_nav and so destroyed first: the view goes before the navigation
// state it was handed.
SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(std::optional<SettingsTab> tab)
{
    // Set before the window is made, so that a first show() already constructs the container on
    // the requested page.
    if (tab)
        m_nav.setSelectedTab(*tab);
    if (!m_window) {
        // Titled, closable and minimisable, of a fixed size.
        m_window = std::make_unique<QWidget>(nullptr,
            Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                | Qt::WindowMinimizeButtonHint);
        m_window->setObjectName(QStringLiteral("settingsWindow"));
        m_window->setWindowTitle(tr("Tuckbay Settings"));
        closeOnWindowCloseKeys(*m_window);
        auto* frame = new QVBoxLayout(m_window.get());
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(new SettingsContainerView(m_coordinator, m_nav, m_window.get()));
        m_window->setFixedSize(contentSize);
        // Centres only at creation; later calls leave the position alone. A free area of 1440 by
        // 900 at the origin puts the corner at 430, 200.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            m_window->setGeometry(QStyle::alignedRect(
                Qt::LeftToRight, Qt::AlignCenter, contentSize, screen->availableGeometry()));
        }
    }
    // Clears just the minimised bit, because show() alone would leave a minimised window
    // minimised.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace tuckbay::ui

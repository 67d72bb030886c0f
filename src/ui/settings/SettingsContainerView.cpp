/*
 * Hosts the settings form and copies the selected page between it and the navigation state in both
 * directions.
 */
#include "ui/settings/SettingsContainerView.h"

#include "ui/settings/SettingsNavigationState.h"
#include "ui/settings/SettingsView.h"

#include <QBoxLayout>

namespace tuckbay::ui {

SettingsContainerView::SettingsContainerView(
    AppCoordinator& coordinator, SettingsNavigationState& nav, QWidget* parent)
    : QWidget(parent)
    , m_settingsView(new SettingsView(coordinator, this))
{
    setObjectName(QStringLiteral("settingsContainer"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_settingsView);

    // Set before either connection exists, so restoring the page sends nothing back to nav.
    m_settingsView->setSelectedTab(nav.selectedTab());
    // With the view as context the connection ends when the view is destroyed, though nav lives
    // on.
    connect(&nav, &SettingsNavigationState::selectedTabChanged, m_settingsView,
        [this, &nav] { m_settingsView->setSelectedTab(nav.selectedTab()); });
    connect(m_settingsView, &SettingsView::selectedTabChanged, &nav,
        [this, &nav] { nav.setSelectedTab(m_settingsView->selectedTab()); });
}

} // namespace tuckbay::ui

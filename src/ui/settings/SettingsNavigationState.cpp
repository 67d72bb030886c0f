/*
 * Stores the selected page through assignIfChanged(), together with the signal that announces it.
 */
#include "ui/settings/SettingsNavigationState.h"

#include "core/common/AssignIfChanged.h"

namespace tuckbay::ui {

void SettingsNavigationState::setSelectedTab(SettingsTab tab)
{
    assignIfChanged(this, m_selectedTab, tab, &SettingsNavigationState::selectedTabChanged);
}

} // namespace tuckbay::ui

#pragma once

#include "ui/settings/SettingsTab.h"

#include <QObject>

namespace tuckbay::ui {

// Which page the settings window shows; it outlives the window's closing, so reopening returns there.
class SettingsNavigationState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    SettingsTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(SettingsTab tab);

signals:
    void selectedTabChanged();

private:
    SettingsTab m_selectedTab = SettingsTab::general;
};

} // namespace tuckbay::ui

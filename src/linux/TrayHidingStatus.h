#pragma once

#include "core/menubar/HidingStatus.h"

namespace tuckbay::xdg {

// The hiding of a Linux desktop's tray, in its words. Tuckbay hides an item by leaving it out of what
// the watcher tells the desktop's panel, which only the watcher can do: as a host beside another
// watcher, it cannot hide and works as a shelf launcher.
class TrayHidingStatus final : public HidingStatus {
    Q_OBJECT

public:
    using HidingStatus::HidingStatus;

    QString desktopName() const override;
    QList<MenuBarHidingStrategy> strategies() const override;
    QString strategyName(MenuBarHidingStrategy strategy) const override;
    QString strategySubtitle(MenuBarHidingStrategy strategy) const override;
    QString statusSummary() const override;
    bool requiresMoveToApplications() const override { return false; }
    // The watcher is Tuckbay's own: no service of the desktop has a word of its own.
    QString statusMessage() const override { return {}; }

    bool canHide() const { return m_isWatcher; }
    // What the tray's controller does now.
    void update(bool isWatcher, MenuBarHidingStrategy strategy, int hiddenCount);

private:
    bool m_isWatcher = false;
    MenuBarHidingStrategy m_strategy = MenuBarHidingStrategy::catalogOnly;
    int m_hiddenCount = 0;
};

} // namespace tuckbay::xdg

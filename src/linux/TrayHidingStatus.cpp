/*
 * Puts the state of the tray's hiding into words and tells listeners when those words change.
 * Three values decide the text: whether Tuckbay is the watcher, the strategy in force and how many
 * items are hidden. They change together in update(), while the other methods only read them or
 * the strategy they are given.
 */
#include "linux/TrayHidingStatus.h"

namespace tuckbay::xdg {

QString TrayHidingStatus::desktopName() const
{
    return tr("Linux");
}

// The Mac's native strategy stands for the desktop's own way of hiding, which is the watcher's; a
// barrier has no counterpart on a panel.
QList<MenuBarHidingStrategy> TrayHidingStatus::strategies() const
{
    // The choice follows the watcher flag of the last update(), so the list can grow or shrink
    // while Tuckbay runs.
    if (!m_isWatcher)
        return { MenuBarHidingStrategy::catalogOnly };
    return { MenuBarHidingStrategy::nativeMacOS27, MenuBarHidingStrategy::catalogOnly };
}

QString TrayHidingStatus::strategyName(MenuBarHidingStrategy strategy) const
{
    // Any strategy other than catalogOnly gets the panel wording, here and in the subtitle.
    if (strategy == MenuBarHidingStrategy::catalogOnly)
        return tr("Shelf Launcher Only (Don't Hide)");
    return tr("Hide from the Panel (Recommended)");
}

QString TrayHidingStatus::strategySubtitle(MenuBarHidingStrategy strategy) const
{
    if (strategy == MenuBarHidingStrategy::catalogOnly)
        return tr("Uses Tuckbay purely as an organized multi-shelf launcher without changing what the "
                  "desktop's panel shows.");
    return tr("Tuckbay keeps the desktop's list of status items and tells the panel only about the Always "
              "Visible items.");
}

QString TrayHidingStatus::statusSummary() const
{
    // Tested before the strategy: a chosen hiding strategy has no effect without the watcher, so
    // the summary must not claim a count.
    if (!m_isWatcher)
        return tr(
            "Another program keeps this desktop's status items, so Tuckbay cannot hide any: it works as "
            "a shelf launcher");
    if (m_strategy == MenuBarHidingStrategy::catalogOnly)
        return tr("Shelf launcher only (hiding disabled)");
    return tr("Hiding %n item(s) from the panel", nullptr, m_hiddenCount);
}

void TrayHidingStatus::update(bool isWatcher, MenuBarHidingStrategy strategy, int hiddenCount)
{
    // The old summary has to be taken before the fields change. Comparing texts keeps quiet about
    // changes nobody would see: a count going from 2 to 3 under catalogOnly emits nothing.
    const QString before = statusSummary();
    m_isWatcher = isWatcher;
    m_strategy = strategy;
    m_hiddenCount = hiddenCount;
    if (statusSummary() != before)
        emit statusSummaryChanged();
}

} // namespace tuckbay::xdg

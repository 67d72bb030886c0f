#pragma once

#include "ui/settings/SettingsTab.h"

#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

class QMenu;

namespace tuckbay {

class AppCoordinator;
class AppDelegate;

namespace sim {
    class SimulatedPlatform;
}

namespace ui {
    class SettingsView;
    class ShelfItemTileView;
    class ShelfPanelController;
    class ShelfRootView;
} // namespace ui

// A person's hands on Tuckbay: Option-Command-M, the status item, and the widgets of the shelf and the
// settings window, used the way a person uses them. The keyboard opens the shelf, so that the pointer
// stays where it was; only the status item's menu needs a click on the trigger. A step leaves the shelf
// and the settings window open or closed as it found them, unless ending that is what the control does.
// What is not on screen to use is reported, and nothing happens.
class TuckbayControls {
public:
    TuckbayControls(AppDelegate& delegate, sim::SimulatedPlatform& platform);

    // False, and reported, when the hotkey did not open it.
    bool openShelf();
    // Escape, twice when the first one only empties the search.
    void closeShelf();
    // The shelf's refresh button.
    void refresh();
    // Settings, Hiding, "Apply Now".
    void applyLayout();
    // Settings, Permissions, "Run Diagnostics".
    void runDiagnostics();
    // "Quit Tuckbay" in the status item's menu. The delegate hears of it on a later turn.
    void quit();
    // A click on the tile, or its context menu's secondary click.
    void clickTile(const QString& rawID, bool secondary);
    // The tile's context menu, "Move to Shelf".
    void moveItem(const QString& rawID, const QString& toShelf);
    // The composer under "New Shelf"; an empty accent keeps the one the composer offers.
    void createShelf(const QString& name, const QString& accent);
    // The alias editor of edit mode: "Save" with a text, "Reset" without.
    void setAlias(const QString& rawID, const std::optional<QString>& alias);
    // The pencil and the delete button of a custom shelf in edit mode.
    void renameShelf(const QString& shelfID, const QString& name);
    void deleteShelf(const QString& shelfID);
    void setAlwaysHidden(const QString& rawID, bool alwaysHidden);
    // The settings window's control for one stored setting, as the layout file names it.
    void setSetting(const QString& key, const QJsonValue& value);

private:
    AppCoordinator& coordinator();
    ui::ShelfPanelController& shelf();
    void withShelf(const std::function<void(ui::ShelfRootView&)>& act);
    void withEditMode(const std::function<void(ui::ShelfRootView&)>& act);
    void withTile(
        bool editMode, const QString& rawID, const std::function<void(ui::ShelfItemTileView&)>& act);
    void withSettings(ui::SettingsTab tab, const std::function<void(ui::SettingsView&)>& act);
    QMenu* openStatusItemMenu();

    AppDelegate& m_delegate;
    sim::SimulatedPlatform& m_platform;
};

} // namespace tuckbay

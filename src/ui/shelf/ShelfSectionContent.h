#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/Shelf.h"

#include <QList>
#include <optional>

namespace tuckbay::ui {

// One item as a shelf shows it.
struct ShelfEntry {
    LiveMenuBarItem item;
    QString displayName; // the alias, or the application's name
    std::optional<QString> menuBarNote; // why the item is not in the menu bar that its shelf promises
    bool alwaysHidden = false;
    bool hasRule = false;

    // Equal when the tile would look and act the same. Every discovery finds each item anew, with its own
    // element, place and process; a tile asks for the item by its raw identifier, so those do not count.
    friend bool operator==(const ShelfEntry& a, const ShelfEntry& b)
    {
        return a.displayName == b.displayName && a.item.stableID == b.item.stableID
            && a.item.appName == b.item.appName && a.item.isOnline == b.item.isOnline
            && a.item.isCrowdedOut() == b.item.isCrowdedOut() && a.item.icon == b.item.icon
            && a.menuBarNote == b.menuBarNote && a.alwaysHidden == b.alwaysHidden && a.hasRule == b.hasRule;
    }
};

// A shelf an item can be moved to.
struct ShelfDestination {
    QString id;
    QString name;

    friend bool operator==(const ShelfDestination&, const ShelfDestination&) = default;
};

// Everything one shelf's section shows: equal contents show the same.
struct ShelfSectionContent {
    Shelf shelf;
    int shelfIndex = 0;
    int totalShelves = 0;
    QList<ShelfEntry> items; // already filtered and ordered
    QList<ShelfDestination> destinations; // every shelf, in order
    LabeledShelfLayout labeledLayout = LabeledShelfLayout::twoColumnTiles;
    bool isEditMode = false;

    friend bool operator==(const ShelfSectionContent&, const ShelfSectionContent&) = default;
};

} // namespace tuckbay::ui

#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/Shelf.h"
#include "ui/shelf/ShelfItemTileView.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tuckbay::ui {

// One shelf in the panel: a header (collapse, accent dot, name, count, "In Bar", the labels toggle and, for
// custom shelves in edit mode, rename, move and delete), then its tiles or a placeholder inviting a drop.
// The whole card takes dropped items. It holds no model: what it asks for, it asks through its signals.
class TileGridLayout;

class ShelfSectionView final : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        LiveMenuBarItem item;
        QString displayName; // the alias, or the application's name
        std::optional<QString> menuBarNote; // why the item is not in the menu bar that its shelf promises

        // Equal when the tile would look and act the same. Every discovery finds each item anew, with
        // its own element, place and process; a tile that stays keeps the old ones, so a click asks for the
        // item as it is now.
        friend bool operator==(const Entry& a, const Entry& b)
        {
            return a.displayName == b.displayName && a.item.stableID == b.item.stableID
                && a.item.appName == b.item.appName && a.item.isOnline == b.item.isOnline
                && a.item.isCrowdedOut() == b.item.isCrowdedOut() && a.item.icon == b.item.icon
                && a.menuBarNote == b.menuBarNote;
        }
    };

    // Everything the section shows: equal contents show the same.
    struct Content {
        Shelf shelf;
        int shelfIndex = 0;
        int totalShelves = 0;
        QList<Entry> items; // already filtered and ordered
        QList<ShelfItemTileView::Destination> destinations; // every shelf, in order
        LabeledShelfLayout labeledLayout = LabeledShelfLayout::twoColumnTiles;
        bool isEditMode = false;

        friend bool operator==(const Content&, const Content&) = default;
    };

    explicit ShelfSectionView(Content content, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    // Takes a content that differs from the shown one in its items alone, keeping the tiles of the items
    // that stay as they were; false, and nothing changed, when the section has to be made again instead.
    bool updateItems(const Content& content);
    bool isDropTargeted() const { return m_isDropTargeted; }
    bool isRenamingInline() const { return m_isRenamingInline; }
    // Leaves renaming with the name as it was.
    void endRename();
    QList<ShelfItemTileView*> tiles() const { return m_tiles; }

signals:
    void toggleCollapseRequested();
    void toggleLabelsRequested();
    void moveShelfRequested(int direction);
    void renameShelfRequested(const QString& name);
    void deleteShelfRequested();
    void itemDropped(const QString& rawID);
    void triggerItemRequested(const LiveMenuBarItem& item, bool secondaryClick);
    void moveItemRequested(const QString& rawID, const QString& toShelf);
    void renameAliasRequested(const LiveMenuBarItem& item);
    void removeOfflineRequested(const QString& rawID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeCollapseButton();
    QWidget* makeLabelsToggle();
    QWidget* makeEditControls();
    QWidget* makeBody();
    ShelfItemTileView* makeTile(const Entry& entry);
    void configureGrid();
    void rebuildHeader();
    void startRename();
    void commitRename();
    void setDropTargeted(bool targeted);

    Content m_content;
    bool m_isDropTargeted = false;
    bool m_isRenamingInline = false;
    QLineEdit* m_nameEditor = nullptr; // while renaming
    QWidget* m_header = nullptr;
    QLabel* m_placeholder = nullptr;
    TileGridLayout* m_grid = nullptr;
    QList<ShelfItemTileView*> m_tiles;
};

} // namespace tuckbay::ui

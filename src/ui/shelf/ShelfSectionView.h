#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/Shelf.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfSectionContent.h"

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
    using Entry = ShelfEntry;
    using Content = ShelfSectionContent;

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
    // What the keyboard reaches in it, in order: the header's controls, then the tiles.
    QList<QWidget*> focusables() const;

signals:
    void toggleCollapseRequested(const QString& shelfID);
    void toggleLabelsRequested(const QString& shelfID);
    void moveShelfRequested(const QString& shelfID, int direction);
    void renameShelfRequested(const QString& shelfID, const QString& name);
    void accentRequested(const QString& shelfID, ShelfAccentColor accent);
    void deleteShelfRequested(const QString& shelfID);
    // Dropped before the item `beforeRawID`, or after every item when that is empty.
    void itemDropped(const QString& rawID, const QString& shelfID, const QString& beforeRawID);
    // A tile's own asks, passed on as they come.
    void itemClicked(const QString& rawID);
    void triggerItemRequested(const QString& rawID, bool secondaryClick);
    void moveItemRequested(const QString& rawID, const QString& toShelf);
    void renameAliasRequested(const QString& rawID);
    void removeOfflineRequested(const QString& rawID);
    void ruleEditorRequested(const QString& rawID);
    void alwaysHiddenRequested(const QString& rawID, bool alwaysHidden);
    void itemHotkeyRequested(const QString& rawID);
    void shelfHotkeyRequested(const QString& shelfID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Outside the tiles, which have menus of their own: what concerns the shelf itself.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeCollapseButton();
    QWidget* makeLabelsToggle();
    QWidget* makeEditControls();
    QWidget* makeAccentButton(const QColor& ring);
    QWidget* makeBody();
    ShelfItemTileView* makeTile(const Entry& entry);
    void configureGrid();
    void rebuildHeader();
    void startRename();
    void commitRename();
    void setDropTargeted(bool targeted);
    // The item a drop at that point lands before: the first tile after it in reading order.
    QString itemAfter(const QPoint& point) const;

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

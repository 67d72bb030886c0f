#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "ui/shelf/ShelfSectionContent.h"

#include <QList>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QMimeData;

namespace tuckbay::ui {

// One menu bar item in a shelf section: its icon, perhaps its name, hover feedback, a tooltip, a click
// that triggers the real item (or, in edit mode, asks for the alias editor), a drag carrying its raw
// identifier, and a context menu. It knows no model: what it asks for, it asks through its signals.
class ShelfItemTileView final : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QString displayName;
        bool showLabel = true;
        LabeledShelfLayout layout = LabeledShelfLayout::twoColumnTiles;
        bool isEditMode = false;
        // Why the item is not in the menu bar although its shelf says it is, if that is so.
        std::optional<QString> menuBarNote;
        bool alwaysHidden = false;
        bool hasRule = false;
    };

    ShelfItemTileView(LiveMenuBarItem item, Look look, QList<ShelfDestination> destinations,
        QString currentShelfID, QWidget* parent = nullptr);

    const LiveMenuBarItem& item() const { return m_item; }
    bool isHovering() const { return m_isHovering; }
    QString tooltipText() const;
    // The keyboard's choice among the shown tiles, ringed in the accent colour.
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    // A click, or a secondary click, which always goes to the real item.
    void click(bool secondaryClick);
    // Icons of live items change between discoveries (a clock, a meter): the tile stays, its icon follows.
    void setIcon(const std::optional<QImage>& icon);

    // A new menu each time, owned by the caller: what the context menu offers now.
    std::unique_ptr<QMenu> makeContextMenu();
    // What a drag of this tile carries: exactly the item's raw identifier, as plain text.
    std::unique_ptr<QMimeData> makeDragData() const;

signals:
    // What a click means, the model decides (edit mode or not).
    void clicked(const QString& rawID);
    void triggerRequested(const QString& rawID, bool secondaryClick);
    void moveToShelfRequested(const QString& rawID, const QString& shelfID);
    void renameAliasRequested(const QString& rawID);
    void removeOfflineRequested(const QString& rawID);
    void ruleEditorRequested(const QString& rawID);
    void alwaysHiddenRequested(const QString& rawID, bool alwaysHidden);
    void hotkeyEditorRequested(const QString& rawID);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void buildContent();
    QWidget* makeIcon(double points);
    QWidget* makeTrailingMarker();
    void addMenuBarNoteBadge();
    double faintAlpha() const;
    // An Always Visible item that the menu bar has no room for is marked, as text beside its name or as a
    // dot on an icon alone; nothing for any other item.
    bool doesNotFit() const;
    QWidget* makeDoesNotFitMark(bool asText);
    // The platform's label and accent colours, from the palette.
    QColor primary() const;
    QColor accent() const;
    void setHovering(bool hovering);
    void startDrag();
    void showContextMenu(const QPoint& globalPosition);
    QPixmap dragPreview() const;

    LiveMenuBarItem m_item;
    const Look m_look;
    const QList<ShelfDestination> m_destinations;
    const QString m_currentShelfID;
    bool m_isHovering = false;
    bool m_isSelected = false;
    std::optional<QPoint> m_pressedAt;
    QLabel* m_icon = nullptr;
    QWidget* m_editBadge = nullptr;
};

} // namespace tuckbay::ui

#pragma once

#include "core/models/AppSettings.h"
#include "core/models/MenuBarItem.h"
#include "core/models/ShelfAccentColor.h"

#include <QWidget>
#include <optional>

class QGraphicsDropShadowEffect;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

namespace tuckbay {
class AppCoordinator;
class HidingStatus;
class ShelfStore;
} // namespace tuckbay

namespace tuckbay::ui {

class DragEdgeScroller;
class ShelfItemTileView;
class ShelfSectionView;
class VisualEffectBackground;

// The whole shelf panel: header with counters, refresh, edit and settings, the search field, the banners,
// one section per shelf, the new-shelf composer, the alias editor, the footer and the floating notice.
// It keeps only what the user is doing right now (search, edit mode, the composer, the alias being
// edited); every lasting change goes to the store or the coordinator, whose signals it follows.
class ShelfRootView final : public QWidget {
    Q_OBJECT

public:
    // The bridge is the hiding engine's, which says whether the system's allowlist needs Tuckbay moved.
    ShelfRootView(AppCoordinator& coordinator, ShelfStore& store, const HidingStatus& hidingStatus,
        QWidget* parent = nullptr);

    QString searchQuery() const;
    bool isEditMode() const { return m_isEditMode; }
    bool isAddingShelf() const { return m_isAddingShelf; }
    const std::optional<LiveMenuBarItem>& aliasEditingItem() const { return m_aliasEditingItem; }
    ShelfAccentColor newShelfAccent() const { return m_newShelfAccent; }
    // The sections on screen, in the store's order of shelves.
    const QList<ShelfSectionView*>& sections() const { return m_sections; }

    // Typing goes to the search field at once; Up and Down then choose a tile and Return clicks it.
    void focusSearch();
    // Ends the alias or shelf name edit that has the keyboard without keeping it; false when none has.
    bool cancelEdit();
    // Empties the search; false when there was nothing to clear, so Escape may close the panel instead.
    bool clearSearch();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* makeHeader();
    QWidget* makeTitleRow();
    QWidget* makeSearchRow();
    QWidget* makeAccessibilityBanner();
    QWidget* makeApplicationsInstallBanner();
    QWidget* makeEditModeBanner();
    QWidget* makeBanner(const QString& objectName, const QString& symbol, const QColor& tint,
        const QString& title, const QString& message);
    QWidget* makeSectionsList();
    QWidget* makeEmptyDiscoveryNotice();
    QWidget* makeComposer();
    QWidget* makeAliasEditorBar();
    QWidget* makeFooter();
    QWidget* withDividerAbove(QWidget* content);
    QWidget* withDividerBelow(QWidget* content);

    void updateSections();
    void connectSection(ShelfSectionView* section, const QString& shelfID);
    // The tiles of expanded sections in reading order: shelf by shelf, then as the grid places them.
    QList<ShelfItemTileView*> shownTiles() const;
    ShelfItemTileView* selectedTile() const;
    void moveSelection(int step);
    void selectBestMatch(const QString& query);
    void select(ShelfItemTileView* tile);
    void showSelection();
    void updateCounters();
    // Why a tile's item is not in the menu bar that its shelf promises, if so.
    std::optional<QString> menuBarNote(const LiveMenuBarItem& item) const;
    void updateNotices();
    void updateRefreshing();
    void updateToast();
    void fitToast();
    void placeToast();
    void announceToast();
    void setRefreshAngle(double degrees);

    void setEditMode(bool editMode);
    void showEditMode();
    void setAddingShelf(bool adding);
    void selectAccent(ShelfAccentColor accent);
    void createNewShelf();
    void scrollToSection(const QString& shelfID);
    void editAlias(const LiveMenuBarItem& item);
    void saveAlias();
    void resetAlias();
    void closeAliasEditor();

    AppCoordinator& m_coordinator;
    ShelfStore& m_store;
    const HidingStatus& m_hidingStatus;

    bool m_isEditMode = false;
    bool m_isAddingShelf = false;
    ShelfAccentColor m_newShelfAccent;
    std::optional<LiveMenuBarItem> m_aliasEditingItem;
    std::optional<QString> m_selectedItemID; // the raw identifier of the item chosen with the keyboard

    VisualEffectBackground* m_background = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_counters = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QVariantAnimation* m_refreshSpin = nullptr;
    QPushButton* m_editButton = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_clearSearchButton = nullptr;
    QWidget* m_accessibilityBanner = nullptr;
    QWidget* m_applicationsInstallBanner = nullptr;
    QWidget* m_editModeBanner = nullptr;
    QScrollArea* m_sectionsList = nullptr;
    DragEdgeScroller* m_dragScroller = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
    QList<ShelfSectionView*> m_sections;
    QLabel* m_noMatchNotice = nullptr;
    QWidget* m_emptyDiscoveryNotice = nullptr;
    QWidget* m_composer = nullptr;
    QVariantAnimation* m_composerMotion = nullptr;
    QLineEdit* m_newShelfNameField = nullptr;
    QPushButton* m_addShelfButton = nullptr;
    QList<QToolButton*> m_accentButtons;
    QWidget* m_aliasEditor = nullptr;
    QLineEdit* m_aliasField = nullptr;
    QLabel* m_footerHint = nullptr;
    QLabel* m_toast = nullptr;
    QString m_toastMessage; // the notice in full, also while it leaves
    QGraphicsDropShadowEffect* m_toastShadow = nullptr;
    QVariantAnimation* m_toastMotion = nullptr;
};

} // namespace tuckbay::ui

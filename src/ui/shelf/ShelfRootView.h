#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tuckbay {
class AppCoordinator;
} // namespace tuckbay

namespace tuckbay::ui {

class AliasEditorBar;
class DragEdgeScroller;
class ShelfBannersView;
class ShelfComposerView;
class ShelfHeaderView;
class ShelfItemTileView;
class ShelfNoticeView;
class ShelfPanelModel;
class ShelfSectionView;
class VisualEffectBackground;

// The whole shelf panel, laid out: header, banners, one section per shelf, the new-shelf composer, the
// alias editor, the footer and the floating notice; and the keys that move among them. What it shows and
// what the user is doing live in its model, whose verbs every part calls.
class ShelfRootView final : public QWidget {
    Q_OBJECT

public:
    explicit ShelfRootView(AppCoordinator& coordinator, QWidget* parent = nullptr);

    ShelfPanelModel& model() const { return *m_model; }
    // The sections on screen, in the store's order of shelves.
    const QList<ShelfSectionView*>& sections() const { return m_sections; }

    // Typing goes to the search field at once; the arrows then choose a tile and Return clicks it.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* makeSectionsList();
    QWidget* makeEmptyDiscoveryNotice();
    QWidget* makeFooter();

    void updateSections();
    void connectSection(ShelfSectionView* section);
    void showNotices();
    void orderTabs();
    // The tiles of expanded sections in reading order: shelf by shelf, then as the grid places them.
    QList<ShelfItemTileView*> shownTiles() const;
    ShelfItemTileView* selectedTile() const;
    // The tile an arrow key leads to from the selected one: the next or previous in reading order, or the
    // nearest in the row above or below.
    ShelfItemTileView* tileToward(int key) const;
    void showSelection();
    void scrollToSection(const QString& shelfID);
    bool handleItemKeys(QKeyEvent* event);

    ShelfPanelModel* m_model = nullptr;

    VisualEffectBackground* m_background = nullptr;
    QWidget* m_content = nullptr;
    ShelfHeaderView* m_header = nullptr;
    ShelfBannersView* m_banners = nullptr;
    QScrollArea* m_sectionsList = nullptr;
    DragEdgeScroller* m_dragScroller = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
    QList<ShelfSectionView*> m_sections;
    QLabel* m_noMatchNotice = nullptr;
    QWidget* m_emptyDiscoveryNotice = nullptr;
    ShelfComposerView* m_composer = nullptr;
    AliasEditorBar* m_aliasEditor = nullptr;
    QWidget* m_footer = nullptr;
    QLabel* m_footerHint = nullptr;
    ShelfNoticeView* m_notice = nullptr;
};

} // namespace tuckbay::ui

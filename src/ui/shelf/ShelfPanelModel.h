#pragma once

#include "core/models/ShelfAccentColor.h"
#include "core/storage/LayoutHistory.h"
#include "ui/shelf/ShelfSectionContent.h"

#include <QObject>
#include <optional>

namespace tuckbay {
class AppCoordinator;
class HidingStatus;
class ShelfStore;
} // namespace tuckbay

namespace tuckbay::ui {

// What the shelf panel shows and what the user is doing in it right now (the search, edit mode, the
// keyboard's choice, the new shelf being composed, the alias being edited), and every verb the panel
// offers, each naming items by raw identifier and shelves by identifier. The panel's widgets read it and
// call it; only this knows the coordinator and the store. Edits of the layout are recorded, so that undo
// and redo take them back and do them again.
class ShelfPanelModel final : public QObject {
    Q_OBJECT

public:
    explicit ShelfPanelModel(AppCoordinator& coordinator, QObject* parent = nullptr);

    // ---- What the panel shows
    // The shelves with their items, filtered by the search; a shelf without a match is left out while
    // searching.
    const QList<ShelfSectionContent>& sections() const { return m_sections; }
    // A shelf's own hotkey opens the panel showing that shelf alone, until the panel closes or the user
    // asks for every shelf.
    const std::optional<QString>& shelfFilter() const { return m_shelfFilter; }
    void setShelfFilter(const std::optional<QString>& shelfID);
    QString counters() const;
    bool isRefreshing() const;
    bool needsAccessibility() const;
    bool needsMoveToApplications() const;
    bool showsEmptyDiscoveryNotice() const;
    bool showsNoMatchNotice() const;
    // The notice on screen, if any, and whether it offers to undo the edit it tells of.
    const std::optional<QString>& notice() const;
    bool noticeOffersUndo() const;

    // ---- What the user is doing
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    // Empties the search; false when there was nothing to clear.
    bool clearQuery();
    bool isEditMode() const { return m_isEditMode; }
    void setEditMode(bool editMode);
    // The item chosen with the keyboard, while it is shown.
    const std::optional<QString>& selectedItemID() const { return m_selectedItemID; }
    void select(const std::optional<QString>& rawID);
    // The shown item's shelf and entry; none when it is not shown.
    const ShelfSectionContent* sectionOf(const QString& rawID) const;
    const ShelfEntry* entry(const QString& rawID) const;

    bool isAddingShelf() const { return m_isAddingShelf; }
    void setAddingShelf(bool adding);
    const QString& newShelfName() const { return m_newShelfName; }
    void setNewShelfName(const QString& name);
    ShelfAccentColor newShelfAccent() const { return m_newShelfAccent; }
    void setNewShelfAccent(ShelfAccentColor accent);
    bool canCreateShelf() const { return !m_newShelfName.trimmed().isEmpty(); }

    // The item whose alias is being edited, and the text typed so far.
    const std::optional<QString>& aliasTarget() const { return m_aliasTarget; }
    const QString& aliasDraft() const { return m_aliasDraft; }
    void setAliasDraft(const QString& draft) { m_aliasDraft = draft; }

    // ---- Verbs
    // What a click on a tile does: in edit mode it opens the alias editor, otherwise it opens the item.
    void click(const QString& rawID);
    // Opens the real item's menu; an item found opens only once, so the search is cleared for the next.
    void openItem(const QString& rawID, bool secondaryClick);
    void moveItem(const QString& rawID, const QString& toShelf);
    // A drop at a place in a shelf, counted among all its items.
    void placeItem(const QString& rawID, const QString& shelfID, qsizetype index);
    // A drop before the item `beforeRawID`, or after every item when that is empty.
    void dropItem(const QString& rawID, const QString& shelfID, const QString& beforeRawID);
    // One place earlier (-1) or later (1) within the item's own shelf.
    void moveItemWithinShelf(const QString& rawID, int step);
    // To the shelf above (-1) or below (1).
    void moveItemToNeighbourShelf(const QString& rawID, int step);
    void forgetOfflineItem(const QString& rawID);
    // Never in the menu bar, not even during a reveal or by a rule.
    void setAlwaysHidden(const QString& rawID, bool alwaysHidden);
    // The editors are windows of their own, which the panel opens when asked.
    void editRule(const QString& rawID) { emit ruleEditorRequested(rawID); }
    void editItemHotkey(const QString& rawID) { emit itemHotkeyEditorRequested(rawID); }
    void editShelfHotkey(const QString& shelfID) { emit shelfHotkeyEditorRequested(shelfID); }

    void toggleCollapse(const QString& shelfID);
    void toggleLabels(const QString& shelfID);
    void renameShelf(const QString& shelfID, const QString& name);
    void setShelfAccent(const QString& shelfID, ShelfAccentColor accent);
    void moveShelf(const QString& shelfID, int direction);
    // Its items go back to Hidden; the notice offers to undo it.
    void deleteShelf(const QString& shelfID);
    // From the composer; false, the composer as it was, when the name is refused.
    bool createShelf();

    void editAlias(const QString& rawID);
    void saveAlias();
    void resetAlias();
    void closeAliasEditor();

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();

    void refresh();
    void openSettings();
    void requestAccessibility();
    // While the pointer rests on the notice it stays.
    void setNoticeHeld(bool held);

signals:
    void sectionsChanged();
    void selectionChanged();
    // Anything else the panel shows: edit mode, the composer, the alias editor, banners, counters,
    // refreshing.
    void stateChanged();
    void noticeChanged();
    // Each notice as it is posted, also one the same as the notice on screen.
    void noticePosted();
    void shelfCreated(const QString& shelfID);
    void ruleEditorRequested(const QString& rawID);
    void itemHotkeyEditorRequested(const QString& rawID);
    void shelfHotkeyEditorRequested(const QString& shelfID);

private:
    void updateSections();
    ShelfSectionContent sectionContent(
        const Shelf& shelf, int index, const QList<ShelfDestination>& destinations) const;
    std::optional<QString> menuBarNote(const LiveMenuBarItem& item) const;
    void selectBestMatch();
    void keepSelectionShown();
    // Does the edit and records it for undo; a notice it posts offers the undo when `offersUndo`.
    void edit(const QString& name, const std::function<void()>& change, bool offersUndo = false);
    void apply(const std::optional<LayoutHistory::Step>& step, bool backwards);
    QString shelfOf(const QString& rawID) const;
    static const ShelfEntry* findEntry(const ShelfSectionContent& section, const QString& rawID);
    // Every item of the shelf in its order, offline ones too.
    QStringList shelfOrder(const QString& shelfID) const;

    AppCoordinator& m_coordinator;
    ShelfStore& m_store;
    const HidingStatus& m_hidingStatus;
    LayoutHistory m_history;

    QList<ShelfSectionContent> m_sections;
    QString m_query;
    bool m_isEditMode = false;
    std::optional<QString> m_selectedItemID;
    std::optional<QString> m_shelfFilter;
    bool m_isAddingShelf = false;
    QString m_newShelfName;
    ShelfAccentColor m_newShelfAccent;
    std::optional<QString> m_aliasTarget;
    QString m_aliasDraft;
    // The notice of the last edit, while undoing that edit is what its button would do.
    std::optional<QString> m_undoableNotice;
};

} // namespace tuckbay::ui

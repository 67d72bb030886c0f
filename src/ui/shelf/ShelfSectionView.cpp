/*
 * Shows one shelf as a rounded card, with a header of controls over a grid of item tiles, and
 * reports what the user does through signals instead of changing the shelf itself. The constructor
 * builds the header and, unless the shelf is collapsed, the body, both from m_content. Later
 * content goes to updateItems, which reuses tiles where it can and returns false when the section
 * must be made anew. The header is not patched but rebuilt whole, on a rename and on new items
 * alike, so text being typed is carried from the old name editor to the new one. Drops are turned
 * into the identifier of the item they land before.
 */
#include "ui/shelf/ShelfSectionView.h"

#include "core/models/RawValueEnum.h"
#include "ui/common/AccentSwatch.h"
#include "ui/common/ElidedLabel.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/TileGridLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double cardRadius = 12;
    constexpr int cardInset = 10;
    constexpr int cardSpacing = 8;
    constexpr int columnSpacing = 6;
    constexpr int iconOnlyColumnWidth = 38;
    constexpr int longestNameEditor = 145;

    // A plain button showing one symbol, in a fixed frame, with its tooltip as its accessible name.
    QToolButton* symbolButton(const QString& symbol, double points, QSize frame, const QColor& color,
        const QString& toolTip, QWidget* parent)
    {
        // The parent must not be null: its pixel ratio decides how finely the symbol is drawn.
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setIcon(Symbols::pixmap(symbol, points, color, parent->devicePixelRatioF()));
        // Icon sizes are whole numbers, so 10.5 points round to 11 here, while the symbol itself
        // is drawn at 10.5.
        button->setIconSize(QSizeF(points, points).toSize());
        button->setFixedSize(frame);
        button->setToolTip(toolTip);
        button->setAccessibleName(toolTip);
        return button;
    }

    // The entry is taken by value so that its icon can be overwritten with the shown one; the
    // comparison then covers everything else that ShelfEntry counts as a visible difference. A
    // changed icon alone therefore never costs a tile.
    bool sameTileApartFromIcon(const ShelfSectionView::Entry& shown, ShelfSectionView::Entry entry)
    {
        entry.item.icon = shown.item.icon;
        return shown == entry;
    }

} // namespace

ShelfSectionView::ShelfSectionView(Content content, QWidget* parent)
    : QWidget(parent)
    , m_content(std::move(content))
{
    // The shelf's identifier makes the object name unique among sections, whatever the shelf is
    // called.
    setObjectName(QStringLiteral("section:") + m_content.shelf.id);
    setAcceptDrops(true);
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(cardInset, cardInset, cardInset, cardInset);
    card->setSpacing(cardSpacing);
    m_header = makeHeader();
    card->addWidget(m_header);
    // A collapsed section gets no grid, tiles or placeholder, so code that uses them must cope
    // with their absence. Expanding is not done in place: updateItems refuses content whose
    // collapsed state differs.
    if (!m_content.shelf.isCollapsed)
        card->addWidget(makeBody());
}

// ---- Header

QWidget* ShelfSectionView::makeHeader()
{
    // The parts are made as children of the section and move under this widget as the row takes
    // them in, so hiding and deleting the header later disposes of them all.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The label takes the room the buttons leave, its own row ending in blank space: a long name gives way
    // to the buttons instead of pushing them out of the card.
    row->addWidget(makeCollapseButton(), 1);
    row->addSpacing(4);
    row->addWidget(makeLabelsToggle());
    // Built-in shelves never get these controls, not even in edit mode.
    if (m_content.isEditMode && m_content.shelf.kind == ShelfKind::custom)
        row->addWidget(makeEditControls());
    return header;
}

void ShelfSectionView::rebuildHeader()
{
    // The new header is made while the old one still exists, because makeCollapseButton copies the
    // typed text out of the old name editor.
    QWidget* header = makeHeader();
    // replaceWidget hands back the layout item of the old header, which the caller owns. Deleting
    // it does not delete the widget, which is dealt with below.
    delete layout()->replaceWidget(m_header, header);
    // Its button may be the sender of the change, so it goes later, but out of sight now.
    m_header->hide();
    m_header->deleteLater();
    m_header = header;
    // A header rebuilt in the middle of a rename, for instance because the items changed, would
    // otherwise take the keyboard away from the user. Outside a rename the pointer is null and
    // focus is left alone.
    if (m_nameEditor)
        m_nameEditor->setFocus();
}

// The whole label toggles collapsing: chevron, accent dot, name (or its editor), count and "In Bar".
QWidget* ShelfSectionView::makeCollapseButton()
{
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("collapseButton"));
    button->setFlat(true);
    // The button has no text of its own, only child labels, so a screen reader needs the name and
    // state set here.
    button->setAccessibleName(m_content.shelf.name);
    button->setAccessibleDescription(m_content.shelf.isCollapsed ? tr("Collapsed") : tr("Expanded"));
    // The identifier is read when the click comes, not when the button is made. The section does
    // not collapse itself; it waits for whoever handles the signal.
    connect(
        button, &QPushButton::clicked, this, [this] { emit toggleCollapseRequested(m_content.shelf.id); });
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    auto* chevron = new QLabel(button);
    chevron->setPixmap(Symbols::pixmap(
        m_content.shelf.isCollapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"), 10,
        withAlpha(primary, secondaryAlpha), devicePixelRatioF()));
    chevron->setFixedWidth(12);
    row->addWidget(chevron);

    auto* dot = new QLabel(button);
    dot->setObjectName(QStringLiteral("accentDot"));
    dot->setFixedSize(7, 7);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;")
                           .arg(displayColor(m_content.shelf.accent).name()));
    row->addWidget(dot);

    if (m_isRenamingInline) {
        // An editor left from the previous header passes on its unsaved text. startRename clears
        // the pointer first, so a fresh rename begins with the shelf's current name.
        m_nameEditor = new QLineEdit(m_nameEditor ? m_nameEditor->text() : m_content.shelf.name, button);
        m_nameEditor->setObjectName(QStringLiteral("nameEditor"));
        m_nameEditor->setPlaceholderText(tr("Shelf name"));
        m_nameEditor->setAccessibleName(tr("Shelf name"));
        m_nameEditor->setFont(Typography::font(12, QFont::DemiBold));
        m_nameEditor->setMaximumWidth(longestNameEditor);
        connect(m_nameEditor, &QLineEdit::returnPressed, this, &ShelfSectionView::commitRename);
        row->addWidget(m_nameEditor);
    } else {
        auto* name = new ElidedLabel(m_content.shelf.name, button);
        name->setObjectName(QStringLiteral("name"));
        name->setFont(Typography::font(12, QFont::DemiBold));
        name->setToolTip(m_content.shelf.name);
        name->setForegroundRole(QPalette::WindowText); // not the button's text colour
        // As wide as the whole name where there is room, narrower where there is not.
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(name);
    }

    QLabel* count = label(QString::number(m_content.items.size()), Typography::monospaced(11, QFont::Normal),
        withAlpha(primary, secondaryAlpha), button);
    count->setObjectName(QStringLiteral("count"));
    row->addWidget(count);

    if (m_content.shelf.kind == ShelfKind::alwaysVisible) {
        QLabel* badge = label(tr("In Bar"), Typography::font(10, QFont::Medium), accent, button);
        badge->setObjectName(QStringLiteral("inBarBadge"));
        // The colour is written with its alpha, as the plain form of name() would drop it and
        // paint the badge in solid accent.
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px; padding: 1.5px 5px;")
                                 .arg(withAlpha(accent, 0.16).name(QColor::HexArgb)));
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    return button;
}

// Shows and switches between icons with names and icons only. The look is fixed from showLabels
// when the button is made.
QWidget* ShelfSectionView::makeLabelsToggle()
{
    const bool shown = m_content.shelf.showLabels;
    const QColor primary = palette().color(QPalette::WindowText);
    auto* toggle = new QPushButton(QStringLiteral("Aa"), this);
    toggle->setObjectName(QStringLiteral("labelsToggle"));
    toggle->setFlat(true);
    toggle->setFont(Typography::monospaced(11, shown ? QFont::DemiBold : QFont::Normal));
    const QString toolTip = shown ? tr("Showing icons + app names (click for icons only)")
                                  : tr("Showing icons only (click to show app names)");
    toggle->setToolTip(toolTip);
    toggle->setAccessibleName(toolTip);
    // A screen reader tells the labels' state as the toggle's.
    toggle->setCheckable(true);
    // This emits no clicked signal, so setting the state up cannot be mistaken for a request by
    // the user.
    toggle->setChecked(shown);
    toggle->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 5px; border: none; border-radius: 5px;"
                                         " background: %1; color: %2; }")
                              .arg(withAlpha(primary, shown ? 0.14 : 0).name(QColor::HexArgb),
                                  withAlpha(primary, shown ? 1 : secondaryAlpha).name(QColor::HexArgb)));
    connect(toggle, &QPushButton::clicked, this, [this] { emit toggleLabelsRequested(m_content.shelf.id); });
    return toggle;
}

QWidget* ShelfSectionView::makeEditControls()
{
    const QColor secondary = withAlpha(palette().color(QPalette::WindowText), secondaryAlpha);
    auto* controls = new QWidget(this);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    // The symbol is chosen now and the action at the click, yet they agree because startRename and
    // endRename both rebuild the header.
    QToolButton* rename
        = symbolButton(m_isRenamingInline ? QStringLiteral("checkmark") : QStringLiteral("pencil"), 10.5,
            { 20, 20 }, secondary, tr("Rename shelf"), controls);
    rename->setObjectName(QStringLiteral("renameButton"));
    connect(rename, &QToolButton::clicked, this, [this] {
        if (m_isRenamingInline)
            commitRename();
        else
            startRename();
    });
    row->addWidget(rename);
    row->addWidget(makeAccentButton(secondary));

    // The two built-in shelves lead the list, so the first custom shelf cannot move up.
    if (m_content.shelfIndex >= 3) {
        QToolButton* up = symbolButton(
            QStringLiteral("arrow.up"), 10.5, { 18, 20 }, secondary, tr("Move shelf up"), controls);
        up->setObjectName(QStringLiteral("moveUpButton"));
        connect(up, &QToolButton::clicked, this, [this] { emit moveShelfRequested(m_content.shelf.id, -1); });
        row->addWidget(up);
    }
    // With five shelves, indices 0 and 1 are built in. The custom shelf at 2 can only move down,
    // the one at 3 both ways, and the one at 4 only up. With a single custom shelf, index 2 of 3,
    // neither button appears.
    if (m_content.shelfIndex < m_content.totalShelves - 1) {
        QToolButton* down = symbolButton(
            QStringLiteral("arrow.down"), 10.5, { 18, 20 }, secondary, tr("Move shelf down"), controls);
        down->setObjectName(QStringLiteral("moveDownButton"));
        connect(
            down, &QToolButton::clicked, this, [this] { emit moveShelfRequested(m_content.shelf.id, 1); });
        row->addWidget(down);
    }
    QToolButton* remove = symbolButton(QStringLiteral("xmark"), 10.5, { 20, 20 }, withAlpha(Qt::red, 0.85),
        tr("Delete shelf (items move back to Hidden)"), controls);
    remove->setObjectName(QStringLiteral("deleteButton"));
    connect(remove, &QToolButton::clicked, this, [this] { emit deleteShelfRequested(m_content.shelf.id); });
    row->addWidget(remove);
    return controls;
}

// The shelf's colour as a swatch, whose menu offers the others.
QWidget* ShelfSectionView::makeAccentButton(const QColor& ring)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("accentButton"));
    button->setAutoRaise(true);
    button->setFixedSize(20, 20);
    button->setIcon(accentSwatch(m_content.shelf.accent, false, ring, devicePixelRatioF()));
    button->setIconSize({ 14, 14 });
    button->setToolTip(tr("Shelf colour"));
    button->setAccessibleName(tr("Shelf colour"));
    button->setAccessibleDescription(displayName(m_content.shelf.accent));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // setMenu does not take ownership, so the button is made the parent and the menu goes when the
    // header is rebuilt.
    auto* menu = new QMenu(button);
    for (const ShelfAccentColor accent : customSelectableAccents) {
        QAction* choice = menu->addAction(
            QIcon(accentSwatch(accent, accent == m_content.shelf.accent, ring, devicePixelRatioF())),
            displayName(accent));
        choice->setObjectName(QStringLiteral("accent:") + rawValue(accent));
        // The accent is captured by value, since the loop variable is gone by the time a choice is
        // made.
        connect(choice, &QAction::triggered, this,
            [this, accent] { emit accentRequested(m_content.shelf.id, accent); });
    }
    button->setMenu(menu);
    return button;
}

// Clearing the pointer before the rebuild makes the editor open with the shelf's name, not with
// text from an earlier editor.
void ShelfSectionView::startRename()
{
    m_isRenamingInline = true;
    m_nameEditor = nullptr;
    rebuildHeader();
}

// A blank name changes nothing, but renaming ends all the same.
void ShelfSectionView::commitRename()
{
    // The text must be read before endRename, which drops the editor. The signal goes out last,
    // when the section is already back in its normal state; until new content arrives the header
    // shows the old name.
    const QString name = m_nameEditor ? m_nameEditor->text().trimmed() : QString();
    endRename();
    if (!name.isEmpty())
        emit renameShelfRequested(m_content.shelf.id, name);
}

// Leaves the rename without reporting anything, so on its own it discards the typed text. The flag
// and pointer are reset before the rebuild, which would otherwise make another editor.
void ShelfSectionView::endRename()
{
    m_isRenamingInline = false;
    m_nameEditor = nullptr;
    rebuildHeader();
}

// Header controls come first, then the tiles in the order of the items. Header widgets count only
// if Tab may reach them, which leaves out labels and plain containers; tiles are added without
// that test. The list is outdated after a header rebuild or an item update, as both replace
// widgets.
QList<QWidget*> ShelfSectionView::focusables() const
{
    QList<QWidget*> result;
    for (QWidget* widget : m_header->findChildren<QWidget*>()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            result.append(widget);
    }
    for (ShelfItemTileView* tile : m_tiles)
        result.append(tile);
    return result;
}

// ---- Body

QWidget* ShelfSectionView::makeBody()
{
    // An empty shelf gets a label in place of a grid, so m_grid stays null and the first item to
    // arrive needs a new section.
    if (m_content.items.isEmpty()) {
        m_placeholder = new QLabel(tr("Drag menu bar items here"), this);
        m_placeholder->setObjectName(QStringLiteral("dropPlaceholder"));
        m_placeholder->setAlignment(Qt::AlignCenter);
        m_placeholder->setFont(Typography::font(11.5));
        m_placeholder->setContentsMargins(0, 10, 0, 10);
        const QColor primary = palette().color(QPalette::WindowText);
        m_placeholder->setStyleSheet(
            QStringLiteral("QLabel { color: %1; border: 1px dashed %2; border-radius: 8px; }")
                .arg(withAlpha(primary, secondaryAlpha).name(QColor::HexArgb),
                    withAlpha(primary, 0.12).name(QColor::HexArgb)));
        return m_placeholder;
    }
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("items"));
    // The icon-only grid takes the width it is given and fits its columns to it, never the other way.
    if (!m_content.shelf.showLabels)
        body->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The grid has to exist before the first makeTile, which takes the tiles' parent from it.
    m_grid = new TileGridLayout(body);
    configureGrid();
    // From here on m_tiles[i] is the tile of m_content.items[i]. updateItems relies on this
    // pairing by index and restores it before it returns.
    for (const Entry& entry : m_content.items)
        m_tiles.append(makeTile(entry));
    m_grid->setTiles({ m_tiles.begin(), m_tiles.end() });
    return body;
}

// Brings the section to new content by keeping tiles that would look the same, making those that
// are missing and dropping the rest. With A, B, C shown and B, D, A wanted, the tiles of B and A
// are reused, D is made and C goes. On false nothing has been changed, and the caller has to
// replace the section.
bool ShelfSectionView::updateItems(const Content& content)
{
    // Putting the shown items into a copy lets one comparison check everything except the items:
    // shelf, position, destinations, layout and edit mode. Tiles and header controls are built
    // from these, so a difference in them cannot be handled by swapping tiles.
    Content sameItems = content;
    sameItems.items = m_content.items;
    // A body without tiles (collapsed, or the drop placeholder) is made again with the section.
    if (!(sameItems == m_content) || !m_grid || content.items.isEmpty())
        return false;

    QHash<QString, qsizetype> shownAt;
    for (qsizetype i = 0; i < m_content.items.size(); ++i)
        shownAt.insert(m_content.items[i].item.id(), i);
    QList<ShelfItemTileView*> tiles;
    QList<ShelfItemTileView*> made;
    for (const Entry& entry : content.items) {
        // -1 marks an item that was not shown before.
        const qsizetype shown = shownAt.value(entry.item.id(), -1);
        if (shown >= 0 && sameTileApartFromIcon(m_content.items[shown], entry)) {
            // The reused tile leaves a null behind, so whatever is not null in m_tiles after the
            // loop is no longer wanted. That includes the old tile of an item that stays but now
            // looks different, for example under a new alias.
            ShelfItemTileView* tile = std::exchange(m_tiles[shown], nullptr);
            if (m_content.items[shown].item.icon != entry.item.icon)
                tile->setIcon(entry.item.icon);
            tiles.append(tile);
        } else {
            made.append(makeTile(entry));
            tiles.append(made.last());
        }
    }
    // Each tile shown or hidden in a grid on screen lays the whole panel out again, so that many would cost
    // time in proportion to the square of their number: out of sight, they come and go together. Not while
    // a tile has the keyboard, which would leave it.
    QWidget* body = m_grid->parentWidget();
    // With no focused widget isAncestorOf is given null and answers false, so the body may be
    // hidden. A body that is not visible needs no hiding, and showing it here would be pointless.
    const bool together = body->isVisible() && !body->isAncestorOf(QApplication::focusWidget());
    if (together)
        body->hide();
    // A widget added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    for (ShelfItemTileView* tile : std::as_const(made))
        tile->show();
    for (ShelfItemTileView* gone : std::as_const(m_tiles)) {
        if (gone) {
            // It may be the sender of the change.
            gone->hide();
            gone->deleteLater();
        }
    }
    if (together)
        body->show();
    // Tiles and items are replaced together, which keeps their indices paired. The items are
    // stored even for reused tiles, so the next comparison starts from the newest entries.
    m_tiles = tiles;
    m_content.items = content.items;
    m_grid->setTiles({ m_tiles.begin(), m_tiles.end() });
    // The count in the header comes from m_content.items, so the rebuild has to follow the
    // assignment above.
    rebuildHeader();
    return true;
}

void ShelfSectionView::contextMenuEvent(QContextMenuEvent* event)
{
    // exec blocks until the menu closes, so the menu can live on the stack and the action's signal
    // is emitted before it is destroyed.
    QMenu menu;
    menu.setObjectName(QStringLiteral("shelfContextMenu"));
    QAction* hotkey = menu.addAction(tr("Set Hotkey for This Shelf…"));
    hotkey->setObjectName(QStringLiteral("shelfHotkeyAction"));
    connect(hotkey, &QAction::triggered, this, [this] { emit shelfHotkeyRequested(m_content.shelf.id); });
    menu.exec(event->globalPos());
}

// Straight into the grid's widget: moving each of many tiles there from another parent would cost time in
// proportion to the square of their number.
ShelfItemTileView* ShelfSectionView::makeTile(const Entry& entry)
{
    // Labels, layout, edit mode and destinations are handed over once, at creation. This is why
    // updateItems keeps tiles only while those are unchanged.
    auto* tile = new ShelfItemTileView(entry.item,
        { entry.displayName, m_content.shelf.showLabels, m_content.labeledLayout, m_content.isEditMode,
            entry.menuBarNote, entry.alwaysHidden, entry.hasRule },
        m_content.destinations, m_content.shelf.id, m_grid->parentWidget());
    // The tile's signals are passed straight on as the section's own, so listeners connect to the
    // section and need not follow tiles as they come and go.
    connect(tile, &ShelfItemTileView::clicked, this, &ShelfSectionView::itemClicked);
    connect(tile, &ShelfItemTileView::triggerRequested, this, &ShelfSectionView::triggerItemRequested);
    connect(tile, &ShelfItemTileView::moveToShelfRequested, this, &ShelfSectionView::moveItemRequested);
    connect(tile, &ShelfItemTileView::renameAliasRequested, this, &ShelfSectionView::renameAliasRequested);
    connect(
        tile, &ShelfItemTileView::removeOfflineRequested, this, &ShelfSectionView::removeOfflineRequested);
    connect(tile, &ShelfItemTileView::ruleEditorRequested, this, &ShelfSectionView::ruleEditorRequested);
    connect(tile, &ShelfItemTileView::alwaysHiddenRequested, this, &ShelfSectionView::alwaysHiddenRequested);
    connect(tile, &ShelfItemTileView::hotkeyEditorRequested, this, &ShelfSectionView::itemHotkeyRequested);
    return tile;
}

// Icons only: as many 38-point columns as fit, from the left. Labeled tiles: two or three equal columns
// of at least 80 or 70 points, or one list.
void ShelfSectionView::configureGrid()
{
    // The labeled layout counts only while labels are shown; an icons-only shelf ignores it, even
    // when it is set to the list.
    const bool list
        = m_content.shelf.showLabels && m_content.labeledLayout == LabeledShelfLayout::singleColumnList;
    m_grid->setSpacings(columnSpacing, list ? 4 : 6);
    if (!m_content.shelf.showLabels) {
        m_grid->setFittingColumns(iconOnlyColumnWidth);
        return;
    }
    switch (m_content.labeledLayout) {
    case LabeledShelfLayout::twoColumnTiles:
        m_grid->setSharedColumns(2, 80);
        return;
    case LabeledShelfLayout::singleColumnList:
        m_grid->setSharedColumns(1, 0);
        return;
    case LabeledShelfLayout::iconGrid:
        m_grid->setSharedColumns(3, 70);
        return;
    }
    // Each case returns, so a new layout value needs a case here; reaching this point is undefined
    // behaviour.
    Q_UNREACHABLE();
}

// ---- Card and dropping

void ShelfSectionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = palette().color(QPalette::WindowText);
    const QColor accent = palette().color(QPalette::Highlight);
    const double border = m_isDropTargeted ? 1.5 : 1;
    QPen pen(m_isDropTargeted ? accent : withAlpha(primary, 0.08), border);
    // Dash lengths are measured in pen widths. Dividing by the border keeps them at 5 and 3
    // points: with a width of 1.5 the pattern is about 3.33 and 2.
    if (m_isDropTargeted)
        pen.setDashPattern({ 5 / border, 3 / border });
    painter.setPen(pen);
    painter.setBrush(m_isDropTargeted ? withAlpha(accent, 0.14) : withAlpha(primary, 0.04));
    // A stroke is centred on its path, so half of it would fall outside the widget and be cut off.
    // Moving the shape in by half the border, 0.75 for a targeted card, keeps the whole line
    // visible.
    const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.drawRoundedRect(shape, cardRadius, cardRadius);
}

// A drag without text is not accepted, so the card is not highlighted for it.
void ShelfSectionView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    setDropTargeted(true);
}

void ShelfSectionView::dragLeaveEvent(QDragLeaveEvent*)
{
    setDropTargeted(false);
}

// Only the first of several dropped strings moves; whether it names an item is the receiver's business.
void ShelfSectionView::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, also when the
    // drop is then refused.
    setDropTargeted(false);
    // For "a\nb" this gives "a", and text without a line break is taken whole. Text that starts
    // with a line break gives an empty string and is refused, even if more follows.
    const QString first = event->mimeData()->text().section(QLatin1Char('\n'), 0, 0);
    if (first.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit itemDropped(first, m_content.shelf.id, itemAfter(event->position().toPoint()));
}

// Finds the item that will follow the dropped one; an empty string means the end of the shelf,
// which is also the answer when there are no tiles. Tiles are tested in item order, and the first
// one below the point, or in its row with its centre further right, wins. For a tile at x 10 to 89
// the centre is 49: a drop at 40 goes before it, one at 60 before the next tile. Right of the last
// tile in a row, the first tile of the next row is found.
QString ShelfSectionView::itemAfter(const QPoint& point) const
{
    for (const ShelfItemTileView* tile : m_tiles) {
        // Tiles lie in the body, not directly in the section, so their corner is mapped into the
        // coordinates the drop point uses.
        const QRect place(tile->mapTo(this, QPoint()), tile->size());
        const bool inRow = point.y() >= place.top() && point.y() <= place.bottom();
        if (point.y() < place.top() || (inRow && point.x() < place.center().x()))
            return tile->item().id();
    }
    return QString();
}

// The placeholder exists only in an empty section; with tiles the card's border and fill alone
// show the state. paintEvent reads the flag, hence the repaint request at the end.
void ShelfSectionView::setDropTargeted(bool targeted)
{
    m_isDropTargeted = targeted;
    if (m_placeholder)
        m_placeholder->setText(targeted ? tr("Release to move here") : tr("Drag menu bar items here"));
    update();
}

} // namespace tuckbay::ui

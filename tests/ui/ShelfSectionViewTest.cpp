/*
 * Google Test cases that build a shelf section widget from made-up content, drive it with
 * synthetic clicks, keys and drag events, and check the result through its signals, child widgets
 * and tile geometry. Helpers at the top supply items, shelves, a finished view and drag events; a
 * second set further down turns tile positions into grid cells that can be compared with an
 * expected order. Child widgets are found by object name, so those names are part of what the
 * tests rely on. Signal spies must be attached before the action they watch, and a view must be
 * resized and shown before its geometry is read.
 */
#include "ui/shelf/ShelfSectionView.h"

#include "support/QtPrinters.h"
#include "ui/common/Symbols.h"
#include "ui/shelf/ShelfItemTileView.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

// The key is the second half of the stable ID. Items made here share the bundle identifier, so the
// key alone tells them apart, and item "a" appears in drops and signals as "com.example.app::a".
LiveMenuBarItem item(const QString& key, bool online = true)
{
    LiveMenuBarItem result;
    result.stableID = { "com.example.app", key };
    result.bundleIdentifier = "com.example.app";
    result.appName = "App";
    result.isOnline = online;
    return result;
}

Shelf custom(const QString& id, const QString& name)
{
    return { id, name, ShelfKind::custom, true, false, ShelfAccentColor::sky };
}

// Tests pick shelves by position: 0 and 1 are the built-in ones, 2 is the first custom shelf and 3
// the last. Reordering or extending this list changes which header buttons the cases below should
// expect.
const QList<Shelf> shelves
    = { Shelf::defaultAlwaysVisible(), Shelf::defaultHidden(), custom("dev", "Dev"), custom("io", "IO") };

// Builds a view for the shelf at the given index. A shelf passed explicitly replaces the one from
// the list when its ID is not empty, but the index still sets its place among the shelves, so the
// two should agree: a variant of "dev" goes with index 2.
std::unique_ptr<ShelfSectionView> section(
    int index, QList<LiveMenuBarItem> items = { item("a") }, bool editMode = false, Shelf shelf = {})
{
    Symbols::useIconTheme();
    QList<ShelfEntry> entries;
    for (const LiveMenuBarItem& item : items)
        entries.append({ item, item.appName });
    QList<ShelfDestination> destinations;
    // The destinations cover the whole list, including the shelf being shown, whichever shelf the
    // caller passes in.
    for (const Shelf& each : shelves)
        destinations.append({ each.id, each.name });
    ShelfSectionContent content { shelf.id.isEmpty() ? shelves[index] : shelf, index, int(shelves.size()),
        std::move(entries), destinations, LabeledShelfLayout::twoColumnTiles, editMode };
    return std::make_unique<ShelfSectionView>(content);
}

// Searches all descendants and looks only for existence, not visibility. A control that is merely
// hidden still counts as present, so the expectations of false require that the widget was never
// created or is gone.
bool has(const QWidget& view, const char* name)
{
    return view.findChild<QWidget*>(name) != nullptr;
}

// Delivers one synchronous event, so the mime data can live on the stack. Any type other than Drop
// is sent as a drag enter at a fixed point; the position argument matters only for drops.
void drag(QWidget& target, const QString& text, QEvent::Type type, QPointF at = QPointF(20, 20))
{
    QMimeData data;
    data.setText(text);
    if (type == QEvent::Drop) {
        // Straight to the widget: the application delivers drops only while a drag of its own is under way.
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        // The cast is needed because event() is public in QObject but protected in QWidget. The
        // call is virtual, so it still reaches the widget's own handling.
        static_cast<QObject&>(target).event(&drop);
    } else {
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &enter);
    }
}

} // namespace

// Move buttons depend on the neighbours as well as on edit mode. The shelf at index 2 has two
// shelves above it but gets no up button, since those are built in; index 3 is the last of four,
// so it gets no down button. The item count shows in every case.
TEST(ShelfSectionView, HeaderControlsFollowTheShelfItsPlaceAndEditMode)
{
    const struct {
        const char* what;
        int index;
        bool editMode;
        bool inBar, rename, up, down, remove;
    } cases[] = {
        { "Always Visible", 0, true, true, false, false, false, false },
        { "Hidden", 1, true, false, false, false, false, false },
        { "first custom", 2, true, false, true, false, true, true },
        { "last custom", 3, true, false, true, true, false, true },
        { "custom outside edit mode", 2, false, false, false, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = section(c.index, { item("a") }, c.editMode);
        EXPECT_EQ(has(*view, "inBarBadge"), c.inBar);
        EXPECT_EQ(has(*view, "renameButton"), c.rename);
        EXPECT_EQ(has(*view, "moveUpButton"), c.up);
        EXPECT_EQ(has(*view, "moveDownButton"), c.down);
        EXPECT_EQ(has(*view, "deleteButton"), c.remove);
        EXPECT_EQ(view->findChild<QLabel*>("count")->text(), "1");
    }
}

TEST(ShelfSectionView, ACollapsedShelfShowsOnlyItsHeaderAndStillTakesDrops)
{
    // Starts from the same ID as index 2, so only the collapsed flag differs from the listed
    // shelf.
    Shelf collapsed = custom("dev", "Dev");
    collapsed.isCollapsed = true;
    const auto view = section(2, { item("a"), item("b") }, false, collapsed);
    EXPECT_FALSE(has(*view, "items"));
    EXPECT_FALSE(has(*view, "dropPlaceholder"));
    EXPECT_EQ(view->findChild<QLabel*>("count")->text(), "2");
    // With no tiles on show the drop must still be accepted by the section itself, and the dropped
    // ID is passed on as it came.
    QSignalSpy dropped(view.get(), &ShelfSectionView::itemDropped);
    drag(*view, "com.example.app::z", QEvent::Drop);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toString(), "com.example.app::z");
}

TEST(ShelfSectionView, AnEmptyShelfInvitesADropAndOnlyTheFirstStringMoves)
{
    const auto view = section(2, {});
    const auto* placeholder = view->findChild<QLabel*>("dropPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text(), "Drag menu bar items here");
    drag(*view, "x", QEvent::DragEnter);
    EXPECT_TRUE(view->isDropTargeted());
    EXPECT_EQ(placeholder->text(), "Release to move here");
    // Leaving without a drop must restore the idle text, so that an abandoned drag does not leave
    // the invitation to release on display.
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(placeholder->text(), "Drag menu bar items here");

    QSignalSpy dropped(view.get(), &ShelfSectionView::itemDropped);
    // Two drops, one signal: the first carries two lines and only the one before the line break is
    // used, while the second has empty text and emits nothing. The signal's arguments are the
    // item, the target shelf and the item to insert before, which is empty here because there are
    // no tiles.
    drag(*view, "com.example.app::a\ncom.example.app::b", QEvent::Drop);
    drag(*view, "", QEvent::Drop);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0], QVariantList({ "com.example.app::a", "dev", "" }));
    EXPECT_FALSE(view->isDropTargeted());
}

// A drop lands before the first tile after the pointer in reading order: later in the same row, or in a
// lower row; past every tile it lands at the end.
TEST(ShelfSectionView, ADropLandsWhereThePointerIs)
{
    const auto view = section(2, { item("a"), item("b"), item("c") });
    // The section must have a size and be shown before its tiles have real positions to aim at. At
    // this width the three tiles take two rows: a and b, then c.
    view->resize(300, 200);
    view->show();
    const QList<ShelfItemTileView*> tiles = view->tiles();
    // Turns fractions of a tile into a point in the section's coordinates, which is what the drop
    // event carries. A fraction above 1 lies outside the tile: 3.0 down is two tile heights below
    // its bottom edge.
    const auto at = [&](int tile, double across, double down) {
        const QRect place(tiles[tile]->mapTo(view.get(), QPoint()), tiles[tile]->size());
        return QPointF(place.left() + across * place.width(), place.top() + down * place.height());
    };
    const struct {
        QPointF point;
        QString before;
    } cases[] = {
        { at(0, 0.2, 0.5), "com.example.app::a" },
        { at(0, 0.8, 0.5), "com.example.app::b" },
        { at(1, 0.8, 0.5), "com.example.app::c" },
        { at(2, 0.2, 0.5), "com.example.app::c" },
        { at(2, 0.8, 0.5), "" },
        { at(2, 0.5, 3.0), "" },
    };
    // The expected targets hold only for this arrangement. For instance, a drop at 0.8 across b
    // lands before c because c starts the next row.
    ASSERT_EQ(tiles[0]->y(), tiles[1]->y()) << "two tiles to a row";
    for (const auto& c : cases) {
        QSignalSpy dropped(view.get(), &ShelfSectionView::itemDropped);
        drag(*view, "com.example.app::z", QEvent::Drop, c.point);
        ASSERT_EQ(dropped.size(), 1);
        EXPECT_EQ(dropped[0][2].toString(), c.before) << c.point.x() << "," << c.point.y();
    }
}

TEST(ShelfSectionView, RenamingTrimsAndABlankNameLeavesItUnchanged)
{
    // Return closes the editor in both cases, but the blank name emits no signal, so its expected
    // list is empty.
    const struct {
        QString typed;
        QStringList renamed;
    } cases[] = { { "  Work  ", { "Work" } }, { "   ", {} } };
    for (const auto& c : cases) {
        const auto view = section(2, { item("a") }, true);
        QSignalSpy renames(view.get(), &ShelfSectionView::renameShelfRequested);
        view->findChild<QToolButton*>("renameButton")->click();
        ASSERT_TRUE(view->isRenamingInline());
        auto* editor = view->findChild<QLineEdit*>("nameEditor");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "Dev");
        editor->setText(c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->isRenamingInline());
        QStringList got;
        for (const auto& signal : renames)
            got << signal[1].toString();
        EXPECT_EQ(got, c.renamed);
    }
}

TEST(ShelfSectionView, HeaderButtonsAndTilesAskThroughTheSectionsSignals)
{
    // The last custom shelf in edit mode offers both the up and the delete button. The second item
    // is offline, to go with the request to forget it.
    const auto view = section(3, { item("a"), item("gone", false) }, true);
    QSignalSpy collapse(view.get(), &ShelfSectionView::toggleCollapseRequested);
    QSignalSpy labels(view.get(), &ShelfSectionView::toggleLabelsRequested);
    QSignalSpy moves(view.get(), &ShelfSectionView::moveShelfRequested);
    QSignalSpy deletes(view.get(), &ShelfSectionView::deleteShelfRequested);
    QSignalSpy itemMoves(view.get(), &ShelfSectionView::moveItemRequested);
    QSignalSpy forgets(view.get(), &ShelfSectionView::removeOfflineRequested);
    view->findChild<QPushButton*>("collapseButton")->click();
    view->findChild<QPushButton*>("labelsToggle")->click();
    view->findChild<QToolButton*>("moveUpButton")->click();
    view->findChild<QToolButton*>("deleteButton")->click();
    ASSERT_EQ(view->tiles().size(), 2);
    // Tile signals are emitted directly, which checks that the section forwards them without
    // having to open a tile's menu.
    emit view->tiles()[0]->moveToShelfRequested("com.example.app::a", "hidden");
    emit view->tiles()[1]->removeOfflineRequested("com.example.app::gone");
    QSignalSpy accents(view.get(), &ShelfSectionView::accentRequested);
    auto* accentButton = view->findChild<QToolButton*>("accentButton");
    ASSERT_NE(accentButton, nullptr);
    accentButton->menu()->findChild<QAction*>("accent:emerald")->trigger();
    ASSERT_EQ(collapse.size(), 1);
    EXPECT_EQ(collapse[0][0].toString(), "io");
    EXPECT_EQ(labels.size(), 1);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toString(), "io");
    // The second argument is a relative step, with -1 meaning one place up.
    EXPECT_EQ(moves[0][1].toInt(), -1);
    EXPECT_EQ(deletes.size(), 1);
    ASSERT_EQ(accents.size(), 1);
    EXPECT_EQ(accents[0][1].value<ShelfAccentColor>(), ShelfAccentColor::emerald);
    ASSERT_EQ(itemMoves.size(), 1);
    EXPECT_EQ(itemMoves[0], QVariantList({ "com.example.app::a", "hidden" }));
    ASSERT_EQ(forgets.size(), 1);
    EXPECT_EQ(forgets[0][0].toString(), "com.example.app::gone");
    // Clicking the toggle only sends a request. The view's content has not changed, so the tooltip
    // still describes labels as shown.
    EXPECT_EQ(view->findChild<QPushButton*>("labelsToggle")->toolTip(),
        "Showing icons + app names (click for icons only)");
}

namespace {

// Where each tile sits, as (column, row) of the distinct left edges and tops of all the tiles.
QList<QPoint> cells(const ShelfSectionView& view)
{
    QList<int> lefts, tops;
    for (const ShelfItemTileView* tile : view.tiles()) {
        lefts << tile->x();
        tops << tile->y();
    }
    // Sorting comes first because std::unique drops only adjacent repeats. The list is taken by
    // value, leaving the caller's in tile order. Lefts of 0, 163, 0 become 0, 163, so the tiles
    // fall in columns 0, 1, 0.
    const auto distinct = [](QList<int> values) {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    };
    const QList<int> columns = distinct(lefts), rows = distinct(tops);
    QList<QPoint> result;
    for (qsizetype i = 0; i < lefts.size(); ++i)
        result << QPoint(int(columns.indexOf(lefts[i])), int(rows.indexOf(tops[i])));
    return result;
}

// Reading order: the i-th tile in column i % columns of row i / columns.
QList<QPoint> readingOrder(qsizetype tiles, int columns)
{
    // With three columns, tile 5 is at column 2 of row 1. The column count must not be zero.
    QList<QPoint> result;
    for (int i = 0; i < tiles; ++i)
        result << QPoint(i % columns, i / columns);
    return result;
}

// Keys run from "0" to count - 1, so every item has its own stable ID.
QList<LiveMenuBarItem> numbered(int count)
{
    QList<LiveMenuBarItem> items;
    for (int i = 0; i < count; ++i)
        items << item(QString::number(i));
    return items;
}

} // namespace

// Icons only: as many 38-point columns as fit, from the left, again whenever the width changes; labeled
// tiles: two or three columns sharing the width, or one list.
TEST(ShelfSectionView, TilesFillTheColumnsTheLayoutAsks)
{
    Shelf iconsOnly = custom("dev", "Dev");
    iconsOnly.showLabels = false;
    const auto icons = section(2, numbered(9), false, iconsOnly);
    // Each width is the 20 points of side margins plus icons 38 wide with gaps of 6. 190 holds
    // exactly four columns and 189 only three. 460 has room for ten, but nine tiles can fill only
    // nine.
    const struct {
        int width;
        int columns;
    } widths[] = { { 20 + 4 * 38 + 3 * 6, 4 }, { 20 + 4 * 38 + 3 * 6 - 1, 3 }, { 20 + 10 * 44, 9 } };
    for (const auto& w : widths) {
        SCOPED_TRACE(w.width);
        icons->resize(w.width, 600);
        icons->show();
        // Layout requests arrive as posted events, so they are processed before positions are
        // read. The same view is used for all the widths, which makes each pass a relayout of
        // existing tiles.
        QCoreApplication::processEvents();
        EXPECT_EQ(cells(*icons), readingOrder(9, w.columns));
        EXPECT_EQ(icons->tiles()[0]->mapTo(icons.get(), QPoint()).x(), 10); // from the left, inside the card
        EXPECT_EQ(icons->tiles()[0]->size(), QSize(38, 36));
        // The section is as tall as its rows of tiles ask, under its header.
        const int rows = (9 + w.columns - 1) / w.columns;
        // QRect::bottom() is one less than top plus height, hence the + 1. Four columns need three
        // rows: 3 * 36 + 2 * 6 = 120 points.
        EXPECT_EQ(icons->tiles().constLast()->geometry().bottom() + 1,
            icons->tiles()[0]->y() + rows * 36 + (rows - 1) * 6);
        EXPECT_GE(icons->height(), icons->tiles().constLast()->geometry().bottom() + 10);
    }

    for (const auto& [layout, columns] :
        { std::pair { LabeledShelfLayout::twoColumnTiles, 2 }, std::pair { LabeledShelfLayout::iconGrid, 3 },
            std::pair { LabeledShelfLayout::singleColumnList, 1 } }) {
        // The temporary view serves only to produce ready-made content, in which the layout is
        // then replaced.
        ShelfSectionContent content = section(2, numbered(7))->content();
        content.labeledLayout = layout;
        ShelfSectionView labeled(content);
        labeled.resize(340, 600);
        labeled.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(cells(labeled), readingOrder(7, columns));
        // Equal columns across the whole width inside the card.
        const int width = labeled.tiles()[0]->width();
        // The tolerance allows for widths rounded to whole points, up to one per column. Three
        // columns share 320 - 12 = 308, so tiles of 102 add up to 318 with their gaps.
        EXPECT_NEAR(columns * width + (columns - 1) * 6, 340 - 20, columns);
    }
}

// Kept, new and reordered tiles all take their places in the new order.
TEST(ShelfSectionView, UpdatedItemsArePlacedInTheirNewOrder)
{
    const auto view = section(2, numbered(6));
    view->resize(340, 600);
    view->show();
    QList<LiveMenuBarItem> items = numbered(6);
    // Reversed, the keys are 5 4 3 2 1 0. Removing position 2 drops "3", and inserting at 1 gives
    // 5 new 4 2 1 0, so one update covers removal, insertion and reordering.
    std::reverse(items.begin(), items.end());
    items.removeAt(2);
    items.insert(1, item("new"));
    ShelfSectionContent content = view->content();
    content.items.clear();
    for (const LiveMenuBarItem& each : items)
        content.items.append({ each, each.appName });
    // Taken before the update, so that widgets can be compared by address afterwards.
    const QList<ShelfItemTileView*> before = view->tiles();
    ASSERT_TRUE(view->updateItems(content));
    QCoreApplication::processEvents();

    QStringList order;
    for (const ShelfItemTileView* tile : view->tiles())
        order << tile->item().stableID.itemKey();
    EXPECT_EQ(order, QStringList({ "5", "new", "4", "2", "1", "0" }));
    // The tile for "5" must be the same widget, moved from last place to first rather than
    // rebuilt.
    EXPECT_EQ(view->tiles()[0], before[5]);
    EXPECT_EQ(cells(*view), readingOrder(6, 2));
}

#include "ui/shelf/ShelfSectionView.h"

#include "support/QtPrinters.h"
#include "ui/common/Symbols.h"
#include "ui/shelf/ShelfItemTileView.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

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

const QList<Shelf> shelves
    = { Shelf::defaultAlwaysVisible(), Shelf::defaultHidden(), custom("dev", "Dev"), custom("io", "IO") };

std::unique_ptr<ShelfSectionView> section(
    int index, QList<LiveMenuBarItem> items = { item("a") }, bool editMode = false, Shelf shelf = {})
{
    Symbols::useIconTheme();
    QList<ShelfSectionView::Entry> entries;
    for (const LiveMenuBarItem& item : items)
        entries.append({ item, item.appName });
    QList<ShelfItemTileView::Destination> destinations;
    for (const Shelf& each : shelves)
        destinations.append({ each.id, each.name });
    ShelfSectionView::Content content { shelf.id.isEmpty() ? shelves[index] : shelf, index,
        int(shelves.size()), std::move(entries), destinations, LabeledShelfLayout::twoColumnTiles, editMode };
    return std::make_unique<ShelfSectionView>(content);
}

bool has(const QWidget& view, const char* name)
{
    return view.findChild<QWidget*>(name) != nullptr;
}

void drag(QWidget& target, const QString& text, QEvent::Type type)
{
    QMimeData data;
    data.setText(text);
    if (type == QEvent::Drop) {
        // Straight to the widget: the application delivers drops only while a drag of its own is under way.
        QDropEvent drop(QPointF(20, 20), Qt::MoveAction, &data, Qt::LeftButton, {});
        static_cast<QObject&>(target).event(&drop);
    } else {
        QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&target, &enter);
    }
}

} // namespace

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
    Shelf collapsed = custom("dev", "Dev");
    collapsed.isCollapsed = true;
    const auto view = section(2, { item("a"), item("b") }, false, collapsed);
    EXPECT_FALSE(has(*view, "items"));
    EXPECT_FALSE(has(*view, "dropPlaceholder"));
    EXPECT_EQ(view->findChild<QLabel*>("count")->text(), "2");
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
    QDragLeaveEvent leave;
    QApplication::sendEvent(view.get(), &leave);
    EXPECT_EQ(placeholder->text(), "Drag menu bar items here");

    QSignalSpy dropped(view.get(), &ShelfSectionView::itemDropped);
    drag(*view, "com.example.app::a\ncom.example.app::b", QEvent::Drop);
    drag(*view, "", QEvent::Drop);
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toString(), "com.example.app::a");
    EXPECT_FALSE(view->isDropTargeted());
}

TEST(ShelfSectionView, RenamingTrimsAndABlankNameLeavesItUnchanged)
{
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
            got << signal[0].toString();
        EXPECT_EQ(got, c.renamed);
    }
}

TEST(ShelfSectionView, HeaderButtonsAndTilesAskThroughTheSectionsSignals)
{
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
    emit view->tiles()[0]->moveToShelfRequested("hidden");
    emit view->tiles()[1]->removeOfflineRequested();
    EXPECT_EQ(collapse.size(), 1);
    EXPECT_EQ(labels.size(), 1);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toInt(), -1);
    EXPECT_EQ(deletes.size(), 1);
    ASSERT_EQ(itemMoves.size(), 1);
    EXPECT_EQ(itemMoves[0], QVariantList({ "com.example.app::a", "hidden" }));
    ASSERT_EQ(forgets.size(), 1);
    EXPECT_EQ(forgets[0][0].toString(), "com.example.app::gone");
    EXPECT_EQ(view->findChild<QPushButton*>("labelsToggle")->toolTip(),
        "Showing icons + app names (click for icons only)");
}

// Icons only: as many 38-point columns as fit; labeled tiles: two columns.
TEST(ShelfSectionView, TilesFillTheColumnsTheLayoutAsks)
{
    QList<LiveMenuBarItem> items;
    for (int i = 0; i < 9; ++i)
        items << item(QString::number(i));
    Shelf iconsOnly = custom("dev", "Dev");
    iconsOnly.showLabels = false;
    const auto icons = section(2, items, false, iconsOnly);
    icons->resize(20 + 4 * 38 + 3 * 6, 200); // room for exactly four columns
    icons->show();
    auto* grid = icons->findChild<QWidget*>("items")->findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(icons->tiles()[4]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(QPoint(column, row), QPoint(0, 1));

    const auto labeled = section(2, items);
    auto* labeledGrid = labeled->findChild<QWidget*>("items")->findChild<QGridLayout*>();
    labeledGrid->getItemPosition(
        labeledGrid->indexOf(labeled->tiles()[4]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(QPoint(column, row), QPoint(0, 2));
}

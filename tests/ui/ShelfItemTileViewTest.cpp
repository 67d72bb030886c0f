#include "ui/shelf/ShelfItemTileView.h"

#include "core/models/Shelf.h"
#include "support/Pixels.h"
#include "support/QtPrinters.h"
#include "ui/common/Symbols.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

LiveMenuBarItem itemNamed(const QString& appName, bool online = true)
{
    LiveMenuBarItem item;
    item.stableID = { "com.example.cloudsync", "sync" };
    item.bundleIdentifier = "com.example.cloudsync";
    item.appName = appName;
    item.isOnline = online;
    return item;
}

const QList<ShelfItemTileView::Destination> shelves { { Shelf::alwaysVisibleID, "Always Visible" },
    { Shelf::hiddenID, "Hidden" }, { "dev", "Dev" } };

std::unique_ptr<ShelfItemTileView> tile(
    const LiveMenuBarItem& item, ShelfItemTileView::Look look = { "Cloudsync" })
{
    Symbols::useIconTheme();
    return std::make_unique<ShelfItemTileView>(item, look, shelves, Shelf::hiddenID);
}

QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? "—" : action->text());
    return texts;
}

} // namespace

TEST(ShelfItemTileView, TooltipNamesTheApplicationOnceAndSaysWhenOffline)
{
    const struct {
        QString displayName;
        bool online;
        QString tooltip;
    } cases[] = {
        { "Cloudsync", true, "Cloudsync" },
        { "Backups", true, "Backups (Cloudsync)" },
        { "Cloudsync", false, "Cloudsync — Offline" },
        { "Backups", false, "Backups (Cloudsync) — Offline" },
    };
    for (const auto& c : cases) {
        const auto view = tile(itemNamed("Cloudsync", c.online), { c.displayName });
        EXPECT_EQ(view->toolTip(), c.tooltip);
        EXPECT_EQ(view->accessibleName(), c.displayName);
    }
}

TEST(ShelfItemTileView, ContextMenuOffersWhatTheItemAllows)
{
    const auto online = tile(itemNamed("Cloudsync"));
    EXPECT_EQ(entries(*online->makeContextMenu()),
        QStringList(
            { "Open Menu", "Secondary Click (Right-Click)", "—", "Move to Shelf", "Rename Display Alias…" }));
    const auto offline = tile(itemNamed("Cloudsync", false));
    const std::unique_ptr<QMenu> menu = offline->makeContextMenu();
    EXPECT_EQ(
        entries(*menu), QStringList({ "Move to Shelf", "Rename Display Alias…", "—", "Forget Offline App" }));
    EXPECT_TRUE(menu->actions().last()->property("destructive").toBool());
}

TEST(ShelfItemTileView, EveryMenuEntryAsksForItsAction)
{
    const auto view
        = tile(itemNamed("Cloudsync"), { "Cloudsync", true, LabeledShelfLayout::twoColumnTiles, true });
    QSignalSpy triggers(view.get(), &ShelfItemTileView::triggerRequested);
    QSignalSpy moves(view.get(), &ShelfItemTileView::moveToShelfRequested);
    QSignalSpy renames(view.get(), &ShelfItemTileView::renameAliasRequested);
    const std::unique_ptr<QMenu> menu = view->makeContextMenu();
    menu->actions()[0]->trigger(); // "Open Menu" triggers even in edit mode
    menu->actions()[1]->trigger();
    QMenu* moveTo = menu->actions()[3]->menu();
    ASSERT_NE(moveTo, nullptr);
    EXPECT_EQ(entries(*moveTo), QStringList({ "Always Visible", "Hidden", "Dev" }));
    // The current shelf is ticked, and choosing it still asks for the move.
    EXPECT_TRUE(moveTo->actions()[0]->icon().isNull());
    EXPECT_FALSE(moveTo->actions()[1]->icon().isNull());
    moveTo->actions()[1]->trigger();
    moveTo->actions()[2]->trigger();
    menu->actions()[4]->trigger();
    EXPECT_EQ(triggers.size(), 2);
    EXPECT_EQ(triggers[0][0].toBool(), false);
    EXPECT_EQ(triggers[1][0].toBool(), true);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0][0].toString(), Shelf::hiddenID);
    EXPECT_EQ(moves[1][0].toString(), "dev");
    EXPECT_EQ(renames.size(), 1);
}

TEST(ShelfItemTileView, AClickTriggersTheItemOrInEditModeAsksForTheAliasEditor)
{
    for (const bool editMode : { false, true }) {
        const auto view = tile(
            itemNamed("Cloudsync"), { "Cloudsync", true, LabeledShelfLayout::twoColumnTiles, editMode });
        view->resize(160, 32);
        QSignalSpy triggers(view.get(), &ShelfItemTileView::triggerRequested);
        QSignalSpy renames(view.get(), &ShelfItemTileView::renameAliasRequested);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 16));
        EXPECT_EQ(triggers.size(), editMode ? 0 : 1);
        EXPECT_EQ(renames.size(), editMode ? 1 : 0);
    }
}

TEST(ShelfItemTileView, ADragCarriesExactlyTheRawIdentifier)
{
    const auto view = tile(itemNamed("Cloudsync"));
    const std::unique_ptr<QMimeData> data = view->makeDragData();
    EXPECT_EQ(data->text(), "com.example.cloudsync::sync");
    EXPECT_EQ(data->formats(), QStringList { "text/plain" });
}

TEST(ShelfItemTileView, AnOfflineItemIsFaded)
{
    const auto offline = tile(itemNamed("Cloudsync", false));
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(offline->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.48);
    EXPECT_EQ(tile(itemNamed("Cloudsync"))->graphicsEffect(), nullptr);
}

// Sizes in points: the icon frame, the fallback symbol at 85 % of it, the insets and spacing of each layout.
TEST(ShelfItemTileView, EachLayoutArrangesIconAndNameAsDrawn)
{
    const struct {
        const char* name;
        bool showLabel;
        LabeledShelfLayout layout;
        int icon;
        QMargins insets;
        int spacing;
    } cases[] = {
        { "iconOnly", false, LabeledShelfLayout::twoColumnTiles, 18, { 0, 0, 0, 0 }, -1 },
        { "twoColumnTiles", true, LabeledShelfLayout::twoColumnTiles, 17, { 9, 7, 9, 7 }, 7 },
        { "singleColumnList", true, LabeledShelfLayout::singleColumnList, 17, { 10, 6, 10, 7 }, 9 },
        { "iconGrid", true, LabeledShelfLayout::iconGrid, 20, { 6, 8, 6, 8 }, 5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = tile(itemNamed("Cloudsync"), { "Cloudsync", c.showLabel, c.layout, false });
        auto* icon = view->findChild<QLabel*>("icon");
        ASSERT_NE(icon, nullptr);
        icon->grab(); // scaled when painted
        EXPECT_EQ(icon->size(), QSize(c.icon, c.icon));
        EXPECT_EQ(
            icon->pixmap().deviceIndependentSize().toSize(), QSizeF(c.icon * 0.85, c.icon * 0.85).toSize());
        EXPECT_EQ(view->layout()->contentsMargins(), c.insets);
        if (c.spacing >= 0)
            EXPECT_EQ(view->layout()->spacing(), c.spacing);
        if (!c.showLabel)
            EXPECT_EQ(view->size(), QSize(38, 36));
        EXPECT_EQ(view->findChild<QWidget*>("name") != nullptr, c.showLabel);
    }
}

// Only on the Always Visible shelf does an item that the menu bar leaves out contradict its shelf.
TEST(ShelfItemTileView, AnAlwaysVisibleItemTheMenuBarLeavesOutIsMarked)
{
    LiveMenuBarItem crowdedOut = itemNamed("Cloudsync");
    crowdedOut.frame = QRectF(-40, 0, 24, 37);
    LiveMenuBarItem shown = crowdedOut;
    shown.frame.moveLeft(900);
    shown.isShownInMenuBar = true;
    const struct {
        const char* name;
        const LiveMenuBarItem& item;
        QString shelfID;
        bool showLabel;
        std::optional<QString> mark; // its text; empty for the dot of an icon alone
    } cases[] = {
        { "labelled", crowdedOut, Shelf::alwaysVisibleID, true, "Doesn't fit" },
        { "iconOnly", crowdedOut, Shelf::alwaysVisibleID, false, "" },
        { "hiddenShelf", crowdedOut, Shelf::hiddenID, true, std::nullopt },
        { "shown", shown, Shelf::alwaysVisibleID, true, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShelfItemTileView view(c.item, { "Cloudsync", c.showLabel }, shelves, c.shelfID);
        const auto* mark = view.findChild<QLabel*>("doesNotFitMark");
        ASSERT_EQ(mark != nullptr, c.mark.has_value());
        EXPECT_EQ(view.toolTip(), c.mark ? "Cloudsync — Doesn't fit in the menu bar" : "Cloudsync");
        if (mark)
            EXPECT_EQ(mark->text(), *c.mark);
    }
}

TEST(ShelfItemTileView, EditMarkersFollowTheLayoutAndTheHover)
{
    const auto list = [](bool online, bool editMode) {
        return tile(itemNamed("Cloudsync", online),
            { "Cloudsync", true, LabeledShelfLayout::singleColumnList, editMode });
    };
    EXPECT_EQ(list(false, false)->findChild<QLabel*>("trailingMarker")->text(), "Offline");
    EXPECT_EQ(list(true, true)->findChild<QLabel*>("trailingMarker")->text(), "Alias");
    EXPECT_FALSE(list(true, false)->findChild<QLabel*>("trailingMarker")->pixmap().isNull()); // the chevron

    const auto tiles
        = tile(itemNamed("Cloudsync"), { "Cloudsync", true, LabeledShelfLayout::twoColumnTiles, true });
    EXPECT_NE(tiles->findChild<QLabel*>("editPencil"), nullptr);

    const auto iconOnly
        = tile(itemNamed("Cloudsync"), { "Cloudsync", false, LabeledShelfLayout::twoColumnTiles, true });
    iconOnly->show();
    auto* badge = iconOnly->findChild<QLabel*>("editBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(iconOnly.get(), &enter);
    EXPECT_TRUE(iconOnly->isHovering());
    EXPECT_TRUE(badge->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(iconOnly.get(), &leave);
    EXPECT_FALSE(badge->isVisible());
}

// The ring is the palette's accent, so it shows on light and dark panels alike.
TEST(ShelfItemTileView, ASelectedTileIsRingedInTheAccentColour)
{
    const QColor accents[] = { QColor(0, 100, 220), QColor(255, 140, 0) };
    for (const QColor& accent : accents) {
        SCOPED_TRACE(accent.name().toStdString());
        const auto view = tile(itemNamed("Cloudsync"));
        QPalette palette = view->palette();
        palette.setColor(QPalette::Highlight, accent);
        view->setPalette(palette);
        view->resize(120, 32);
        const QRect leftEdge(1, 10, 2, 12);
        EXPECT_EQ(test::pixelsNear(view->grab().toImage(), leftEdge, accent), 0);
        view->setSelected(true);
        EXPECT_TRUE(view->isSelected());
        EXPECT_GT(test::pixelsNear(view->grab().toImage(), leftEdge, accent), 10);
    }
}

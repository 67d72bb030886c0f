/*
 * Checks a single shelf tile on its own: its texts, context menu, signals, accessibility, drag
 * data, layouts and markers, partly through named child widgets and partly by measuring painted
 * pixels. tile() builds a parentless tile from an item, a look and a fixed list of shelves; tests
 * then send it input or ask it for a menu and watch the signals that come out, which carry the
 * item's raw identifier. Anything read from the icon's pixmap comes after a grab(), because the
 * icon is drawn when painted.
 */
#include "ui/shelf/ShelfItemTileView.h"

#include "core/models/Shelf.h"
#include "support/Pixels.h"
#include "support/QtPrinters.h"
#include "ui/common/Symbols.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

// The identifier is the same whatever the name, so tests can expect "com.example.cloudsync::sync"
// throughout and vary just the application name and the online state.
LiveMenuBarItem itemNamed(const QString& appName, bool online = true)
{
    LiveMenuBarItem item;
    item.stableID = { "com.example.cloudsync", "sync" };
    item.bundleIdentifier = "com.example.cloudsync";
    item.appName = appName;
    item.isOnline = online;
    return item;
}

// Shared by all tiles here. The order matters, because the "Move to Shelf" submenu is expected to
// list the shelves in this order.
const QList<ShelfDestination> shelves { { Shelf::alwaysVisibleID, "Always Visible" },
    { Shelf::hiddenID, "Hidden" }, { "dev", "Dev" } };

// Puts the tile on the Hidden shelf; a test that needs another current shelf constructs the view
// itself. The default look sets the display name and leaves the other fields at their defaults.
std::unique_ptr<ShelfItemTileView> tile(
    const LiveMenuBarItem& item, ShelfItemTileView::Look look = { "Cloudsync" })
{
    Symbols::useIconTheme();
    return std::make_unique<ShelfItemTileView>(item, look, shelves, Shelf::hiddenID);
}

// Separators become a dash, so a comparison covers the grouping of the entries as well as their
// texts and order.
QStringList entries(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? "—" : action->text());
    return texts;
}

// How far apart the lightest and darkest pixels of `area` are, as the ratio of their relative luminances
// that legibility guidelines use (1 for none, 21 for black on white).
double contrastWithin(const QImage& image, const QRect& area)
{
    // Undoes the sRGB curve of each channel and weights the results by how bright the eye sees
    // them. A grey of 236 is 0.925 as a channel and about 0.84 as luminance, so pure black on it
    // gives (0.84 + 0.05) / (0 + 0.05), roughly 17.8.
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    // Both start at the opposite extreme, so the first pixel replaces them. An area of one colour
    // then gives 1, and an empty area gives 0.05 / 1.05, far below any limit used here, so a child
    // without a size fails instead of passing.
    double darkest = 1;
    double lightest = 0;
    // Inclusive bounds, because QRect's bottom() and right() are the last row and column inside
    // the rectangle.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double value = luminance(image.pixelColor(x, y));
            darkest = std::min(darkest, value);
            lightest = std::max(lightest, value);
        }
    }
    return (lightest + 0.05) / (darkest + 0.05);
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
        // The accessible name stays the plain display name in all four cases; the application in
        // brackets and the offline suffix are left to the tooltip.
        EXPECT_EQ(view->accessibleName(), c.displayName);
    }
}

TEST(ShelfItemTileView, ContextMenuOffersWhatTheItemAllows)
{
    const auto online = tile(itemNamed("Cloudsync"));
    // The menu is a temporary that lives until the end of the full expression, long enough for
    // entries() to read it. The offline menu below is kept in a variable because its last action
    // is examined afterwards.
    EXPECT_EQ(entries(*online->makeContextMenu()),
        QStringList({ "Open Menu", "Secondary Click (Right-Click)", "—", "Move to Shelf",
            "Rename Display Alias…", "—", "Show in Menu Bar While…", "Always Hidden", "Set Hotkey…" }));
    const auto offline = tile(itemNamed("Cloudsync", false));
    const std::unique_ptr<QMenu> menu = offline->makeContextMenu();
    // Offline, both ways to open the item go, together with the separator after them, and the
    // entry to forget the application is added in a group of its own at the end.
    EXPECT_EQ(entries(*menu),
        QStringList({ "Move to Shelf", "Rename Display Alias…", "—", "Show in Menu Bar While…",
            "Always Hidden", "Set Hotkey…", "—", "Forget Offline App" }));
    // The mark is a dynamic property on the action, so it is read by name; if it were missing,
    // toBool() would give false.
    EXPECT_TRUE(menu->actions().last()->property("destructive").toBool());
}

TEST(ShelfItemTileView, EveryMenuEntryAsksForItsAction)
{
    // The look's fields in order are the display name, whether the name is shown, the layout and
    // edit mode. Edit mode is on here, and the menu must work all the same.
    const auto view
        = tile(itemNamed("Cloudsync"), { "Cloudsync", true, LabeledShelfLayout::twoColumnTiles, true });
    QSignalSpy triggers(view.get(), &ShelfItemTileView::triggerRequested);
    QSignalSpy moves(view.get(), &ShelfItemTileView::moveToShelfRequested);
    QSignalSpy renames(view.get(), &ShelfItemTileView::renameAliasRequested);
    const std::unique_ptr<QMenu> menu = view->makeContextMenu();
    menu->actions()[0]->trigger(); // "Open Menu" triggers even in edit mode
    // Indices count separators too: 0 and 1 open the item, 2 is a separator, 3 holds the submenu
    // and 4 renames.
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
    // The second argument tells whether the click is the secondary one: false from "Open Menu",
    // true from the entry below it.
    EXPECT_EQ(triggers[0][1].toBool(), false);
    EXPECT_EQ(triggers[1][1].toBool(), true);
    // Two moves, although the first names the shelf the item is already on: the tile passes the
    // request along and does not filter it.
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0][1].toString(), Shelf::hiddenID);
    EXPECT_EQ(moves[1][1].toString(), "dev");
    ASSERT_EQ(renames.size(), 1);
    // Each names the item by its raw identifier.
    for (const QSignalSpy* spy : { &triggers, &moves, &renames }) {
        for (const QList<QVariant>& call : *spy)
            EXPECT_EQ(call[0].toString(), "com.example.cloudsync::sync");
    }
}

// What a click means (open the item, or its alias in edit mode) the model decides; the keyboard clicks as
// the pointer does, Shift making it the secondary click.
TEST(ShelfItemTileView, ClicksByPointerAndKeyboardNameTheItem)
{
    const auto view = tile(itemNamed("Cloudsync"));
    // Gives the tile a definite size, so that the point (20, 16) used for the click lies inside
    // it.
    view->resize(160, 32);
    QSignalSpy clicks(view.get(), &ShelfItemTileView::clicked);
    QSignalSpy triggers(view.get(), &ShelfItemTileView::triggerRequested);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 16));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Space);
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ShiftModifier);
    // Four inputs split into three and one: the pointer, Return and Space arrive as clicked, while
    // Shift with Return arrives as triggerRequested with the secondary flag set.
    ASSERT_EQ(clicks.size(), 3);
    EXPECT_EQ(clicks[0][0].toString(), "com.example.cloudsync::sync");
    ASSERT_EQ(triggers.size(), 1);
    EXPECT_TRUE(triggers[0][1].toBool());
    // Strong focus takes both Tab and a click; without it, keyboard users could not reach the tile
    // to press Return.
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
}

TEST(ShelfItemTileView, IsAPressableButtonToAScreenReader)
{
    const auto view = tile(itemNamed("Cloudsync"));
    QSignalSpy clicks(view.get(), &ShelfItemTileView::clicked);
    // Qt keeps this interface in its own cache and frees it along with the widget, so the test
    // must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Cloudsync");
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // Pressing through the accessibility interface has to end in the same signal as a pointer
    // click, so that whoever listens need not tell them apart.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.size(), 1);
}

TEST(ShelfItemTileView, ADragCarriesExactlyTheRawIdentifier)
{
    const auto view = tile(itemNamed("Cloudsync"));
    const std::unique_ptr<QMimeData> data = view->makeDragData();
    EXPECT_EQ(data->text(), "com.example.cloudsync::sync");
    // The whole list is compared, so any further format added to the drag would fail here.
    EXPECT_EQ(data->formats(), QStringList { "text/plain" });
}

TEST(ShelfItemTileView, AnOfflineItemIsFaded)
{
    const auto offline = tile(itemNamed("Cloudsync", false));
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(offline->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // Says no more than that the tile is faded. How far the fading may go is bounded by the
    // contrast the next test demands.
    EXPECT_LT(effect->opacity(), 1);
    EXPECT_EQ(tile(itemNamed("Cloudsync"))->graphicsEffect(), nullptr);
}

// Faded, an offline tile still reads on a light and on a dark panel: its name as text must, its
// placeholder and its "Offline" marker as the symbols around text must.
TEST(ShelfItemTileView, AnOfflineTileStaysLegibleOnLightAndDarkPanels)
{
    // Each case sets the panel's background and its text colour, which the tile inherits as a
    // child of the panel.
    const struct {
        const char* name;
        QColor window;
        QColor text;
    } palettes[] = {
        { "light", QColor(236, 236, 236), QColor(0, 0, 0) },
        { "dark", QColor(40, 40, 44), QColor(236, 236, 240) },
    };
    Symbols::useIconTheme();
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        QWidget panel;
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, p.window);
        palette.setColor(QPalette::WindowText, p.text);
        panel.setPalette(palette);
        // Makes the panel paint its window colour, so the grabbed picture has the real backdrop
        // behind the half-transparent tile.
        panel.setAutoFillBackground(true);
        panel.resize(240, 40);
        // Made after the palette is set and owned by the panel, which deletes it at the end of
        // each round.
        auto* view = new ShelfItemTileView(itemNamed("Cloudsync", false),
            { "Cloudsync", true, LabeledShelfLayout::singleColumnList, false }, shelves, Shelf::hiddenID,
            &panel);
        view->setGeometry(4, 4, 232, 32);
        panel.show();
        const QImage picture = panel.grab().toImage();
        // Turns a child's rectangle into panel coordinates, which are those of the picture, since
        // the panel as a whole was grabbed.
        const auto within = [&](const char* child) {
            const auto* widget = view->findChild<QWidget*>(child);
            return QRect(widget->mapTo(&panel, QPoint()), widget->size());
        };
        // The lightest and darkest pixels are taken from the child's own rectangle, so they are
        // its drawing and the panel behind it. If nothing were drawn there the ratio would be 1,
        // which fails all three checks.
        EXPECT_GE(contrastWithin(picture, within("name")), 4.5);
        EXPECT_GE(contrastWithin(picture, within("trailingMarker")), 3);
        EXPECT_GE(contrastWithin(picture, within("icon")), 3);
    }
}

// Sizes in points: the icon frame, the fallback symbol at 85 % of it, the insets and spacing of each layout.
TEST(ShelfItemTileView, EachLayoutArrangesIconAndNameAsDrawn)
{
    // A spacing of -1 means that the case does not check it: with the icon alone there is no name
    // to keep apart from it.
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
        // Both sides are rounded to whole points: 18 gives 15.3 and so 15, 17 gives 14.45 and so
        // 14, and 20 gives 17. The device-independent size takes out the screen's pixel ratio, so
        // the numbers hold on any display.
        EXPECT_EQ(
            icon->pixmap().deviceIndependentSize().toSize(), QSizeF(c.icon * 0.85, c.icon * 0.85).toSize());
        EXPECT_EQ(view->layout()->contentsMargins(), c.insets);
        if (c.spacing >= 0)
            EXPECT_EQ(view->layout()->spacing(), c.spacing);
        // An icon alone has a fixed size that is right without a resize() or a layout pass;
        // labelled tiles get their size from outside.
        if (!c.showLabel)
            EXPECT_EQ(view->size(), QSize(38, 36));
        // Without a label the name widget must not exist at all, rather than exist and be hidden.
        EXPECT_EQ(view->findChild<QWidget*>("name") != nullptr, c.showLabel);
    }
}

// Only on the Always Visible shelf does an item that the menu bar leaves out contradict its shelf.
TEST(ShelfItemTileView, AnAlwaysVisibleItemTheMenuBarLeavesOutIsMarked)
{
    LiveMenuBarItem crowdedOut = itemNamed("Cloudsync");
    // From x = -40 and 24 wide, the frame ends at -16, wholly left of the screen's origin. The
    // online state stays true, so the item is running but has no place in the bar.
    crowdedOut.frame = QRectF(-40, 0, 24, 37);
    LiveMenuBarItem shown = crowdedOut;
    // The copy differs in two ways: its frame lies inside the bar, and it is flagged as shown.
    shown.frame.moveLeft(900);
    shown.isShownInMenuBar = true;
    // The cases refer to the two items above instead of copying them, so both items must outlive
    // the table.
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
        // Constructed directly because the shelf varies here, while tile() fixes it to Hidden.
        const ShelfItemTileView view(c.item, { "Cloudsync", c.showLabel }, shelves, c.shelfID);
        const auto* mark = view.findChild<QLabel*>("doesNotFitMark");
        ASSERT_EQ(mark != nullptr, c.mark.has_value());
        // The tooltip has the full wording for the labelled tile and for the icon alone; for the
        // latter the mark is a dot without text, so the tooltip is where the reason can be read.
        EXPECT_EQ(view.toolTip(), c.mark ? "Cloudsync — Doesn't fit in the menu bar" : "Cloudsync");
        if (mark)
            EXPECT_EQ(mark->text(), *c.mark);
    }
}

TEST(ShelfItemTileView, EditMarkersFollowTheLayoutAndTheHover)
{
    // Two flags cover the three uses of the one trailing label in the list layout: "Offline" for
    // an offline item, "Alias" in edit mode, and otherwise a chevron, which is a pixmap and has no
    // text to compare.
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
    // The tile has to be shown, because isVisible() is false for every child of a hidden window
    // and the badge could then not appear on hover.
    iconOnly->show();
    auto* badge = iconOnly->findChild<QLabel*>("editBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers the event before it returns, so the hover state can be checked on the
    // next line without an event loop. The events are made by hand so that the real pointer's
    // position plays no part.
    QApplication::sendEvent(iconOnly.get(), &enter);
    EXPECT_TRUE(iconOnly->isHovering());
    EXPECT_TRUE(badge->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(iconOnly.get(), &leave);
    EXPECT_FALSE(badge->isVisible());
}

// The theme draws the placeholder in one colour of its own, lost on a dark panel: it takes the palette's
// secondary text colour instead.
TEST(ShelfItemTileView, TheFallbackSymbolIsDrawnInThePalettesTextColour)
{
    // One dark and one light colour, so that a symbol drawn in any fixed colour fails at least one
    // round.
    const QColor texts[] = { QColor(20, 20, 24), QColor(236, 236, 240) };
    for (const QColor& text : texts) {
        SCOPED_TRACE(text.name().toStdString());
        const auto view = tile(itemNamed("Cloudsync"), { "Cloudsync", false });
        QPalette palette = view->palette();
        palette.setColor(QPalette::WindowText, text);
        // Set after the tile was built: the symbol has to take its colour from the palette in
        // force when it is painted, not from the one at construction.
        view->setPalette(palette);
        auto* icon = view->findChild<QLabel*>("icon");
        ASSERT_NE(icon, nullptr);
        icon->grab(); // drawn when painted
        // ARGB32 keeps colour and alpha apart, so a half-transparent pixel still gives its full
        // colour for the comparison.
        const QImage symbol = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        int otherColour = 0;
        int strongest = 0;
        for (int y = 0; y < symbol.height(); ++y) {
            for (int x = 0; x < symbol.width(); ++x) {
                const QColor pixel = symbol.pixelColor(x, y);
                // Leaves out faint edge pixels: at low alpha a colour that has gone through
                // premultiplied form is too coarse to compare.
                if (pixel.alpha() < 64)
                    continue;
                ++drawn;
                // The comparison binds last, so the three channel differences are summed first and
                // the result adds 0 or 1. A pixel may be off by 30 in total before it counts as
                // another colour.
                otherColour += std::abs(pixel.red() - text.red()) + std::abs(pixel.green() - text.green())
                        + std::abs(pixel.blue() - text.blue())
                    > 30;
                strongest = std::max(strongest, pixel.alpha());
            }
        }
        // Guards the next check: a symbol that was not drawn at all would have no pixels of
        // another colour either.
        EXPECT_GT(drawn, 10);
        EXPECT_EQ(otherColour, 0);
        // 255 * 0.55 is 140.25, rounded to 140, and one more is allowed for rounding, so no pixel
        // may have an alpha above 141.
        EXPECT_LE(strongest, qRound(255 * 0.55) + 1) << "in the secondary style";
    }
}

// The ring is the palette's accent, so it shows on light and dark panels alike.
TEST(ShelfItemTileView, ASelectedTileIsRingedInTheAccentColour)
{
    // Two unlike accents, so a ring in any fixed colour fails in at least one round.
    const QColor accents[] = { QColor(0, 100, 220), QColor(255, 140, 0) };
    for (const QColor& accent : accents) {
        SCOPED_TRACE(accent.name().toStdString());
        const auto view = tile(itemNamed("Cloudsync"));
        QPalette palette = view->palette();
        palette.setColor(QPalette::Highlight, accent);
        view->setPalette(palette);
        view->resize(120, 32);
        // A strip 2 wide and 12 high, 24 pixels in all, on the left side and away from the rounded
        // or empty corners. Before selection none may be near the accent; afterwards more than 10
        // must be, which leaves room for blended edges.
        const QRect leftEdge(1, 10, 2, 12);
        EXPECT_EQ(test::pixelsNear(view->grab().toImage(), leftEdge, accent), 0);
        view->setSelected(true);
        EXPECT_TRUE(view->isSelected());
        EXPECT_GT(test::pixelsNear(view->grab().toImage(), leftEdge, accent), 10);
    }
}

TEST(ShelfItemTileView, AnItemKeptOutOfTheMenuBarIsMarkedAndSaysWhy)
{
    const QString why = "can't stay in the menu bar with native hiding";
    for (const bool showLabel : { true, false }) {
        ShelfItemTileView::Look look { "Cloudsync", showLabel };
        // Set on its own after the first two fields, so layout and edit mode keep their defaults.
        look.menuBarNote = why;
        const auto marked = tile(itemNamed("Cloudsync"), look);
        const auto* badge = marked->findChild<QLabel*>("menuBarNote");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->toolTip(), why);
        // The note goes on a second line after the usual tooltip, and the accessible description
        // repeats the same text, so a screen reader gets the reason without hovering.
        EXPECT_EQ(marked->toolTip(), "Cloudsync\n" + why);
        EXPECT_EQ(marked->accessibleDescription(), "Cloudsync\n" + why);
    }
    // Without a note there is no badge at all, so the checks above do not succeed merely because
    // every tile has one.
    EXPECT_EQ(tile(itemNamed("Cloudsync"))->findChild<QLabel*>("menuBarNote"), nullptr);
}

// A captured status item is its glyph on a transparent strip as high as the bar: the tile fills its icon
// with the glyph.
TEST(ShelfItemTileView, ACapturedIconShowsItsGlyphWithoutTheEmptyStripAroundIt)
{
    QImage capture(48, 74, QImage::Format_ARGB32);
    capture.fill(Qt::transparent);
    // These two pixels are opposite corners of the glyph: columns 20 to 27 and rows 33 to 40, a
    // square of 8 by 8 in a picture of 48 by 74. Everything outside the square is transparent and
    // has to be cut away.
    capture.setPixelColor(QPoint(20, 33), Qt::red);
    capture.setPixelColor(QPoint(27, 40), Qt::red);
    LiveMenuBarItem item = itemNamed("Cloudsync");
    item.icon = capture;
    const auto view = tile(item, { "Cloudsync", false });
    auto* icon = view->findChild<QLabel*>("icon");
    ASSERT_NE(icon, nullptr);
    icon->grab(); // drawn when painted
    const QImage shown = icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The glyph's corners reach the icon's corners.
    EXPECT_GT(shown.pixelColor(0, 0).alpha(), 128);
    // If the whole strip were scaled into the icon, both corners would be transparent. Half
    // opacity is enough to pass, since scaling may blend a single pixel with its neighbours.
    EXPECT_GT(shown.pixelColor(shown.width() - 1, shown.height() - 1).alpha(), 128);
}

/*
 * Checks where the shelf panel is placed and how clicks, keys, settings and permissions open, fill
 * and close it. The placement tests call the controller's static geometry functions with made-up
 * rectangles; the others share a fixture that starts the whole application on a simulated desktop.
 * There, mouse events posted to the simulated platform drive the trigger, key presses are sent
 * straight to Qt widgets, and results are read from the panel, the store, the coordinator and the
 * picture of the menu bar. Time is virtual, so effects that need the clock or the event loop are
 * checked after wait().
 */
#include "ui/shelf/ShelfPanelController.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/models/RawValueEnum.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioRunner.h"
#include "support/Pixels.h"
#include "support/SimFixture.h"
#include "ui/common/Symbols.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfRootView.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tuckbay;
using namespace tuckbay::ui;

namespace {

// Rectangles in the window system's coordinates: origin at the bottom left, y up.
QRectF visible(double width, double height)
{
    // The rectangle starts at zero, so its right and top edges are simply the width and height
    // given. The expected origins further down rely on that.
    return { 0, 0, width, height };
}

TEST(ShelfPanelPlacement, HeightFollowsTheVisibleScreenWithinItsLimits)
{
    const auto screenOfHeight = [](double height) {
        // The first rectangle is 24 points taller than the second, so a height taken from the
        // wrong one shows up: for 600 the answer must be 600 − 48 = 552, not 624 − 48 = 576.
        return Screen { visible(1440, height + 24), visible(1440, height), 2 };
    };
    // 300 − 48 = 252 is below the lower limit, so 380 is returned even though the panel is then
    // taller than the visible area.
    EXPECT_EQ(ShelfPanelController::panelHeight(screenOfHeight(300)), 380);
    EXPECT_EQ(ShelfPanelController::panelHeight(screenOfHeight(600)), 552);
    // 1000 − 48 = 952 is cut to the upper limit of 620, which is also the answer when no screen is
    // known.
    EXPECT_EQ(ShelfPanelController::panelHeight(screenOfHeight(1000)), 620);
    EXPECT_EQ(ShelfPanelController::panelHeight(std::nullopt), 620);
}

TEST(ShelfPanelPlacement, ThePanelHangsUnderTheTriggerAndStaysOnScreen)
{
    const QSizeF size(360, 500);
    struct Case {
        const char* name;
        // With y pointing up, the rectangle's y is the trigger's lower edge, the one the panel
        // hangs from. The 876 used in most rows is also the top of the visible area, just below
        // the menu bar.
        QRectF trigger;
        QRectF visibleFrame;
        // The panel's bottom left corner, so its y is the trigger's lower edge less a gap of 6 and
        // the panel's height: 876 − 6 − 500 = 370.
        QPointF origin;
    };
    // The first row centres the panel: 712 − 180 = 532. At the right, 1400 − 180 = 1220 is held to
    // 1440 − 360 − 10 = 1070; at the left, 12 − 180 = −168 is raised to 10. On the 300-wide screen
    // the left limit is 10 and the right one −70, and −70 is expected, so the right limit must be
    // applied last. In the low row 300 − 6 − 500 = −206 is raised to 12.
    const Case cases[] = {
        { "centred under the trigger", { 700, 876, 24, 24 }, visible(1440, 876), { 532, 370 } },
        { "40 points from the right edge", { 1388, 876, 24, 24 }, visible(1440, 876), { 1440 - 370, 370 } },
        { "at the far left", { 0, 876, 24, 24 }, visible(1440, 876), { 10, 370 } },
        { "the right edge wins when neither fits", { 100, 876, 24, 24 }, visible(300, 876), { -70, 370 } },
        { "too low to fit under it", { 700, 300, 24, 24 }, visible(1440, 876), { 532, 12 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShelfPanelController::panelOriginUnderTrigger(c.trigger, c.visibleFrame, size), c.origin)
            << c.name;
    }
    // Without a trigger to hang from, the panel goes to the top right corner with margins of its
    // own: 1440 − 360 − 16 = 1064 across and 876 − 500 − 8 = 368 up.
    EXPECT_EQ(ShelfPanelController::fallbackPanelOrigin(visible(1440, 876), size), QPointF(1064, 368));
}

// The whole of Tuckbay on the standard simulated desktop (1000 × 700, a 24-point menu bar) with short app
// menus, so that every item shows, and the panel controller as the application builds it, on virtual time.
class ShelfPanelControllerTest : public testing::Test {
protected:
    // A fatal failure inside startWith() returns only from that function, but GoogleTest then
    // skips the test body, so tests need not check that the start worked.
    void SetUp() override { startWith({}); }

    // Tuckbay as on its first launch, on the standard desktop with each key of `patch` set in its place.
    void startWith(QJsonObject patch)
    {
        Symbols::useIconTheme();
        // The running application must go before its data directory is replaced, because the
        // runner was given that directory's path. This also lets a test call startWith() again for
        // a fresh start with empty storage.
        runner.reset();
        dataDir = std::make_unique<QTemporaryDir>();
        // Inserted after the caller's keys, so this width replaces any appMenuWidth in the patch.
        patch.insert("appMenuWidth", 300);
        sim::ScenarioReader::Result read = sim::ScenarioReader::read(sim::scenarioWith(patch));
        ASSERT_TRUE(read.scenario) << read.error.toStdString();
        runner = std::make_unique<sim::ScenarioRunner>(
            *read.scenario, dataDir->path(), &SimulatedTuckbay::start);
        ASSERT_TRUE(runner->prepare()) << runner->error().toStdString();
        // Gives the start two virtual seconds to settle, so that tests begin with the items
        // already discovered.
        wait(2);
    }

    // Runs what the clock and the main loop have due, as the event loop would.
    void wait(double seconds)
    {
        // The runner moves the virtual clock, then Qt delivers the events this left in its queue.
        // wait(0) therefore still has a use: it handles pending events without letting time pass.
        runner->runStep(sim::step::Wait { seconds });
        QCoreApplication::processEvents();
    }

    void click(QPointF at, MouseButton button = MouseButton::left, quint64 flags = 0)
    {
        // The event types follow from the button, so the down and up events agree. Flags go into
        // both, which is how a Control-click is made from a left click.
        const bool left = button == MouseButton::left;
        sim::SimHIDEvents& hid = runner->platform().hidEvents();
        hid.post(
            { left ? MouseEventType::leftMouseDown : MouseEventType::rightMouseDown, at, button, flags });
        hid.post({ left ? MouseEventType::leftMouseUp : MouseEventType::rightMouseUp, at, button, flags });
        // Both events are posted before time moves on, so the application handles a finished click
        // and callers can check the result at once.
        wait(0.1);
    }
    void clickTrigger(MouseButton button = MouseButton::left, quint64 flags = 0)
    {
        // The frame is looked up afresh for each click, because the trigger can move or change
        // width, for instance when its title gains a badge.
        click(trigger().frame.center(), button, flags);
    }

    // Returns a copy taken from the current picture, so a test must call it again after a change
    // to see the new title, frame or highlight.
    sim::MenuBarPicture::Item trigger() const
    {
        for (const auto& item : runner->platform().desktop().picture().items) {
            if (item.id == QLatin1String("tuckbay::trigger"))
                return item;
        }
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded and
        // an empty item returned, so the test runs on to its later checks.
        ADD_FAILURE() << "the trigger is not in the menu bar";
        return {};
    }

    // The event log covers the whole run since the start, so a test that looks for a new menu must
    // compare with the count from before its own action.
    QJsonArray menusOpened() const
    {
        QJsonArray opened;
        for (const QJsonValue& event : runner->platform().events().events()) {
            if (event["type"].toString() == QLatin1String("menuOpened"))
                opened.append(event);
        }
        return opened;
    }

    SimulatedTuckbay& app() { return *static_cast<SimulatedTuckbay*>(runner->tuckbay()); }
    // Dereferences the controller, which is gone once the application has quit. After that, only
    // app().shelf() may be asked.
    ShelfPanelController& shelf() { return *app().shelf(); }
    AppCoordinator& coordinator() { return app().system().coordinator(); }
    ShelfStore& store() { return app().system().store(); }
    // Needs a panel to exist, so call it after the shelf has been opened. It also works while the
    // panel is hidden, since the widgets are kept.
    QLineEdit* searchField() { return shelf().panel()->findChild<QLineEdit*>(QStringLiteral("searchField")); }
    // Accepts a missing panel, which counts as not shown.
    bool panelShown() { return shelf().panel() && shelf().panel()->isVisible(); }

    // Declared before the runner so that it is destroyed after it: members go in reverse order,
    // and the directory must outlast the application that writes there.
    std::unique_ptr<QTemporaryDir> dataDir;
    std::unique_ptr<sim::ScenarioRunner> runner;
};

TEST_F(ShelfPanelControllerTest, ALeftClickOnTheTriggerOpensThePanelUnderItAndAnotherClosesIt)
{
    clickTrigger();
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(coordinator().isShelfOpen());
    EXPECT_TRUE(trigger().highlighted);
    // Screen 700 high with a 24-point menu bar: 676 − 48 = 628, at most 620. The trigger's middle is
    // the panel's middle unless that leaves the screen's right margin.
    const QRect panel = shelf().panel()->contentGeometry();
    // Read from the settings so that the expected place follows the default width, whatever it is.
    const double width = store().settings().popoverWidth;
    EXPECT_EQ(panel.size(), QSizeF(width, 620).toSize());
    // Qt and the simulated desktop measure y downwards here, unlike the placement tests above, so
    // the trigger's bottom() is its lower edge and the gap of 6 is added.
    EXPECT_EQ(panel.top(), qRound(trigger().frame.bottom() + 6));
    // With a width of 360, say, the left edge may be at most 1000 − 360 − 10 = 630, so a trigger
    // whose middle lies beyond 810 no longer has the panel centred under it.
    EXPECT_EQ(panel.left(), qRound(std::min(trigger().frame.center().x() - width / 2, 1000 - width - 10)));

    clickTrigger();
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(coordinator().isShelfOpen());
    EXPECT_FALSE(trigger().highlighted);
}

TEST_F(ShelfPanelControllerTest, AClickElsewhereClosesTheShelfButNotOneOnThePanel)
{
    clickTrigger();
    const QRect panel = shelf().panel()->contentGeometry();
    click(QPointF(panel.center()));
    EXPECT_TRUE(panelShown()) << "a click on the panel";

    // The x is derived from the panel's left edge, so the point stays outside the panel if its
    // width or place changes.
    click(QPointF(panel.left() - 40, 300));
    EXPECT_FALSE(panelShown()) << "a click beside the panel";
    EXPECT_FALSE(coordinator().isShelfOpen());

    clickTrigger();
    click(QPointF(820, 12)); // another application's item
    EXPECT_FALSE(panelShown()) << "a click on another item";
}

TEST_F(ShelfPanelControllerTest, EscapeClearsASearchFirstThenClosesAndNeverReachesTheField)
{
    clickTrigger();
    QLineEdit* search = searchField();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), search) << "opening focuses the search";

    QTest::keyClicks(search, QStringLiteral("al"));
    EXPECT_EQ(search->text(), QStringLiteral("al")) << "other keys pass";
    // Created after the typing, so it counts only later edits. textEdited is emitted for edits by
    // the user and not for clear() or setText(), so clearing the search from code leaves the count
    // at 0.
    QSignalSpy edits(search, &QLineEdit::textEdited);
    QTest::keyClick(search, Qt::Key_Escape);
    wait(0);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(panelShown()) << "the first Escape only clears the search";
    EXPECT_EQ(edits.count(), 0) << "the field never saw the key";

    QTest::keyClick(search, Qt::Key_Escape);
    wait(0);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(coordinator().isShelfOpen());

    // Closing hides the panel and keeps its widgets, so the pointer is still good. The key is sent
    // directly to the hidden field to show that nothing takes it on the way any more.
    QTest::keyClicks(search, QStringLiteral("b"));
    EXPECT_EQ(search->text(), QStringLiteral("b")) << "a closed shelf leaves keys alone";
}

TEST_F(ShelfPanelControllerTest, CommandCommaOnTheShelfOpensSettingsAndClosesTheShelf)
{
    QSignalSpy settings(&coordinator(), &AppCoordinator::openSettingsRequested);
    clickTrigger();
    // Qt maps ControlModifier to the Command key on macOS. The empty search field at the end shows
    // that the comma was not typed as text.
    QTest::keyClick(searchField(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(coordinator().isShelfOpen());
    EXPECT_TRUE(searchField()->text().isEmpty());
}

// Escape closes the menu or pop-up on top, wherever in Tuckbay it is, and leaves the shelf and its search.
TEST_F(ShelfPanelControllerTest, EscapeClosesAMenuOrPopUpOverTheShelfAndNothingElse)
{
    QWidget otherWindow;
    // The window owns the picker and deletes it when the test ends.
    auto* picker = new QComboBox(&otherWindow);
    picker->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
    // popup() returns at once, so the menu has to outlive the function that opens it. Held by a
    // local there, it would be destroyed before Escape could be sent.
    std::unique_ptr<QMenu> tileMenu;
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        { "a tile's context menu",
            [&] {
                auto* tile = shelf().panel()->findChild<ShelfItemTileView*>(
                    QStringLiteral("tile:com.example.beta::b"));
                // Returns only from this function. No pop-up is then open, and the check for one
                // in the loop ends the test.
                ASSERT_NE(tile, nullptr);
                tileMenu = tile->makeContextMenu();
                tileMenu->popup(tile->mapToGlobal(QPoint(4, 4)));
            } },
        { "a picker in another window",
            [&] {
                otherWindow.show();
                picker->showPopup();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickTrigger();
        searchField()->setText(QStringLiteral("a"));
        c.open();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Qt sends keys to the focus widget inside an open pop-up, or to the pop-up itself when it
        // has none. The key is sent the same way here, since a picker's list holds the focus
        // within its pop-up.
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        wait(0);
        EXPECT_FALSE(popup->isVisible()) << "the pop-up heard the key";
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(searchField()->text(), QStringLiteral("a"));
        // Closes the shelf again, because the next row's first click on the trigger would
        // otherwise close it rather than open it.
        clickTrigger();
    }
}

// In the alias editor and while a shelf is renamed, Escape gives up that edit and nothing more.
TEST_F(ShelfPanelControllerTest, EscapeCancelsTheEditUnderWayBeforeTheSearchOrTheShelf)
{
    const std::optional<Shelf> dev = coordinator().createCustomShelf(QStringLiteral("Dev"), {});
    ASSERT_TRUE(dev);
    clickTrigger();
    // The search holds text during the alias edit, so an Escape that went too far would clear it
    // and be noticed.
    QTest::keyClicks(searchField(), QStringLiteral("b"));
    // In edit mode a click on a tile opens the alias editor instead of the item's menu, so this
    // has to come before the click.
    shelf().panel()->findChild<QPushButton*>(QStringLiteral("editButton"))->click();
    ShelfRootView* root = shelf().rootView();

    auto* tile = shelf().panel()->findChild<ShelfItemTileView*>(QStringLiteral("tile:com.example.beta::b"));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(8, 8));
    auto* alias = shelf().panel()->findChild<QLineEdit*>(QStringLiteral("aliasField"));
    ASSERT_TRUE(root->model().aliasTarget());
    alias->setText(QStringLiteral("Typed"));
    QTest::keyClick(alias, Qt::Key_Escape);
    wait(0);
    EXPECT_FALSE(root->model().aliasTarget()) << "the alias editor closed";
    EXPECT_EQ(store().alias(tile->item().stableID), std::nullopt) << "and kept nothing";
    EXPECT_EQ(searchField()->text(), QStringLiteral("b"));

    // The new shelf holds nothing that matches, so it shows only once the search is gone.
    searchField()->clear();
    ShelfSectionView* section = root->findChild<ShelfSectionView*>(QStringLiteral("section:") + dev->id);
    ASSERT_NE(section, nullptr);
    section->findChild<QToolButton*>(QStringLiteral("renameButton"))->click();
    auto* editor = section->findChild<QLineEdit*>(QStringLiteral("nameEditor"));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Typed"));
    // The search is empty by now, so an Escape that got past the name editor would close the whole
    // shelf. That is what the check on the panel below would catch.
    QTest::keyClick(editor, Qt::Key_Escape);
    wait(0);
    EXPECT_FALSE(section->isRenamingInline());
    EXPECT_EQ(store().shelfWithID(dev->id)->name, QStringLiteral("Dev"));

    EXPECT_TRUE(panelShown()) << "neither Escape closed the shelf";
    // Giving up an edit must hand the focus back to the search field, or the next Escape would go
    // to a widget that is no longer in use.
    EXPECT_EQ(QApplication::focusWidget(), searchField()) << "the next Escape goes to the search";
    QTest::keyClick(searchField(), Qt::Key_Escape);
    wait(0);
    EXPECT_FALSE(panelShown());
}

TEST_F(ShelfPanelControllerTest, GrantingAccessibilityWhileTheShelfIsOpenFillsIt)
{
    // Replaces the application that SetUp() started with one that lacks the permission from the
    // beginning.
    startWith({ { "permissions", QJsonObject { { "accessibility", false } } } });
    emit coordinator().openShelfRequested();
    wait(2);
    ASSERT_TRUE(panelShown());
    // The shelf opens without the permission but has no tiles, so a tile found later must come
    // from the grant.
    EXPECT_TRUE(shelf().panel()->findChildren<ShelfItemTileView*>().isEmpty());

    runner->runStep(sim::step::Grant { sim::PermissionKind::accessibility });
    wait(5); // the next look at the permissions and the discovery after it
    EXPECT_TRUE(panelShown());
    EXPECT_NE(
        shelf().panel()->findChild<ShelfItemTileView*>(QStringLiteral("tile:com.example.beta::b")), nullptr);
}

TEST_F(ShelfPanelControllerTest, TheBadgeCountsTuckedItemsWhenTheSettingAsks)
{
    const QString alpha = QStringLiteral("com.example.alpha::Alpha Two");
    const QString beta = QStringLiteral("com.example.beta::b");
    struct Case {
        bool badgeOn;
        QStringList hidden;
        MenuBarHidingStrategy strategy;
        QString title;
    };
    // The rows run one after another in the same application, so each sets both settings and moves
    // every live item. Nothing is left over from the row before.
    const Case cases[] = {
        { true, {}, MenuBarHidingStrategy::nativeMacOS27, QString() },
        { true, { alpha, beta }, MenuBarHidingStrategy::nativeMacOS27, QStringLiteral(" 2") },
        { false, { alpha, beta }, MenuBarHidingStrategy::nativeMacOS27, QString() },
        // The shelf launcher hides nothing, whichever shelves the items are on.
        { true, { alpha, beta }, MenuBarHidingStrategy::catalogOnly, QString() },
    };
    for (const Case& c : cases) {
        store().updateSettings([&](AppSettings& settings) {
            settings.showHiddenCountBadge = c.badgeOn;
            settings.hidingStrategy = c.strategy;
        });
        for (const LiveMenuBarItem& item : store().liveItems())
            coordinator().moveItem(
                item.id(), c.hidden.contains(item.id()) ? Shelf::hiddenID : Shelf::alwaysVisibleID);
        wait(2);
        EXPECT_EQ(trigger().title, c.title) << c.badgeOn << " " << c.hidden.join(' ').toStdString() << " "
                                            << rawValue(c.strategy).toStdString();
    }

    // Idle ticks leave the menu bar alone.
    QSignalSpy menuBar(&runner->platform().desktop(), &sim::SimulatedDesktop::menuBarChanged);
    wait(4.5);
    EXPECT_EQ(menuBar.count(), 0);
}

TEST_F(ShelfPanelControllerTest, TheContextMenuClosesTheShelfFirstAndOffersItsEntriesInOrder)
{
    clickTrigger();
    clickTrigger(MouseButton::right);
    EXPECT_FALSE(panelShown()) << "the shelf closes before the menu shows";
    QMenu* menu = shelf().contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The menu hangs 4 points below the trigger, where the panel leaves 6.
    EXPECT_EQ(menu->pos().y(), qRound(trigger().frame.bottom() + 4));

    QStringList entries;
    // Text and shortcut are joined without a gap, hence "Settings…Ctrl+,". toString() gives Qt's
    // portable form, which says Ctrl on macOS too. The first entry has its hotkey in the text and
    // no shortcut of its own.
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("—")
                                          : action->text() + action->shortcut().toString());
    EXPECT_EQ(entries,
        QStringList({ "Open Tuckbay (⌥⌘M)", "Refresh Menu Bar ItemsCtrl+R", "Sync Menu Bar Layout", "—",
            "Settings…Ctrl+,", "Check for Updates…", "—", "Quit TuckbayCtrl+Q" }));

    menu->actions().at(0)->trigger();
    EXPECT_TRUE(panelShown()) << "Open Tuckbay opens it again";
}

TEST_F(ShelfPanelControllerTest, AControlClickAlsoOpensTheMenuWhoseEntriesReachTheCoordinator)
{
    // Opens the menu with a Control-click each time and returns the entry without triggering it,
    // so the caller decides when it acts. If the title is missing, the failure is recorded and the
    // first entry returned, so that the caller has an action to trigger.
    const auto entry = [this](const QString& title) {
        clickTrigger(MouseButton::left, controlEventFlag);
        QMenu* menu = shelf().contextMenu();
        EXPECT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == title)
                return action;
        }
        ADD_FAILURE() << title.toStdString();
        return menu->actions().first();
    };

    QSignalSpy settings(&coordinator(), &AppCoordinator::openSettingsRequested);
    // Opens the shelf first, so the check after the entry has run also shows that a Control-click
    // on the trigger closes it.
    clickTrigger();
    entry(QStringLiteral("Settings…"))->trigger();
    EXPECT_EQ(settings.count(), 1);
    // The request carries one argument, an optional string, which the menu leaves empty.
    EXPECT_EQ(settings.first().first().value<std::optional<QString>>(), std::nullopt);
    EXPECT_FALSE(panelShown());

    QSignalSpy refreshing(&coordinator(), &AppCoordinator::isRefreshingChanged);
    entry(QStringLiteral("Refresh Menu Bar Items"))->trigger();
    wait(2);
    // The signal is emitted on both changes of the flag, so one full refresh counts 2. More is
    // allowed, since another refresh may run in the same two seconds.
    EXPECT_GE(refreshing.count(), 2) << "a refresh began and ended";

    QSignalSpy quit(&shelf(), &ShelfPanelController::quitRequested);
    entry(QStringLiteral("Quit Tuckbay"))->trigger();
    EXPECT_EQ(quit.count(), 1);
    // The signal comes at once, but the controller is taken down only when the event loop runs.
    // From here on shelf() must not be called, as it would dereference null.
    wait(0);
    EXPECT_EQ(app().shelf(), nullptr) << "Tuckbay has quit";
}

TEST_F(ShelfPanelControllerTest, ReopeningPlacesThePanelAgainAtTheWidthOfTheMoment)
{
    clickTrigger();
    // The panel has now been built and shown at the old width. The new one is set while it is
    // closed, so only the next opening can pick it up.
    clickTrigger();
    store().updateSettings([](AppSettings& settings) { settings.popoverWidth = 300; });
    clickTrigger();
    EXPECT_EQ(shelf().panel()->contentGeometry().width(), 300);
    EXPECT_EQ(shelf().rootView()->width(), 300);

    // The hotkey opens an open shelf again: one more refresh, and one click elsewhere still closes it.
    QSignalSpy refreshing(&coordinator(), &AppCoordinator::isRefreshingChanged);
    emit coordinator().openShelfRequested();
    wait(2);
    EXPECT_GE(refreshing.count(), 2);
    click(QPointF(20, 400));
    EXPECT_FALSE(panelShown());
}

// Through the whole system: a click on a tile opens that item's own menu in the menu bar, and the tile's
// "Secondary Click" entry opens it with the right button.
TEST_F(ShelfPanelControllerTest, ATileClickOpensThatItemsMenu)
{
    const QString beta = QStringLiteral("com.example.beta::b");
    const struct {
        const char* what;
        std::function<void(ShelfItemTileView*)> click;
        const char* button;
    } cases[] = {
        { "a click",
            [](ShelfItemTileView* tile) { QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(8, 8)); },
            "left" },
        { "the secondary click",
            [](ShelfItemTileView* tile) {
                // The menu is never shown: triggering its action is enough, and it is destroyed
                // when this function returns. The entry is picked by position, so one added above
                // it would change which action runs.
                const std::unique_ptr<QMenu> menu = tile->makeContextMenu();
                menu->actions().at(1)->trigger();
            },
            "right" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickTrigger();
        auto* tile = shelf().panel()->findChild<ShelfItemTileView*>("tile:" + beta);
        ASSERT_NE(tile, nullptr);
        // The log keeps the menus of earlier rows, so the new menu is recognised by the count
        // growing by exactly one.
        const qsizetype before = menusOpened().size();
        c.click(tile);
        wait(2);
        const QJsonArray opened = menusOpened();
        ASSERT_EQ(opened.size(), before + 1);
        EXPECT_EQ(opened.last()["id"].toString(), beta);
        EXPECT_EQ(opened.last()["button"].toString(), c.button);
    }
}

// The refreshes after a launch or a quit capture nothing: the other tiles must stay as they were, with
// the icons captured when the shelf opened, not their applications' icons.
TEST_F(ShelfPanelControllerTest, ALaunchOrAQuitChangesOnlyThatApplicationsTiles)
{
    const QString beta = QStringLiteral("com.example.beta::b");
    const QString late = QStringLiteral("com.example.late::l");
    const auto tiles = [this] {
        QHash<QString, ShelfItemTileView*> byID;
        for (ShelfItemTileView* tile : shelf().panel()->findChildren<ShelfItemTileView*>()) {
            // findChildren() also returns tiles that are hidden, and those must not count as being
            // on the shelf. isVisibleTo() asks whether a tile would show along with the panel.
            if (tile->isVisibleTo(shelf().panel()))
                byID.insert(tile->item().id(), tile);
        }
        return byID;
    };
    const auto blueOf = [](ShelfItemTileView* tile) {
        // Draws the tile as it looks now and measures the nearly pure blue in it, so the check
        // covers what is painted and not just the stored icon.
        const QImage picture = tile->grab().toImage();
        return test::pixelsNear(picture, picture.rect(), QColor(0, 0, 255));
    };
    clickTrigger();
    wait(2);
    const QHash<QString, ShelfItemTileView*> before = tiles();
    ASSERT_TRUE(before.contains(beta));
    ASSERT_GT(blueOf(before[beta]), 8) << "the opening captured beta's blue item";
    QHash<QString, std::optional<QImage>> icons;
    // The icons are copied before anything changes, because a tile that stays may be given a new
    // item, and its current icon would then be compared with itself.
    for (auto tile = before.begin(); tile != before.end(); ++tile)
        icons.insert(tile.key(), tile.value()->item().icon);

    // The order matters: the launch adds the late tile and quitting the same application removes
    // it, so the second step starts from what the first left.
    for (const sim::Step& step :
        { sim::Step(sim::step::Launch { 105 }), sim::Step(sim::step::Quit { 105 }) }) {
        runner->runStep(step);
        wait(2);
        const QHash<QString, ShelfItemTileView*> after = tiles();
        EXPECT_EQ(after.contains(late), std::holds_alternative<sim::step::Launch>(step));
        for (auto tile = before.begin(); tile != before.end(); ++tile) {
            SCOPED_TRACE(tile.key().toStdString());
            ShelfItemTileView* now = after.value(tile.key());
            // Compares the widgets themselves: a tile rebuilt with the same content would fail.
            // The old pointer is only compared, not followed, so a deleted tile does no harm here.
            EXPECT_EQ(now, tile.value()) << "the tile stays";
            if (now) {
                EXPECT_EQ(now->item().icon, icons[tile.key()]) << "with its icon";
            }
        }
        ASSERT_TRUE(after.contains(beta));
        EXPECT_GT(blueOf(after[beta]), 8);
    }
}

TEST_F(ShelfPanelControllerTest, TheTriggerFrameIsTheItemsPlaceAsDiscoverySeesIt)
{
    const std::optional<QRectF> frame = shelf().triggerFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, trigger().frame);
    // The coordinator must hold this very controller as its provider, so that discovery gets the
    // same frame as the one checked above.
    EXPECT_EQ(coordinator().triggerFrameProvider(), &shelf());
}

} // namespace

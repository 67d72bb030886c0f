/*
 * Runs the whole shelf view over a real store and coordinator on a simulated desktop, finding
 * widgets by object name and working them with clicks, keys, drags and signals. What a gesture did
 * is read from the store, the coordinator's notice, the view's model or the recording controller.
 * Two kinds of time are at work: the coordinator's delays pass when the simulated clock is
 * advanced, while Qt animations are jumped to their end with finish(). Tests that measure geometry
 * also show the view, and several let the layouts settle first. Each case builds a fresh panel, so
 * no state carries over.
 */
#include "ui/shelf/ShelfRootView.h"

#include "core/menubar/MenuBarHidingEngine.h"
#include "support/CoordinatorWorld.h"
#include "support/LiveItems.h"
#include "support/RecordingMenuBarController.h"
#include "ui/common/Symbols.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

const LiveMenuBarItem alpha = onlineItem(101, "com.example.alpha", "a1");
const LiveMenuBarItem beta = onlineItem(102, "com.example.beta", "b");
const LiveMenuBarItem gauge = onlineItem(106, "com.example.gauge", "g");
const LiveMenuBarItem delta = onlineItem(107, "com.example.delta", "d");

// The panel over a real store and coordinator, on the simulated desktop's workspace and clock.
struct Panel : CoordinatorWorld<RecordingMenuBarController> {
    // The scenario reaches the base before the view is built, so a permission it denies is already
    // denied when the view first looks. That is why the accessibility banner can be tested without
    // start().
    explicit Panel(const QByteArray& scenario = standardScenario)
        : CoordinatorWorld(scenario)
    {
    }

    // The coordinator's first refresh: the items land on Always Visible, the new items' default shelf.
    void start(const QList<LiveMenuBarItem>& found = { alpha, beta })
    {
        // Kept out of the constructor so that a test can look at the panel before the first
        // refresh, or change a setting that this refresh should already follow. The items must be
        // in place before the coordinator starts.
        controller.discovered = found;
        coordinator.start();
        sim.clock.advance(1s);
    }

    template <typename T> T* find(const QString& name) const
    {
        // Searches all descendants by object name. The expectation does not stop the test, so a
        // wrong name is reported here before the caller goes on with the null.
        T* child = view.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }

    // Asks whether the widget would show if the view did, which gives an answer even in the many
    // tests that never show the view.
    bool shows(const QString& name) const { return find<QWidget>(name)->isVisibleTo(&view); }

    QStringList sectionIDs() const
    {
        QStringList ids;
        // Object names have the form "section:" and the shelf's identifier. Taking the fields from
        // 1 to the end drops the prefix and keeps an identifier whole even if it has colons of its
        // own.
        for (const ShelfSectionView* section : view.sections())
            ids << section->objectName().section(':', 1);
        return ids;
    }

    ShelfSectionView* section(const QString& shelfID) const
    {
        return find<ShelfSectionView>("section:" + shelfID);
    }

    // The raw identifiers of the tiles showing a selection.
    QStringList selected() const
    {
        QStringList ids;
        // Tiles that are hidden but still children of the view are passed over. The list follows
        // the order of the children, not the reading order, which is enough because the tests
        // expect one selected tile at most.
        for (const ShelfItemTileView* tile : view.findChildren<ShelfItemTileView*>())
            if (tile->isSelected() && tile->isVisibleTo(&view))
                ids << tile->item().id();
        return ids;
    }

    // The comma operator runs useIconTheme() first and then yields the coordinator, so the icon
    // theme is set before the view makes its first symbol. Without the inner parentheses both
    // would be passed as arguments.
    ShelfRootView view { (Symbols::useIconTheme(), coordinator) };
};

void drop(QWidget& target, const QString& text)
{
    // Both the data and the event live on the stack, which works because the target handles the
    // drop before this function returns.
    QMimeData data;
    data.setText(text);
    // Straight to the widget: the application delivers drops only while a drag of its own is under way.
    QDropEvent event(QPointF(20, 20), Qt::MoveAction, &data, Qt::LeftButton, {});
    // The cast is needed because event() is protected in QWidget but public in QObject; the
    // virtual call still reaches the target's own handler.
    static_cast<QObject&>(target).event(&event);
}

// Tests look at where an animation arrives, not at the way there.
void finish(QVariantAnimation* animation)
{
    // The total duration includes the loops, so this goes to the end of the last one. Animations
    // do not follow the simulated clock, so advancing that clock would not bring them to their
    // end.
    animation->setCurrentTime(animation->totalDuration());
}

} // namespace

TEST(ShelfRootView, OneSectionPerShelfInTheStoresOrderAndLiveCounters)
{
    Panel panel;
    // The two built-in shelves are there before anything has been discovered.
    EXPECT_EQ(panel.sectionIDs(), QStringList({ Shelf::alwaysVisibleID, Shelf::hiddenID }));
    EXPECT_EQ(panel.find<QLabel>("counters")->text(), "0 visible · 0 tucked");

    panel.start();
    EXPECT_EQ(panel.section(Shelf::alwaysVisibleID)->tiles().size(), 2);
    EXPECT_EQ(panel.find<QLabel>("counters")->text(), "2 visible · 0 tucked");

    // Beta leaves the visible count and enters the tucked one, so 2 and 0 become 1 and 1. Neither
    // this nor the new shelf needs another refresh to show.
    panel.coordinator.moveItem(beta.id(), Shelf::hiddenID);
    const std::optional<Shelf> dev = panel.store.createCustomShelf("Dev", ShelfAccentColor::amber);
    EXPECT_EQ(panel.sectionIDs(), QStringList({ Shelf::alwaysVisibleID, Shelf::hiddenID, dev->id }));
    EXPECT_EQ(panel.section(Shelf::hiddenID)->tiles().size(), 1);
    EXPECT_EQ(panel.find<QLabel>("counters")->text(), "1 visible · 1 tucked");
}

TEST(ShelfRootView, TypingFiltersAtOnceAndLeavesOutShelvesWithNothingToShow)
{
    // An empty query shows even Dev, which holds nothing, while any text leaves out the shelves
    // without a match. The row in capitals shows that case is ignored.
    const struct {
        const char* query;
        QStringList sections;
        bool noMatch;
    } cases[] = {
        { "", { Shelf::alwaysVisibleID, Shelf::hiddenID, "dev" }, false },
        { "alp", { Shelf::alwaysVisibleID }, false },
        { "BETA", { Shelf::hiddenID }, false },
        { "zzz", {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Panel panel;
        panel.start();
        panel.coordinator.moveItem(beta.id(), Shelf::hiddenID);
        const QString dev = panel.store.createCustomShelf("Dev", ShelfAccentColor::amber)->id;

        QTest::keyClicks(panel.find<QLineEdit>("searchField"), c.query);
        QStringList expected = c.sections;
        // The custom shelf's identifier is known only once it is made, so the rows write "dev" and
        // the real one is put in here.
        expected.replaceInStrings("dev", dev);
        EXPECT_EQ(panel.sectionIDs(), expected);
        EXPECT_EQ(panel.shows("noMatchNotice"), c.noMatch);
        EXPECT_EQ(panel.shows("clearSearchButton"), *c.query != '\0');

        // In the row without a query the button is hidden, but click() still reaches it and the
        // panel must stay as it was.
        panel.find<QToolButton>("clearSearchButton")->click();
        EXPECT_EQ(panel.view.model().query(), "");
        EXPECT_EQ(panel.sectionIDs().size(), 3);
        EXPECT_FALSE(panel.shows("noMatchNotice"));
    }
}

TEST(ShelfRootView, ADropOnASectionMovesTheItemThroughTheCoordinator)
{
    Panel panel;
    panel.start();
    drop(*panel.section(Shelf::hiddenID), beta.id());
    EXPECT_EQ(panel.store.shelf(beta.stableID).id, Shelf::hiddenID);
    EXPECT_EQ(panel.coordinator.statusToast(), "Hidden from menu bar → Hidden");
    EXPECT_EQ(panel.section(Shelf::hiddenID)->tiles().size(), 1);
    // The notice slides in, so its final state is looked at once the motion has been brought to
    // its end.
    finish(panel.find<QVariantAnimation>("toastMotion"));
    EXPECT_TRUE(panel.shows("toast"));
    EXPECT_EQ(panel.find<QLabel>("toast")->text(), "Hidden from menu bar → Hidden");

    // Three seconds are more than a notice's time. The coordinator has dropped it by then, but the
    // label stays up until its leaving motion ends, which is the next step.
    panel.sim.clock.advance(3s);
    EXPECT_TRUE(panel.shows("toast")); // leaving
    finish(panel.find<QVariantAnimation>("toastMotion"));
    EXPECT_FALSE(panel.shows("toast"));
}

namespace {

void send(QWidget* widget, QEvent::Type type)
{
    // Sent through the application, so event filters on the widget see the event too, unlike the
    // drop above that goes straight to the target.
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// A store's notice with a path in it wraps inside the panel, the path shortened in its middle; the whole
// text is what screen readers read, and stays in the tooltip. A short notice is one line, a capsule.
TEST(ShelfRootView, ALongNoticeWrapsInsideThePanelAndIsAnnouncedInFull)
{
    // The path has no space in it, so wrapping between words cannot fit it into the panel and it
    // has to be shortened.
    const QString path = "/home/someone/.local/share/tuckbay/backups/a/deeply/nested/folder/"
                         "shelves-unreadable-2026-12-18T00-32-59.json";
    const QString notice = "Tuckbay couldn't read your shelf layout (unexpected end of data) and started "
                           "from the defaults. The old file was moved to "
        + path + ".";
    Panel panel;
    panel.view.resize(396, 560);
    panel.view.show();
    panel.coordinator.showToast(notice);
    // The position and size are measured only after the motion, when the notice has come to rest.
    finish(panel.find<QVariantAnimation>("toastMotion"));

    auto* toast = panel.find<QLabel>("toast");
    EXPECT_GE(toast->x(), 16);
    EXPECT_LE(toast->geometry().right(), 396 - 16);
    // Three text lines or more prove that the notice wrapped rather than being cut to a single
    // line.
    EXPECT_GE(toast->height(), 3 * toast->fontMetrics().height());
    const int room = toast->contentsRect().width();
    // Each piece between white space must fit the label's inner width. A wider one could not be
    // broken there and would run out of the notice.
    for (const QString& word : toast->text().split(QRegularExpression("\\s")))
        EXPECT_LE(toast->fontMetrics().horizontalAdvance(word), room) << word.toStdString();
    // Together these four pin the shortening to the middle: the sentence's beginning, the path's
    // beginning and the file name's end with its full stop remain, and the ellipsis stands between
    // them.
    EXPECT_TRUE(toast->text().startsWith("Tuckbay couldn't read your shelf layout"));
    EXPECT_TRUE(toast->text().contains("/home/some"));
    EXPECT_TRUE(toast->text().contains("59.json."));
    EXPECT_TRUE(toast->text().contains("…"));
    EXPECT_EQ(toast->toolTip(), notice);
    EXPECT_EQ(toast->accessibleName(), notice);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toast);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), notice);

    // The same label is used again, so what the long notice left behind must go: the tooltip is
    // emptied, because a short text is already shown whole.
    panel.coordinator.showToast("Hello");
    EXPECT_EQ(toast->text(), "Hello");
    EXPECT_EQ(toast->toolTip(), "");
    // Less than two text lines high means one line with its padding.
    EXPECT_LT(toast->height(), 2 * toast->fontMetrics().height());
    // Centred in the panel's 396 pixels; the division is in whole pixels, as the position is.
    EXPECT_EQ(toast->x(), (396 - toast->width()) / 2);
}

// The notice stays while the pointer rests on it, and gets its full time once the pointer leaves or the
// panel goes.
TEST(ShelfRootView, ANoticeStaysWhileThePointerRestsOnIt)
{
    for (const bool panelCloses : { false, true }) {
        SCOPED_TRACE(panelCloses ? "the panel closes" : "the pointer leaves");
        Panel panel;
        panel.view.show();
        panel.coordinator.showToast("Created shelf \"Dev\"");
        finish(panel.find<QVariantAnimation>("toastMotion"));
        auto* toast = panel.find<QLabel>("toast");
        send(toast, QEvent::Enter);
        // A minute is far beyond a notice's usual time, so only the resting pointer can be what
        // keeps it.
        panel.sim.clock.advance(60s);
        EXPECT_EQ(panel.coordinator.statusToast(), "Created shelf \"Dev\"");

        // Closing the panel has to end the hold just as a leaving pointer does, or the notice
        // would wait for a pointer that is no longer over it.
        if (panelCloses)
            panel.view.hide();
        else
            send(toast, QEvent::Leave);
        // The time starts over when the hold ends, in spite of the minute already gone: the notice
        // is still there after 2.5 seconds and gone after 2.7.
        panel.sim.clock.advance(2.5s);
        EXPECT_EQ(panel.coordinator.statusToast(), "Created shelf \"Dev\"");
        panel.sim.clock.advance(0.2s);
        EXPECT_EQ(panel.coordinator.statusToast(), std::nullopt);
    }
}

// The shelf launcher hides nothing: an item leaving Always Visible has only moved, and none is tucked.
TEST(ShelfRootView, WithoutHidingNothingIsSaidToBeHidden)
{
    Panel panel;
    // Set before the start, so that the first refresh already runs under this strategy.
    panel.store.updateSettings(
        [](AppSettings& settings) { settings.hidingStrategy = MenuBarHidingStrategy::catalogOnly; });
    panel.start();
    drop(*panel.section(Shelf::hiddenID), beta.id());
    EXPECT_EQ(panel.store.shelf(beta.stableID).id, Shelf::hiddenID);
    EXPECT_EQ(panel.coordinator.statusToast(), "Moved \"beta\" to Hidden");
    // Both items count as visible although beta is on Hidden, and the tucked part is left out
    // altogether.
    EXPECT_EQ(panel.find<QLabel>("counters")->text(), "2 visible");

    // The shelves stay as they are and only the strategy changes, so the counter has to follow the
    // setting as well as the items: the same layout now reads 1 and 1.
    panel.store.updateSettings(
        [](AppSettings& settings) { settings.hidingStrategy = MenuBarHidingStrategy::spacerBarrier; });
    EXPECT_EQ(panel.find<QLabel>("counters")->text(), "1 visible · 1 tucked");
}

TEST(ShelfRootView, AClickOnATileReachesTheItemOrInEditModeOpensTheAliasEditor)
{
    Panel panel;
    panel.start();
    ShelfItemTileView* tile = panel.section(Shelf::alwaysVisibleID)->tiles().constFirst();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
    panel.sim.clock.advance(1s);
    EXPECT_EQ(panel.controller.triggered, QStringList({ alpha.id() }));
    EXPECT_FALSE(panel.shows("aliasEditorBarBox"));

    panel.find<QPushButton>("editButton")->click();
    // The tile is looked up again, since entering edit mode may have replaced the one held from
    // before.
    tile = panel.section(Shelf::alwaysVisibleID)->tiles().constFirst();
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
    // Gives a click that wrongly went to the item time to arrive, so that the count of 1 below is
    // still the first click's.
    panel.sim.clock.advance(1s);
    EXPECT_EQ(panel.controller.triggered.size(), 1);
    EXPECT_TRUE(panel.shows("aliasEditorBarBox"));
    // Without an alias the field starts from the app's name; the next test shows it starting from
    // the alias when there is one.
    EXPECT_EQ(panel.find<QLineEdit>("aliasField")->text(), "alpha");
}

TEST(ShelfRootView, TheAliasEditorSavesResetsOrCloses)
{
    // A row without typed text leaves the field as the editor filled it. Saving reports success
    // even when nothing changed, resetting ignores the typed text and removes the old alias, and
    // closing keeps the old alias. The last two post no notice.
    const struct {
        const char* what;
        std::optional<QString> typed;
        const char* button;
        std::optional<QString> alias;
        std::optional<QString> toast;
    } cases[] = {
        { "save", "Mail", "saveAliasButton", "Mail", "Updated label for alpha" },
        { "save unchanged", std::nullopt, "saveAliasButton", "Old", "Updated label for alpha" },
        { "reset", "Mail", "resetAliasButton", std::nullopt, std::nullopt },
        { "close", "Mail", "closeAliasButton", "Old", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        panel.start();
        panel.store.setCustomAlias(alpha.id(), "Old");
        panel.find<QPushButton>("editButton")->click();
        // The section's signal is emitted directly, so the test depends on the view's answer to it
        // and not on how a tile asks for a new name.
        emit panel.section(Shelf::alwaysVisibleID)->renameAliasRequested(alpha.id());
        QLineEdit* field = panel.find<QLineEdit>("aliasField");
        EXPECT_EQ(field->text(), "Old");
        if (c.typed)
            field->setText(*c.typed);

        // Looked up by the common base class, so the rows need not care which kind of button each
        // name belongs to.
        panel.find<QAbstractButton>(c.button)->click();
        EXPECT_EQ(panel.store.alias(alpha.stableID), c.alias);
        EXPECT_EQ(panel.coordinator.statusToast(), c.toast);
        EXPECT_EQ(panel.view.model().aliasTarget(), std::nullopt);
        EXPECT_FALSE(panel.shows("aliasEditorBarBox"));
    }
}

TEST(ShelfRootView, LeavingEditModeClosesTheAliasEditorWithoutSaving)
{
    Panel panel;
    panel.start();
    QPushButton* edit = panel.find<QPushButton>("editButton");
    edit->click();
    EXPECT_EQ(edit->text(), "Done");
    EXPECT_TRUE(panel.shows("editModeBannerBox"));
    EXPECT_EQ(panel.find<QLabel>("footerHint")->text(), "Drag items between shelves");
    emit panel.section(Shelf::alwaysVisibleID)->renameAliasRequested(alpha.id());
    // Left unsaved on purpose: if leaving edit mode saved the draft, the store would have an alias
    // at the end.
    panel.find<QLineEdit>("aliasField")->setText("Mail");

    edit->click();
    EXPECT_EQ(edit->text(), "Edit");
    EXPECT_FALSE(panel.shows("editModeBannerBox"));
    EXPECT_EQ(panel.find<QLabel>("footerHint")->text(), "Click item to open menu");
    EXPECT_FALSE(panel.shows("aliasEditorBarBox"));
    EXPECT_EQ(panel.store.alias(alpha.stableID), std::nullopt);
}

TEST(ShelfRootView, OfflineItemsShowOnlyInEditModeWhenTheSettingAllows)
{
    // Two tiles need both edit mode and the setting; with either one missing, beta's tile stays
    // away.
    const struct {
        bool editMode;
        bool showOffline;
        qsizetype tiles;
    } cases[] = { { false, true, 1 }, { true, true, 2 }, { true, false, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edit " << c.editMode << " setting " << c.showOffline);
        Panel panel;
        panel.start();
        // The next discovery finds alpha alone and beta's process is gone, so the refresh leaves
        // beta offline.
        panel.controller.discovered = { alpha };
        panel.sim.platform.desktop().quit(beta.pid);
        panel.sim.clock.advance(1s);
        // The store must still hold beta. Otherwise a single tile would say nothing about whether
        // offline items are filtered.
        ASSERT_EQ(panel.store.items(Shelf::alwaysVisibleID, "", true).size(), 2);

        if (c.editMode)
            panel.find<QPushButton>("editButton")->click();
        // Changed last, with the panel already in its mode, so the tiles must also follow the
        // setting without another refresh.
        panel.store.updateSettings(
            [&](AppSettings& settings) { settings.showOfflineItemsInEditMode = c.showOffline; });
        EXPECT_EQ(panel.section(Shelf::alwaysVisibleID)->tiles().size(), c.tiles);
    }
}

TEST(ShelfRootView, TheComposerTrimsRefusesBlankNamesAndCancels)
{
    // The blank name is tried both ways because Return does not go through the disabled button, so
    // the refusal has to hold there too.
    const struct {
        const char* typed;
        bool returnKey;
        bool addEnabled;
        std::optional<QString> created;
    } cases[] = {
        { "  Dev Tools  ", false, true, "Dev Tools" },
        { " Media ", true, true, "Media" },
        { "   ", false, false, std::nullopt },
        { "   ", true, false, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Panel panel;
        panel.find<QToolButton>("newShelfButton")->click();
        EXPECT_TRUE(panel.shows("newShelfComposerBox"));
        // Chosen before the name is typed; the colour must reach the new shelf and is still the
        // chosen one after either outcome.
        panel.find<QToolButton>("accent:amber")->click();
        QLineEdit* name = panel.find<QLineEdit>("newShelfNameField");
        name->setText(c.typed);
        QPushButton* add = panel.find<QPushButton>("addShelfButton");
        EXPECT_EQ(add->isEnabled(), c.addEnabled);

        if (c.returnKey)
            QTest::keyClick(name, Qt::Key_Return);
        else
            add->click();
        // The composer leaves with a motion, so it counts as hidden only at the end of it. In the
        // refused rows it must still be open even then.
        finish(panel.find<QVariantAnimation>("composerMotion"));
        if (c.created) {
            // The two built-in shelves and the new one. Stops here if the shelf is missing, as the
            // lines below read the last shelf as the new one.
            ASSERT_EQ(panel.store.shelves().size(), 3);
            EXPECT_EQ(panel.store.shelves().constLast().name, *c.created);
            EXPECT_EQ(panel.store.shelves().constLast().accent, ShelfAccentColor::amber);
            EXPECT_EQ(panel.coordinator.statusToast(), "Created shelf \"" + *c.created + "\"");
            EXPECT_FALSE(panel.shows("newShelfComposerBox"));
            EXPECT_EQ(name->text(), "");
            EXPECT_EQ(panel.sectionIDs().size(), 3);
        } else {
            EXPECT_EQ(panel.store.shelves().size(), 2);
            EXPECT_EQ(panel.coordinator.statusToast(), std::nullopt);
            EXPECT_TRUE(panel.shows("newShelfComposerBox"));
            // A refused name stays in the field as typed, spaces included, while an accepted one
            // is cleared.
            EXPECT_EQ(name->text(), c.typed);
        }
        EXPECT_EQ(panel.view.model().newShelfAccent(), ShelfAccentColor::amber);
    }

    Panel panel;
    panel.find<QToolButton>("newShelfButton")->click();
    panel.find<QLineEdit>("newShelfNameField")->setText("Dev");
    panel.find<QPushButton>("cancelShelfButton")->click();
    // The model leaves the composing state at once, and the widget follows when its motion ends.
    EXPECT_FALSE(panel.view.model().isAddingShelf());
    finish(panel.find<QVariantAnimation>("composerMotion"));
    EXPECT_FALSE(panel.shows("newShelfComposerBox"));
    EXPECT_EQ(panel.find<QLineEdit>("newShelfNameField")->text(), "");
    EXPECT_EQ(panel.store.shelves().size(), 2);
}

TEST(ShelfRootView, TheAccessibilityBannerAndTheEmptyDiscoveryNoticeFollowPermissionAndItems)
{
    // Without the permission no items are found either, yet only the banner shows: the notice
    // about an empty discovery is kept for when access is granted.
    const struct {
        bool granted;
        bool items;
        bool banner, emptyNotice;
    } cases[] = {
        { true, true, false, false },
        { true, false, false, true },
        { false, false, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "granted " << c.granted << " items " << c.items);
        Panel panel(scenarioWith({ { "permissions", QJsonObject { { "accessibility", c.granted } } } }));
        panel.start(c.items ? QList { alpha } : QList<LiveMenuBarItem> {});
        EXPECT_EQ(panel.shows("accessibilityBannerBox"), c.banner);
        EXPECT_EQ(panel.shows("emptyDiscoveryNotice"), c.emptyNotice);
    }
}

TEST(ShelfRootView, TheApplicationsInstallBannerShowsOnlyWhileTheNativeStrategyWaitsForTheMove)
{
    const struct {
        bool mustMove;
        MenuBarHidingStrategy strategy;
        bool banner;
    } cases[] = {
        { true, MenuBarHidingStrategy::nativeMacOS27, true },
        { true, MenuBarHidingStrategy::spacerBarrier, false },
        { false, MenuBarHidingStrategy::nativeMacOS27, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mustMove);
        Panel panel;
        panel.store.updateSettings([&](AppSettings& settings) { settings.hidingStrategy = c.strategy; });
        // Choosing the native strategy is not enough by itself; the banner waits until the hiding
        // engine reports that the move is required.
        EXPECT_FALSE(panel.shows("applicationsInstallBannerBox"));
        // Set after the view is built, so the banner has to react to the change and not just to
        // the state at the start.
        panel.controller.hiding.setRequiresMoveToApplications(c.mustMove);
        EXPECT_EQ(panel.shows("applicationsInstallBannerBox"), c.banner);
    }
}

TEST(ShelfRootView, GrantAsksForAccessibilityAndTheBannerGoesOnceItIsGiven)
{
    // The scenario denies access at first and lets the prompt grant it, so one click on the button
    // takes the panel through the whole change.
    Panel panel(scenarioWith(
        { { "permissions", QJsonObject { { "accessibility", false }, { "grantOnPrompt", true } } } }));
    ASSERT_TRUE(panel.shows("accessibilityBannerBox"));
    panel.find<QPushButton>("grantButton")->click();
    EXPECT_TRUE(panel.permissions.isAccessibilityGranted());
    EXPECT_FALSE(panel.shows("accessibilityBannerBox"));
}

// Only what a change shows is made again: not for other settings, nor for the badge, nor for a discovery
// that finds the same items in new places; a change to one shelf leaves the others' widgets as they are,
// and within a shelf only the tiles that changed are made again.
TEST(ShelfRootView, OnlyChangesTheSectionsShowRebuildThem)
{
    const QStringList all = { "Always Visible", "Hidden", "Dev" };
    const QStringList everyTile = { alpha.id(), beta.id() };
    // Remade sections are listed by shelf name and remade tiles by item identifier. An empty list
    // means that the widgets from before the change are still in use.
    const struct {
        const char* what;
        std::function<void(Panel&)> change;
        QStringList sectionsRemade;
        QStringList tilesRemade;
    } cases[] = {
        { "another setting",
            [](Panel& panel) {
                panel.store.updateSettings(
                    [](AppSettings& settings) { settings.autoCloseOnItemClick = false; });
            },
            {}, {} },
        { "the badge", [](Panel& panel) { emit panel.coordinator.badgeNeedsUpdate(); }, {}, {} },
        { "a notice", [](Panel& panel) { panel.coordinator.showToast("Hello"); }, {}, {} },
        { "the same items found in new places",
            [](Panel& panel) {
                // Hands the store its own items back with their frames 40 to the left. The
                // identifiers stay the same, so no tile has a reason to be replaced.
                QList<LiveMenuBarItem> items = panel.store.liveItems();
                for (LiveMenuBarItem& item : items)
                    item.frame.translate(-40, 0);
                panel.store.reconcile(items, {}, {});
            },
            {}, {} },
        { "a new icon",
            [](Panel& panel) {
                QList<LiveMenuBarItem> items = panel.store.liveItems();
                QImage icon(16, 16, QImage::Format_ARGB32);
                icon.fill(Qt::red);
                // Only the first item gets another icon, and its tile has to take it in place,
                // which a later test checks on the tile itself.
                items.front().icon = icon;
                panel.store.reconcile(items, {}, {});
            },
            {}, {} },
        // Hidden showed the invitation to drop, which gives way to tiles.
        { "one item moves", [](Panel& panel) { panel.coordinator.moveItem(beta.id(), Shelf::hiddenID); },
            { "Hidden" }, { beta.id() } },
        { "an alias", [](Panel& panel) { panel.store.setCustomAlias(alpha.id(), "Mail"); }, {},
            { alpha.id() } },
        { "the labeled layout",
            [](Panel& panel) {
                panel.store.updateSettings([](AppSettings& settings) {
                    settings.labeledLayout = LabeledShelfLayout::singleColumnList;
                });
            },
            all, everyTile },
        { "a shelf's labels", [](Panel& panel) { panel.store.toggleShelfLabels(Shelf::hiddenID); },
            { "Hidden" }, {} },
        // Every tile offers the shelves to move to.
        { "a new shelf", [](Panel& panel) { panel.store.createCustomShelf("IO", ShelfAccentColor::sky); },
            all + QStringList { "IO" }, everyTile },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        panel.start();
        // Made before the widgets are noted down, so Dev counts as an old section and "a new
        // shelf" adds IO alone.
        panel.store.createCustomShelf("Dev", ShelfAccentColor::amber);
        // The old pointers are kept only for comparison. They must not be followed after the
        // change, since their widgets may have been deleted by then.
        const QList<ShelfSectionView*> sectionsBefore = panel.view.sections();
        QList<ShelfItemTileView*> tilesBefore;
        for (ShelfSectionView* section : sectionsBefore)
            tilesBefore += section->tiles();
        c.change(panel);
        QStringList sectionsRemade;
        QStringList tilesRemade;
        for (ShelfSectionView* section : panel.view.sections()) {
            if (!sectionsBefore.contains(section))
                sectionsRemade << section->content().shelf.name;
            // Looked at in kept sections too, because a section can stay while one of its tiles is
            // replaced, as with the alias.
            for (ShelfItemTileView* tile : section->tiles()) {
                if (!tilesBefore.contains(tile))
                    tilesRemade << tile->item().id();
            }
        }
        EXPECT_EQ(sectionsRemade, c.sectionsRemade);
        EXPECT_EQ(tilesRemade, c.tilesRemade);
        // However little is made again, there must still be one section for each shelf, with none
        // left over.
        EXPECT_EQ(panel.view.sections().size(), panel.store.shelves().size());
    }
}

// A section that keeps its tiles shows its new count, once.
TEST(ShelfRootView, AKeptSectionCountsWhatItHoldsNow)
{
    Panel panel;
    panel.start();
    ShelfSectionView* alwaysVisible = panel.section(Shelf::alwaysVisibleID);
    panel.coordinator.moveItem(beta.id(), Shelf::hiddenID);
    // Makes sure the section was kept. A section made anew would show the right count without
    // proving anything about updating.
    ASSERT_EQ(panel.section(Shelf::alwaysVisibleID), alwaysVisible);
    QStringList shownCounts;
    // More than one label may carry this name, so those that show are collected: an old count left
    // beside the new one would appear in the list as well.
    for (const QLabel* count : alwaysVisible->findChildren<QLabel*>("count")) {
        if (count->isVisibleTo(alwaysVisible))
            shownCounts << count->text();
    }
    EXPECT_EQ(shownCounts, QStringList({ "1" }));
}

// A tile kept through a discovery shows the item's new icon but holds its old place; the click reaches
// the item as it is now.
TEST(ShelfRootView, AKeptTileClicksTheItemWhereItIsNow)
{
    Panel panel;
    panel.start();
    ShelfItemTileView* tile = panel.find<ShelfItemTileView>("tile:" + alpha.id());
    QList<LiveMenuBarItem> items = panel.store.liveItems();
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // Position and icon both change, so the test can tell them apart: the icon must reach the
    // tile, the position must reach the click.
    for (LiveMenuBarItem& item : items) {
        item.frame.translate(-40, 0);
        item.icon = icon;
    }
    panel.store.reconcile(items, {}, {});
    // Compares the pointers before the old one is used again; if the tile had been replaced,
    // following it would be invalid.
    ASSERT_EQ(panel.find<ShelfItemTileView>("tile:" + alpha.id()), tile);
    EXPECT_EQ(tile->item().icon, icon) << "the tile shows the new icon";

    tile->click(false);
    panel.sim.clock.advance(1s);
    // Stops the test when no click arrived, as front() on an empty list is undefined.
    ASSERT_EQ(panel.controller.triggeredFrames.size(), 1);
    EXPECT_EQ(panel.controller.triggeredFrames.front(), alpha.frame.translated(-40, 0));
}

TEST(ShelfRootView, ANewPaletteRedrawsEverythingAndKeepsWhatTheUserWasDoing)
{
    Panel panel;
    panel.start();
    // Puts the panel into several states at once: edit mode, an open composer with a name, an open
    // alias editor with a draft, and a search. The new palette must not cost the user any of them.
    panel.find<QPushButton>("editButton")->click();
    panel.find<QToolButton>("newShelfButton")->click();
    panel.find<QLineEdit>("newShelfNameField")->setText("Media");
    emit panel.section(Shelf::alwaysVisibleID)->renameAliasRequested(alpha.id());
    panel.find<QLineEdit>("aliasField")->setText("Mail");
    QTest::keyClicks(panel.find<QLineEdit>("searchField"), "alp");
    // Shown, because isVisible() below is true only for a widget whose window is on screen.
    panel.view.show();

    QPalette dark = panel.view.palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    panel.view.setPalette(dark);
    const auto textColour
        = [](const QWidget* widget) { return widget->palette().color(QPalette::WindowText).rgb(); };
    EXPECT_TRUE(panel.find<QLabel>("footerHint")->isVisible());
    EXPECT_EQ(textColour(panel.find<QLabel>("footerHint")), QColor(Qt::white).rgb());
    auto* name = panel.section(Shelf::alwaysVisibleID)->findChild<QLabel*>("name");
    EXPECT_EQ(textColour(name), QColor(Qt::white).rgb());
    // A label can have the right palette and still show an old picture, so the drawn pixels are
    // looked at too. A grey value above 200 is enough, as the edges of the letters are blended
    // with the background.
    const QImage drawn = name->grab().toImage();
    bool drawnWhite = false;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            drawnWhite = drawnWhite || qGray(drawn.pixel(x, y)) > 200;
    }
    EXPECT_TRUE(drawnWhite) << "the shelf's name is drawn in the new text colour";

    EXPECT_EQ(panel.view.model().query(), "alp");
    EXPECT_EQ(panel.sectionIDs(), QStringList({ Shelf::alwaysVisibleID }));
    EXPECT_EQ(panel.find<QPushButton>("editButton")->text(), "Done");
    EXPECT_TRUE(panel.shows("editModeBannerBox"));
    EXPECT_TRUE(panel.shows("newShelfComposerBox"));
    EXPECT_EQ(panel.find<QLineEdit>("newShelfNameField")->text(), "Media");
    EXPECT_TRUE(panel.shows("aliasEditorBarBox"));
    EXPECT_EQ(panel.find<QLineEdit>("aliasField")->text(), "Mail");

    // The editor must still be tied to alpha after the redraw, and not merely show the draft.
    panel.find<QPushButton>("saveAliasButton")->click();
    EXPECT_EQ(panel.store.alias(alpha.stableID), "Mail");
}

TEST(ShelfRootView, TheRefreshSymbolSpinsWhileTheCoordinatorRefreshes)
{
    Panel panel;
    panel.start();
    // Set after the first refresh, so that only the one started by the button is slow and can be
    // caught while it runs.
    panel.controller.slowDiscovery = true;
    auto* spin = panel.find<QVariantAnimation>("refreshSpin");
    panel.find<QToolButton>("refreshButton")->click();
    ASSERT_TRUE(panel.coordinator.isRefreshing());
    EXPECT_EQ(spin->state(), QAbstractAnimation::Running);

    panel.sim.clock.advance(2s);
    EXPECT_FALSE(panel.coordinator.isRefreshing());
    EXPECT_EQ(spin->state(), QAbstractAnimation::Stopped);
    // The symbol must come to rest upright and not at the angle where the refresh happened to end.
    EXPECT_EQ(panel.find<QToolButton>("refreshButton")->property("angle").toDouble(), 0);
}

TEST(ShelfRootView, SettingsCloseTheShelfFirst)
{
    Panel panel;
    // One list for both signals, so that their order is recorded and not only that they came.
    QStringList asked;
    QObject::connect(&panel.coordinator, &AppCoordinator::closeShelfRequested, [&] { asked << "close"; });
    QObject::connect(&panel.coordinator, &AppCoordinator::openSettingsRequested,
        [&](const std::optional<QString>& tab) { asked << "settings " + tab.value_or("none"); });
    panel.find<QToolButton>("settingsButton")->click();
    EXPECT_EQ(asked, QStringList({ "close", "settings none" }));
}

// Reading order here: alpha and beta side by side on Always Visible, then gauge on Hidden; delta's shelf
// is collapsed and offers nothing.
struct KeyboardPanel : Panel {
    // Uses the coordinator and the store directly, so the search field and the selection are
    // untouched when a test begins. Delta is moved before its shelf is collapsed and stays in the
    // store without a tile to choose.
    KeyboardPanel()
    {
        start({ alpha, beta, gauge, delta });
        coordinator.moveItem(gauge.id(), Shelf::hiddenID);
        const QString dev = store.createCustomShelf("Dev", ShelfAccentColor::amber)->id;
        coordinator.moveItem(delta.id(), dev);
        store.toggleShelfCollapse(dev);
        search = find<QLineEdit>("searchField");
    }

    // Keys by name: "down", "up", "return", "shift+return", "enter".
    void press(const QStringList& keys)
    {
        for (const QString& key : keys) {
            const Qt::KeyboardModifiers modifiers
                = key.startsWith("shift+") ? Qt::ShiftModifier : Qt::NoModifier;
            // The last field after a plus is the key's name, so "shift+return" gives "return" and
            // "down" stays "down". A name that is none of the three below is pressed as Return.
            const QString name = key.section('+', -1);
            const Qt::Key code = name == "down" ? Qt::Key_Down
                : name == "up"                  ? Qt::Key_Up
                : name == "enter"               ? Qt::Key_Enter
                                                : Qt::Key_Return;
            QTest::keyClick(search, code, modifiers);
        }
        // Once after the last key, so that a click it caused has reached the controller when the
        // test looks.
        sim.clock.advance(1s);
    }

    QLineEdit* search = nullptr;
};

TEST(ShelfRootView, UpDownAndReturnInTheSearchFieldChooseAndClickTilesInReadingOrder)
{
    // Three tiles can be chosen, and the ends do not wrap: five downs go alpha, beta, gauge and
    // stay there, and up from alpha stays on alpha. Without a choice, up starts from the last tile
    // and Return clicks nothing. The controller marks a click with Shift as secondary.
    const struct {
        QStringList keys;
        QStringList selected;
        QStringList triggered;
    } cases[] = {
        { {}, {}, {} },
        { { "return" }, {}, {} },
        { { "down" }, { alpha.id() }, {} },
        { { "up" }, { gauge.id() }, {} },
        { { "down", "down" }, { beta.id() }, {} },
        { { "down", "down", "down", "down", "down" }, { gauge.id() }, {} },
        { { "down", "up", "up" }, { alpha.id() }, {} },
        { { "down", "down", "return" }, { beta.id() }, { beta.id() } },
        { { "up", "enter" }, { gauge.id() }, { gauge.id() } },
        { { "down", "shift+return" }, { alpha.id() }, { alpha.id() + " secondary" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString());
        KeyboardPanel panel;
        panel.press(c.keys);
        // Outside a search, opening an item leaves it chosen, so the rows with Return still expect
        // a selection.
        EXPECT_EQ(panel.selected(), c.selected);
        EXPECT_EQ(panel.controller.triggered, c.triggered);
    }
}

TEST(ShelfRootView, ReturnInEditModeOpensTheAliasEditorAsAClickWould)
{
    // In edit mode the secondary click has no meaning of its own, so both keys must lead to the
    // editor and neither to the item.
    for (const QString& key : { "return", "shift+return" }) {
        SCOPED_TRACE(key.toStdString());
        KeyboardPanel panel;
        panel.find<QPushButton>("editButton")->click();
        panel.press({ "down", "down", key });
        EXPECT_EQ(panel.controller.triggered, QStringList());
        ASSERT_TRUE(panel.view.model().aliasTarget());
        EXPECT_EQ(*panel.view.model().aliasTarget(), beta.id());
        EXPECT_TRUE(panel.shows("aliasEditorBarBox"));
    }
}

// Return in the composer's field names the new shelf and clicks nothing.
TEST(ShelfRootView, ReturnInAnotherTextFieldIsThatFieldsOwn)
{
    KeyboardPanel panel;
    // Alpha is chosen first, so a Return that got past the composer's field would have something
    // to click and the test would notice.
    panel.press({ "down" });
    panel.find<QToolButton>("newShelfButton")->click();
    QLineEdit* name = panel.find<QLineEdit>("newShelfNameField");
    name->setText("Media");
    QTest::keyClick(name, Qt::Key_Return);
    panel.sim.clock.advance(1s);
    EXPECT_EQ(panel.store.shelves().constLast().name, "Media");
    EXPECT_EQ(panel.controller.triggered, QStringList());
}

// A new query chooses its best match, so that typing and Return open it; an empty query chooses nothing.
TEST(ShelfRootView, TypingChoosesTheBestMatchAndClearingTheSearchDropsTheChoice)
{
    KeyboardPanel panel;
    // Starts from beta, so that typing has to replace an existing choice and not just fill an
    // empty one.
    panel.press({ "down", "down" });
    QTest::keyClicks(panel.search, "a"); // every bundle identifier has one
    EXPECT_EQ(panel.selected(), QStringList({ alpha.id() }));
    // The query is now "au", which only gauge has among the items shown, so the choice moves to
    // another shelf.
    QTest::keyClicks(panel.search, "u");
    EXPECT_EQ(panel.selected(), QStringList({ gauge.id() }));

    EXPECT_TRUE(panel.view.clearSearch());
    EXPECT_EQ(panel.view.model().query(), "");
    EXPECT_EQ(panel.selected(), QStringList());
    EXPECT_FALSE(panel.view.clearSearch());
    // Spaces alone count as no query and must not choose the first tile.
    QTest::keyClicks(panel.search, "  ");
    EXPECT_EQ(panel.selected(), QStringList());
}

// A name that begins with the text beats an earlier tile whose bundle identifier merely holds it, and
// opening the match, by key or by mouse, ends the search.
TEST(ShelfRootView, TheBestMatchAcrossShelvesIsChosenAndOpeningItEndsTheSearch)
{
    // "ma" is found in this one's "markup" and at the beginning of the other's name. Jotwell comes
    // first in reading order, so picking the first match would choose wrongly.
    const LiveMenuBarItem jotwell = onlineItem(110, "com.markup.jotwell", "j");
    const LiveMenuBarItem mailpost = onlineItem(111, "com.example.mailpost", "m");
    for (const bool byMouse : { false, true }) {
        SCOPED_TRACE(byMouse ? "mouse" : "return");
        Panel panel;
        panel.start({ jotwell, mailpost });
        panel.coordinator.moveItem(mailpost.id(), Shelf::hiddenID);
        auto* search = panel.find<QLineEdit>("searchField");
        QTest::keyClicks(search, "ma");
        // Both items must match the query, or the choice between them would prove nothing.
        ASSERT_EQ(panel.sectionIDs(), QStringList({ Shelf::alwaysVisibleID, Shelf::hiddenID }));
        EXPECT_EQ(panel.selected(), QStringList({ mailpost.id() }));

        if (byMouse)
            QTest::mouseClick(
                panel.section(Shelf::hiddenID)->tiles().constFirst(), Qt::LeftButton, {}, QPoint(10, 10));
        else
            QTest::keyClick(search, Qt::Key_Return);
        panel.sim.clock.advance(1s);
        EXPECT_EQ(panel.controller.triggered, QStringList({ mailpost.id() }));
        EXPECT_EQ(panel.view.model().query(), "");
        // The filter is gone, yet both shelves keep what they held: the opened item was clicked,
        // not moved.
        EXPECT_EQ(panel.sectionIDs().size(), 2);
        EXPECT_EQ(panel.section(Shelf::alwaysVisibleID)->tiles().size(), 1);
        EXPECT_EQ(panel.selected(), QStringList());
    }
}

TEST(ShelfRootView, TheSelectionOutlivesUpdatesWhileItsItemIsShown)
{
    KeyboardPanel panel;
    panel.press({ "down", "down" });
    panel.coordinator.moveItem(gauge.id(), Shelf::alwaysVisibleID); // beta's section is made again
    EXPECT_EQ(panel.selected(), QStringList({ beta.id() }));
    // The order is now alpha, beta, gauge on one shelf, so down from beta must find gauge in its
    // new place.
    panel.press({ "down" });
    EXPECT_EQ(panel.selected(), QStringList({ gauge.id() }));

    panel.coordinator.moveItem(gauge.id(), panel.store.shelves().constLast().id); // into the collapsed shelf
    EXPECT_EQ(panel.selected(), QStringList());
    // With gauge out of sight there is no choice left, so Return must not click the item chosen
    // before.
    panel.press({ "return" });
    EXPECT_EQ(panel.controller.triggered, QStringList());
}

TEST(ShelfRootView, FocusSearchGivesTheSearchFieldTheKeyboard)
{
    KeyboardPanel panel;
    panel.view.show();
    // The focus is put elsewhere first, so that focusSearch() has to move it.
    panel.find<QPushButton>("editButton")->setFocus();
    panel.view.focusSearch();
    // Asks the view for its own focus widget, which is known even when the window is not the
    // active one.
    EXPECT_EQ(panel.view.focusWidget(), panel.search);
}

TEST(ShelfRootView, TheSelectedTileScrollsIntoView)
{
    QList<LiveMenuBarItem> many;
    for (int i = 0; i < 16; ++i)
        many << onlineItem(300 + i, "com.example.app" + QString::number(i), "i");
    Panel panel;
    panel.start(many);
    // Fewer tiles in a row make more rows, so that 16 items outgrow a panel 360 high.
    panel.store.toggleShelfLabels(Shelf::alwaysVisibleID); // two tiles a row
    panel.view.resize(340, 360);
    panel.view.show();
    QCoreApplication::processEvents(); // the layouts settle
    auto* list = panel.find<QScrollArea>("sectionsList");
    // If the whole list fitted, nothing would have to scroll and the checks below would be empty.
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    // The first press chooses tile 0, so 16 presses end on tile 15, the last.
    for (int i = 0; i < many.size(); ++i)
        QTest::keyClick(panel.find<QLineEdit>("searchField"), Qt::Key_Down);
    const ShelfItemTileView* last = panel.section(Shelf::alwaysVisibleID)->tiles().constLast();
    ASSERT_EQ(panel.selected(), QStringList({ many.constLast().id() }));
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    // The tile's rectangle in the viewport's coordinates. It has to lie inside completely; a tile
    // that shows in part does not count.
    const QRect shown(last->mapTo(list->viewport(), QPoint()), last->size());
    EXPECT_TRUE(list->viewport()->rect().contains(shown));
}

// More shelves than the panel shows at once, the list scrolled to its top.
void showShelvesPastTheFold(Panel& panel)
{
    // With the two built-in shelves this makes seven sections, more than a panel 360 high can
    // show.
    for (const char* name : { "One", "Two", "Three", "Four", "Five" })
        panel.store.createCustomShelf(name, ShelfAccentColor::sky);
    panel.view.resize(340, 360);
    panel.view.show();
    QCoreApplication::processEvents(); // the layouts settle
}

TEST(ShelfRootView, ANewShelfScrollsIntoView)
{
    Panel panel;
    showShelvesPastTheFold(panel);
    const auto* list = panel.find<QScrollArea>("sectionsList");
    ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
    // The list must start at its top, so that the new shelf at its end is out of sight until the
    // panel scrolls to it.
    ASSERT_EQ(list->verticalScrollBar()->value(), 0);

    panel.find<QToolButton>("newShelfButton")->click();
    QLineEdit* name = panel.find<QLineEdit>("newShelfNameField");
    name->setText("Dev");
    QTest::keyClick(name, Qt::Key_Return);
    // Lets the new section be laid out before it is measured, as its size and place are not
    // settled until then.
    QCoreApplication::processEvents();
    finish(panel.find<QVariantAnimation>("composerMotion"));
    const ShelfSectionView* added = panel.section(panel.store.shelves().constLast().id);
    const QRect shown(added->mapTo(list->viewport(), QPoint()), added->size());
    EXPECT_TRUE(list->viewport()->rect().contains(shown));
}

// A drag at `inViewport` of the list, sent where the application would send it; whether it was taken.
bool dragAt(QWidget* target, QWidget* viewport, QPoint inViewport, QEvent::Type type)
{
    QMimeData data;
    data.setText("com.example.beta::b");
    // Drag positions are relative to the widget that receives them, so the point is translated
    // from the viewport to the target.
    const QPoint at = target->mapFrom(viewport, inViewport);
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    // Both events are built, but only the asked one is sent. An enter event is also a move event
    // and a drop event, so a single reference fits either.
    QDropEvent& event = type == QEvent::DragEnter ? enter : move;
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

TEST(ShelfRootView, ADragNearTheListsEdgeScrollsItUntilItMovesAwayOrDrops)
{
    Panel panel;
    showShelvesPastTheFold(panel);
    const auto* list = panel.find<QScrollArea>("sectionsList");
    QWidget* viewport = list->viewport();
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    auto* motion = panel.find<QVariantAnimation>("dragScroll");
    ASSERT_NE(motion, nullptr);
    // Finds the section under the point as the list is scrolled now, so it has to be called again
    // after each scroll. The viewport is returned after a recorded failure, so callers never get
    // null.
    const auto sectionAt = [&](QPoint inViewport) -> QWidget* {
        for (ShelfSectionView* section : panel.view.sections()) {
            if (QRect(section->mapTo(viewport, QPoint()), section->size()).contains(inViewport))
                return section;
        }
        ADD_FAILURE() << "no section under the drag";
        return viewport;
    };
    const int x = viewport->width() / 2;
    const QPoint nearBottom(x, viewport->height() - 12);

    // Over a section, which still takes the drop.
    QWidget* section = sectionAt(nearBottom);
    EXPECT_TRUE(dragAt(section, viewport, nearBottom, QEvent::DragEnter));
    // Entering only announces the drag; the move that follows it is expected to have set the
    // scrolling going.
    dragAt(section, viewport, nearBottom, QEvent::DragMove);
    EXPECT_EQ(motion->state(), QAbstractAnimation::Running);
    finish(motion);
    // The motion's end value is the far end of the list, so a drag held near the edge scrolls on
    // until there is nothing left.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Away from the edges the list stays where it is.
    const QPoint middle(x, viewport->height() / 2);
    // Half way, so that a scroll in either direction would change the value and be noticed.
    bar->setValue(bar->maximum() / 2);
    dragAt(sectionAt(middle), viewport, middle, QEvent::DragMove);
    EXPECT_EQ(motion->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(bar->value(), bar->maximum() / 2);

    // Over the gap between sections, which hears the drag but takes no drop.
    const QPoint nearTop(x, 6);
    // The entry has to be accepted, since Qt sends no moves to a widget that refused it. Refusing
    // the move is what tells the source that nothing can be dropped here.
    EXPECT_TRUE(dragAt(viewport, viewport, nearTop, QEvent::DragEnter));
    EXPECT_FALSE(dragAt(viewport, viewport, nearTop, QEvent::DragMove));
    finish(motion);
    EXPECT_EQ(bar->value(), 0);

    // Sets the scrolling going again, so that the drop has something to stop. It carries no data,
    // as only the end of the scrolling is looked at.
    dragAt(viewport, viewport, nearBottom, QEvent::DragMove);
    QDropEvent drop(QPointF(nearBottom), Qt::MoveAction, nullptr, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(motion->state(), QAbstractAnimation::Stopped) << "a drop ends the scrolling";
}

// A long shelf name gives way: every header button and every tile stays within the panel.
TEST(ShelfRootView, ALongShelfNameIsCutShortAndNoSectionOutgrowsThePanel)
{
    // W is among the widest letters, so 55 of them are far wider than the panel.
    const QString longName(55, QLatin1Char('W'));
    Panel panel;
    panel.start();
    const std::optional<Shelf> shelf = panel.coordinator.createCustomShelf(longName, ShelfAccentColor::rose);
    ASSERT_TRUE(shelf);
    panel.coordinator.moveItem(beta.id(), shelf->id);
    panel.coordinator.moveItem(alpha.id(), shelf->id);
    // Edit mode puts the most buttons into a section's header, which leaves the least room for the
    // name.
    panel.find<QPushButton>("editButton")->click();
    // The width the user's settings give the panel, so the check holds for the size it is really
    // shown at.
    panel.view.resize(int(panel.store.settings().popoverWidth), 600);
    panel.view.show();
    QCoreApplication::processEvents(); // the layouts settle

    QWidget* viewport = panel.find<QScrollArea>("sectionsList")->viewport();
    // The whole widget must lie in the list's viewport, so one that is cut off at the edge fails.
    const auto inside = [viewport](const QWidget* widget) {
        return viewport->rect().contains(QRect(widget->mapTo(viewport, QPoint()), widget->size()));
    };
    ShelfSectionView* section = panel.section(shelf->id);
    for (const char* control : { "labelsToggle", "renameButton", "deleteButton" })
        EXPECT_TRUE(inside(section->findChild<QWidget*>(control))) << control;
    for (const ShelfItemTileView* tile : section->tiles())
        EXPECT_TRUE(inside(tile)) << tile->item().id().toStdString();
    for (const ShelfSectionView* each : panel.view.sections())
        EXPECT_TRUE(inside(each)) << each->objectName().toStdString();

    const auto* name = section->findChild<QLabel*>("name");
    ASSERT_NE(name, nullptr);
    // Narrower than the full name would be when drawn. The tooltip checked next is where the whole
    // name can still be read.
    EXPECT_LT(name->width(), name->fontMetrics().horizontalAdvance(longName)) << "the name is cut short";
    EXPECT_EQ(name->toolTip(), longName);
    // The counterpart: giving way must not cost a short name any of its letters.
    const auto* shortName = panel.section(Shelf::hiddenID)->findChild<QLabel*>("name");
    EXPECT_GE(shortName->width(), shortName->fontMetrics().horizontalAdvance(shortName->text()))
        << "a name that fits shows whole";
}

TEST(ShelfRootView, EveryControlHasAnAccessibleName)
{
    // Different states bring up different controls, so the names are checked in each of them.
    const struct {
        const char* what;
        std::function<void(Panel&)> setUp;
    } cases[] = {
        { "browsing", [](Panel&) {} },
        { "searching", [](Panel& panel) { QTest::keyClicks(panel.find<QLineEdit>("searchField"), "a"); } },
        { "editing, composing and renaming",
            [](Panel& panel) {
                panel.find<QPushButton>("editButton")->click();
                panel.find<QToolButton>("newShelfButton")->click();
                emit panel.section(Shelf::alwaysVisibleID)->renameAliasRequested(alpha.id());
                // The last section is Dev, the custom shelf made just before the setup runs.
                panel.view.sections().constLast()->findChild<QToolButton*>("renameButton")->click();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Panel panel;
        panel.start();
        panel.store.createCustomShelf("Dev", ShelfAccentColor::amber);
        c.setUp(panel);
        // Hidden descendants are collected as well, so a control is checked even in the states
        // that do not show it.
        QList<QWidget*> controls;
        for (QAbstractButton* button : panel.view.findChildren<QAbstractButton*>())
            controls << button;
        for (QLineEdit* field : panel.view.findChildren<QLineEdit*>())
            controls << field;
        for (ShelfItemTileView* tile : panel.view.findChildren<ShelfItemTileView*>())
            controls << tile;
        // Guards against a search that finds next to nothing, with which the loop below would pass
        // without checking much.
        EXPECT_GT(controls.size(), 10);
        // A name of spaces alone is as good as none, hence the trimming.
        for (const QWidget* control : controls)
            EXPECT_FALSE(control->accessibleName().trimmed().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
}

// From the search, by keys alone: choose an item, move it to the shelf below and within it, undo and redo.
TEST(ShelfRootView, TheKeyboardMovesAnItemToAnotherShelfAndUndoesIt)
{
    KeyboardPanel panel;
    panel.press({ "down" });
    ASSERT_EQ(panel.selected(), QStringList({ alpha.id() }));
    const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(panel.search, code, modifiers);
        panel.sim.clock.advance(1s);
    };
    const auto itemsOn = [&](const QString& shelfID) {
        QStringList ids;
        for (const LiveMenuBarItem& item : panel.store.items(shelfID, QString(), false))
            ids << item.id();
        return ids;
    };
    // Control and Alt with an arrow change the shelf, and the item lands behind those already
    // there. Alt alone, further down, moves it within its shelf.
    key(Qt::Key_Down, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(itemsOn(Shelf::hiddenID), QStringList({ gauge.id(), alpha.id() }));
    EXPECT_EQ(panel.selected(), QStringList({ alpha.id() })) << "the item stays chosen in its new shelf";
    key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(itemsOn(Shelf::hiddenID), QStringList({ alpha.id(), gauge.id() }));
    // Two steps back: the first takes back the reorder, the second the move, which puts alpha in
    // front of beta again.
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(itemsOn(Shelf::alwaysVisibleID), QStringList({ alpha.id(), beta.id() }));
    // Redoes one step, the move alone, so alpha is behind gauge again and not in front as after
    // the reorder.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(itemsOn(Shelf::hiddenID), QStringList({ gauge.id(), alpha.id() }));
}

TEST(ShelfRootView, TheNoticeOfAMoveOffersItsUndo)
{
    Panel panel;
    panel.start();
    // Goes through the view's model and not the coordinator, because the model keeps the history
    // that the notice's button takes back.
    panel.view.model().moveItem(alpha.id(), Shelf::hiddenID);
    finish(panel.find<QVariantAnimation>("toastMotion"));
    auto* undo = panel.find<QPushButton>("undoButton");
    ASSERT_TRUE(undo->isVisibleTo(&panel.view));
    auto* toast = panel.find<QLabel>("toast");
    // Both sides are in the notice's own coordinates. The button has to end within the notice and
    // begin to the right of the area kept for the text.
    EXPECT_LE(undo->geometry().right(), toast->rect().right()) << "inside the notice";
    EXPECT_LT(toast->contentsRect().right(), undo->x()) << "beside the text, not over it";
    undo->click();
    EXPECT_EQ(panel.store.shelf(alpha.stableID).id, Shelf::alwaysVisibleID);
    EXPECT_FALSE(undo->isVisibleTo(&panel.view));
}

// Tab goes from the search to the shelves, each shelf's controls before its tiles, and on to the footer.
TEST(ShelfRootView, TabGoesFromTheSearchThroughTheShelvesToTheFooter)
{
    Panel panel;
    panel.start();
    panel.view.resize(396, 620);
    panel.view.show();
    // The application has a focus widget only while one of its windows is active. Activation can
    // take a moment, so the test waits for the focus instead of expecting it at once.
    QApplication::setActiveWindow(&panel.view);
    panel.view.focusSearch();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == panel.find<QLineEdit>("searchField"); }));
    QStringList visited;
    // The limit of 40 ends the loop if the footer's button is never reached; the last check then
    // fails and prints the way taken.
    for (int i = 0; i < 40 && visited.lastIndexOf("newShelfButton") < 0; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A widget without an object name is recorded by its class, so that the printed way has no
        // gaps.
        visited << (focus->objectName().isEmpty() ? focus->metaObject()->className() : focus->objectName());
    }
    const qsizetype collapse = visited.indexOf("collapseButton");
    const qsizetype firstTile = visited.indexOf("tile:" + alpha.id());
    ASSERT_GE(collapse, 0) << visited.join(' ').toStdString();
    EXPECT_EQ(collapse, 0) << "the first shelf follows the search";
    EXPECT_LT(collapse, visited.indexOf("labelsToggle"));
    EXPECT_LT(visited.indexOf("labelsToggle"), firstTile);
    // Tiles follow one another directly, with no other stop between them.
    EXPECT_EQ(visited.indexOf("tile:" + beta.id()), firstTile + 1);
    EXPECT_EQ(visited.last(), "newShelfButton") << visited.join(' ').toStdString();
}

/*
 * Carries out actions on Tuckbay through its widgets, finding buttons, fields and tiles by object
 * name and sending them clicks and keys. An action is usually a closure given to withShelf,
 * withEditMode, withTile or withSettings, which bring the right surface on screen, run the closure
 * and then put back what they changed. The shelf is opened by the simulated hotkey and the status
 * item's menu by simulated mouse events. The event queue is drained between steps, because the
 * widgets change through queued work that the next lookup depends on.
 */
#include "scenario/TuckbayControls.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/models/AppSettings.h"
#include "core/models/RawValueEnum.h"
#include "core/models/ShelfAccentColor.h"
#include "core/storage/ShelfStore.h"
#include "sim/SimulatedPlatform.h"
#include "tuckbay/AppDelegate.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfRootView.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <map>

namespace tuckbay {

using namespace ui;

namespace {

    // Problems are only logged, so a caller must itself stop when something it needs is missing.
    void report(const QString& problem)
    {
        qWarning("tuckbay-sim: %s", qPrintable(problem));
    }

    // Queued work of the widgets (a panel closing, a section made again) done before the next look.
    void settle()
    {
        // Handles what is pending and returns; it does not wait for timers that are not yet due.
        QApplication::processEvents();
    }

    // The named child a person would use; reported when it is not there.
    template <typename T> T* control(QObject& parent, const QString& objectName)
    {
        // Searches the whole tree below the parent, not just its direct children. Both type and
        // name must fit, and callers have to check for null.
        T* found = parent.findChild<T*>(objectName);
        if (!found)
            report(QStringLiteral("no %1 on screen").arg(objectName));
        return found;
    }

    void press(QObject& parent, const QString& button)
    {
        if (auto* found = control<QAbstractButton>(parent, button)) {
            // A disabled button ignores click(), so a press has no more effect than a person's
            // would. createShelf relies on this for a blank name.
            found->click();
            settle();
        }
    }

    // One key per character, each carrying its text as a keyboard or an input method delivers it, so any
    // script reaches the field. The fields hold one line: line breaks and tabs become spaces, as they do
    // in a paste.
    void type(QLineEdit& field, const QString& text)
    {
        // The pair \r\n comes first in the pattern so that it turns into one space; matched
        // singly, its two characters would give two.
        static const QRegularExpression lineBreaksAndTabs(QStringLiteral("\r\n|[\r\n\t\v\f\u2028\u2029]"));
        // Clears the old text first, so the new text replaces it and an empty text leaves the
        // field empty.
        field.selectAll();
        field.del();
        const QString oneLine = QString(text).replace(lineBreaksAndTabs, QStringLiteral(" "));
        // Splitting by code point keeps a surrogate pair together: U+1F600 takes two QChars in the
        // string but is sent as one key event.
        for (const char32_t character : oneLine.toUcs4())
            QTest::sendKeyEvent(
                QTest::Click, &field, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
    }

    // A choice in a context menu, which then goes away.
    void choose(QMenu& menu, const QString& action)
    {
        // The menu is closed even when the entry is missing, so a failed choice leaves no menu
        // open behind it.
        QAction* entry = control<QAction>(menu, action);
        menu.close();
        if (!entry)
            return;
        entry->trigger();
        settle();
    }

    // The object name a tile is looked up by: the raw id "clock" gives "tile:clock".
    QString tileName(const QString& rawID)
    {
        return QStringLiteral("tile:") + rawID;
    }

    // Clicks only when the state differs, since a click on a box that is already right would turn
    // it the wrong way.
    void setToggle(SettingsView& view, const QString& name, bool on)
    {
        auto* toggle = control<QCheckBox>(view, name);
        if (toggle && toggle->isChecked() != on)
            toggle->click();
    }

    // The arrow keys walk a closed pop-up button's list, each step a choice.
    template <typename E> void pick(SettingsView& view, const QString& name, E option)
    {
        // The wanted index is the option's place in allCases, so the picker must list its entries
        // in that same order. Going from index 0 to index 2 takes two Down keys and passes through
        // index 1.
        static constexpr auto options = allCases<E>();
        const int wanted = int(std::ranges::find(options, option) - options.begin());
        auto* picker = control<QComboBox>(view, name);
        while (picker && picker->currentIndex() != wanted) {
            const int before = picker->currentIndex();
            QTest::keyClick(picker, picker->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
            // A key that leaves the index where it was would be sent forever, so the walk ends
            // there.
            if (picker->currentIndex() == before)
                break;
        }
    }

} // namespace

TuckbayControls::TuckbayControls(AppDelegate& delegate, sim::SimulatedPlatform& platform)
    : m_delegate(delegate)
    , m_platform(platform)
{
}

AppCoordinator& TuckbayControls::coordinator()
{
    return m_delegate.system().coordinator();
}

// Dereferences without a check, so the delegate must already have its panel controller.
ShelfPanelController& TuckbayControls::shelf()
{
    return *m_delegate.shelfPanelController();
}

bool TuckbayControls::openShelf()
{
    if (coordinator().isShelfOpen())
        return true;
    // The hotkey is read from the settings at each call, so a shelf hotkey changed earlier in a
    // scenario is the one pressed.
    m_platform.hotKeys().press(m_delegate.system().store().settings().shelfHotkey);
    settle();
    if (!coordinator().isShelfOpen())
        report(QStringLiteral("the shelf's hotkey did not open the shelf"));
    return coordinator().isShelfOpen();
}

void TuckbayControls::closeShelf()
{
    // One Escape may leave the panel open, so a second follows if it is still there. With the
    // shelf already closed no key is sent.
    for (int press = 0; press < 2 && coordinator().isShelfOpen(); ++press) {
        QTest::keyClick(shelf().panel(), Qt::Key_Escape);
        settle();
    }
}

// If the shelf does not open, the closure is skipped. A shelf that was open before stays open,
// which lets these calls be nested or follow one another without closing it on the caller. The
// root view is fetched only after opening.
void TuckbayControls::withShelf(const std::function<void(ShelfRootView&)>& act)
{
    const bool wasOpen = coordinator().isShelfOpen();
    if (!openShelf())
        return;
    act(*shelf().rootView());
    settle();
    if (!wasOpen)
        closeShelf();
}

void TuckbayControls::withEditMode(const std::function<void(ShelfRootView&)>& act)
{
    withShelf([&](ShelfRootView& root) {
        // The same button enters and leaves edit mode, so it is pressed only when the mode has to
        // change. If the closure has already ended edit mode, a second press would start it again.
        const bool entered = !root.model().isEditMode();
        if (entered)
            press(root, QStringLiteral("editButton"));
        act(root);
        if (entered && root.model().isEditMode())
            press(root, QStringLiteral("editButton"));
    });
}

// Offline items have tiles only in edit mode, where a click edits the alias instead.
void TuckbayControls::withTile(
    bool editMode, const QString& rawID, const std::function<void(ShelfItemTileView&)>& act)
{
    // Searches directly rather than through control, so that the single warning names the raw id.
    // The search runs inside the closure, once the shelf is open and in the right mode.
    const auto onTile = [&](ShelfRootView& root) {
        if (auto* tile = root.findChild<ShelfItemTileView*>(tileName(rawID)))
            act(*tile);
        else
            report(QStringLiteral("no tile for %1 on the shelf").arg(rawID));
    };
    if (editMode)
        withEditMode(onTile);
    else
        withShelf(onTile);
}

// The shelf's gear opens the window, which closes the shelf; the shelf opens again afterwards if it was.
void TuckbayControls::withSettings(SettingsTab tab, const std::function<void(SettingsView&)>& act)
{
    // Noted before anything else, because opening the settings closes the shelf and the answer
    // would be lost.
    const bool shelfWasOpen = coordinator().isShelfOpen();
    QWidget* window = m_delegate.settingsWindowController()->window();
    // A window that is already showing is used as it is and left open at the end; one opened here
    // is closed again.
    const bool wasShown = window && window->isVisible();
    if (!wasShown) {
        if (!openShelf())
            return;
        press(*shelf().rootView(), QStringLiteral("settingsButton"));
        // Asked for again, since the earlier pointer may have been null before the button was
        // pressed.
        window = m_delegate.settingsWindowController()->window();
        if (!window || !window->isVisible()) {
            report(QStringLiteral("the settings window did not open"));
            return;
        }
    }
    auto* view = window->findChild<SettingsView*>();
    if (auto* tabs = control<QTabBar>(*view, QStringLiteral("tabPicker"))) {
        static constexpr auto allTabs = allCases<SettingsTab>();
        // The tab's index is its place in allCases, so the tab bar must keep the order of the
        // enum.
        const int index = int(std::ranges::find(allTabs, tab) - allTabs.begin());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        act(*view);
        settle();
    }
    // Reached even when the tab bar was not found, so a window opened here does not stay behind.
    if (!wasShown)
        window->close();
    if (shelfWasOpen)
        openShelf();
}

QMenu* TuckbayControls::openStatusItemMenu()
{
    // Without a frame there is no point to click at, so the menu cannot be opened and the caller
    // gets null.
    const std::optional<QRectF> trigger = shelf().triggerFrame();
    if (!trigger) {
        report(QStringLiteral("Tuckbay's status item is not on screen"));
        return nullptr;
    }
    // Posted to the platform as a full click, down before up, at the middle of the item: a frame
    // at (100, 0) measuring 24 by 22 is clicked at (112, 11).
    for (const MouseEventType type : { MouseEventType::rightMouseDown, MouseEventType::rightMouseUp })
        m_platform.hidEvents().post({ type, trigger->center(), MouseButton::right, 0 });
    settle();
    // Read only after settling, since the posted events have to be handled before there is a menu.
    QMenu* menu = shelf().contextMenu();
    if (!menu)
        report(QStringLiteral("the status item's menu did not open"));
    return menu;
}

void TuckbayControls::refresh()
{
    withShelf([](ShelfRootView& root) { press(root, QStringLiteral("refreshButton")); });
}

void TuckbayControls::applyLayout()
{
    withSettings(
        SettingsTab::hiding, [](SettingsView& view) { press(view, QStringLiteral("applyNowButton")); });
}

void TuckbayControls::runDiagnostics()
{
    withSettings(SettingsTab::permissions,
        [](SettingsView& view) { press(view, QStringLiteral("runDiagnosticsButton")); });
}

// Choosing must stay the last step here: while it settles, the queued quit can run and destroy the
// delegate that this object refers to.
void TuckbayControls::quit()
{
    if (QMenu* menu = openStatusItemMenu())
        choose(*menu, QStringLiteral("quitAction"));
}

// Does not ask for edit mode, so an item that is offline is normally reported as having no tile.
void TuckbayControls::clickTile(const QString& rawID, bool secondary)
{
    withTile(false, rawID, [&](ShelfItemTileView& tile) {
        if (!secondary) {
            QTest::mouseClick(&tile, Qt::LeftButton);
            return;
        }
        // This menu is owned here and never shown; its entry is found by name and triggered
        // directly, and the menu is destroyed when the closure ends.
        const std::unique_ptr<QMenu> menu = tile.makeContextMenu();
        choose(*menu, QStringLiteral("secondaryClickAction"));
    });
}

void TuckbayControls::moveItem(const QString& rawID, const QString& toShelf)
{
    // An item the store does not list as live is looked for in edit mode, the only place where it
    // has a tile.
    const bool offline = !coordinator().store().liveItem(rawID);
    withTile(offline, rawID, [&](ShelfItemTileView& tile) {
        const std::unique_ptr<QMenu> menu = tile.makeContextMenu();
        // The target is part of the entry's name: "work" triggers "moveTo:work", and a target the
        // menu does not offer is reported and moves nothing.
        choose(*menu, QStringLiteral("moveTo:") + toShelf);
    });
}

void TuckbayControls::createShelf(const QString& name, const QString& accent)
{
    const std::optional<ShelfAccentColor> chosen = fromRawValue<ShelfAccentColor>(accent);
    // An unknown accent is refused before the shelf is touched, while an empty one leaves the
    // composer's own choice alone.
    if (!accent.isEmpty() && !chosen) {
        report(QStringLiteral("no accent \"%1\"").arg(accent));
        return;
    }
    withShelf([&](ShelfRootView& root) {
        // The composer may still be open from before, and then its fields are used as they are.
        if (!root.model().isAddingShelf())
            press(root, QStringLiteral("newShelfButton"));
        auto* field = control<QLineEdit>(root, QStringLiteral("newShelfNameField"));
        if (!field)
            return;
        type(*field, name);
        if (chosen)
            press(root, QStringLiteral("accent:") + accent);
        press(root, QStringLiteral("addShelfButton"));
        // A blank name leaves Add disabled, and the composer is given up.
        if (root.model().isAddingShelf())
            press(root, QStringLiteral("cancelShelfButton"));
    });
}

void TuckbayControls::setAlias(const QString& rawID, const std::optional<QString>& alias)
{
    withTile(true, rawID, [&](ShelfItemTileView& tile) {
        // In edit mode this click starts the alias editing, which has to settle before the field
        // is looked up.
        QTest::mouseClick(&tile, Qt::LeftButton);
        settle();
        ShelfRootView& root = *shelf().rootView();
        auto* field = control<QLineEdit>(root, QStringLiteral("aliasField"));
        // The field alone does not prove that an alias is being edited, so the model must have a
        // target as well.
        if (!field || !root.model().aliasTarget())
            return;
        // No alias and an empty alias take different paths: the first presses reset, the second
        // clears the field and presses save.
        if (!alias) {
            press(root, QStringLiteral("resetAliasButton"));
            return;
        }
        type(*field, *alias);
        press(root, QStringLiteral("saveAliasButton"));
    });
}

void TuckbayControls::renameShelf(const QString& shelfID, const QString& name)
{
    withEditMode([&](ShelfRootView& root) {
        // The lookups below stay inside this one section, so that the button and editor of another
        // shelf are not taken by mistake.
        auto* section = control<ShelfSectionView>(root, QStringLiteral("section:") + shelfID);
        if (!section)
            return;
        press(*section, QStringLiteral("renameButton"));
        // Looked for only after the first press, which starts the renaming.
        auto* editor = control<QLineEdit>(*section, QStringLiteral("nameEditor"));
        if (!editor)
            return;
        type(*editor, name);
        // The pencil became a checkmark.
        press(*section, QStringLiteral("renameButton"));
    });
}

void TuckbayControls::deleteShelf(const QString& shelfID)
{
    withEditMode([&](ShelfRootView& root) {
        // The shelf is found by its id, not its shown name; an unknown id is reported and deletes
        // nothing.
        if (auto* section = control<ShelfSectionView>(root, QStringLiteral("section:") + shelfID))
            press(*section, QStringLiteral("deleteButton"));
    });
}

void TuckbayControls::setAlwaysHidden(const QString& rawID, bool alwaysHidden)
{
    const bool offline = !coordinator().store().liveItem(rawID);
    withTile(offline, rawID, [&](ShelfItemTileView& tile) {
        const std::unique_ptr<QMenu> menu = tile.makeContextMenu();
        // The entry flips the state, so it is chosen only when the state differs. It is looked up
        // without control, so a menu that lacks it brings no warning.
        auto* action = menu->findChild<QAction*>(QStringLiteral("alwaysHiddenAction"));
        if (action && action->isChecked() != alwaysHidden)
            choose(*menu, QStringLiteral("alwaysHiddenAction"));
    });
}

void TuckbayControls::setSetting(const QString& key, const QJsonValue& value)
{
    QJsonObject json = coordinator().store().settings().toJson();
    // Checked before the insert, which would otherwise add the unknown key to the object.
    if (!json.contains(key)) {
        report(QStringLiteral("no setting \"%1\"").arg(key));
        return;
    }
    json.insert(key, value);
    // Reading the settings back shows whether the value survived. The text "yes" for revealOnHover
    // is refused either because parsing fails or because something other than that text comes
    // back.
    const std::optional<AppSettings> changed = AppSettings::fromJson(json);
    if (!changed || changed->toJson().value(key) != value) {
        report(QStringLiteral("setting \"%1\" cannot take that value").arg(key));
        return;
    }

    // The table that holds a key decides both the tab and the kind of control. A setting found in
    // no table and no branch below is written straight to the store, so a setting that gains a
    // control needs an entry here.
    static const std::map<QString, QString> toggles {
        { QStringLiteral("launchAtLogin"), QStringLiteral("launchAtLoginToggle") },
        { QStringLiteral("autoCloseOnItemClick"), QStringLiteral("autoCloseToggle") },
        { QStringLiteral("showHiddenCountBadge"), QStringLiteral("hiddenCountBadgeToggle") },
        { QStringLiteral("showSystemItems"), QStringLiteral("systemItemsToggle") },
        { QStringLiteral("showOfflineItemsInEditMode"), QStringLiteral("offlineItemsToggle") },
    };
    static const std::map<QString, QString> revealToggles {
        { QStringLiteral("revealOnHover"), QStringLiteral("revealOnHoverToggle") },
        { QStringLiteral("revealOnClick"), QStringLiteral("revealOnClickToggle") },
        { QStringLiteral("revealOnScroll"), QStringLiteral("revealOnScrollToggle") },
    };
    static const std::map<QString, QString> revealDelays {
        { QStringLiteral("revealHoverDelay"), QStringLiteral("revealHoverDelayField") },
        { QStringLiteral("revealHideDelay"), QStringLiteral("revealHideDelayField") },
    };
    if (const auto toggle = toggles.find(key); toggle != toggles.end()) {
        withSettings(SettingsTab::general,
            [&](SettingsView& view) { setToggle(view, toggle->second, value.toBool()); });
    } else if (const auto reveal = revealToggles.find(key); reveal != revealToggles.end()) {
        withSettings(SettingsTab::hiding,
            [&](SettingsView& view) { setToggle(view, reveal->second, value.toBool()); });
    } else if (const auto delay = revealDelays.find(key); delay != revealDelays.end()) {
        // The spin box keeps the number within its own range and decimals, so the field has the
        // last word on the delay.
        withSettings(SettingsTab::hiding, [&](SettingsView& view) {
            if (auto* field = control<QDoubleSpinBox>(view, delay->second))
                field->setValue(value.toDouble());
        });
    } else if (key == QLatin1StringView("newItemDestination")) {
        // The parsed settings already hold the choice as an enum value, which is what pick
        // compares with allCases.
        withSettings(SettingsTab::general, [&](SettingsView& view) {
            pick(view, QStringLiteral("newItemDestinationPicker"), changed->newItemDestination);
        });
    } else if (key == QLatin1StringView("labeledLayout")) {
        withSettings(SettingsTab::general, [&](SettingsView& view) {
            pick(view, QStringLiteral("labeledLayoutPicker"), changed->labeledLayout);
        });
    } else if (key == QLatin1StringView("hidingStrategy")) {
        // Choosing the strategy in use applies the layout again, as the row does for a person.
        withSettings(SettingsTab::hiding, [&](SettingsView& view) {
            press(view, QStringLiteral("strategy:") + rawValue(changed->hidingStrategy));
        });
    } else {
        // The panel's width and onboarding's end have no control of their own; a scenario may set them
        // as a layout file would hold them.
        coordinator().store().updateSettings([&](AppSettings& settings) { settings = *changed; });
    }
}

} // namespace tuckbay

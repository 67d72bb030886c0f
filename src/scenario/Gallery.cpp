/*
 * Drives a simulated Tuckbay through its windows and states and hands a named picture of each to
 * the callback. The constructor prepares a scenario stripped of its own steps; run() then performs
 * a fixed sequence in which each stage starts from what the one before left behind, so most stages
 * undo their changes. settle() stands between a change and its picture, letting virtual time pass
 * and finishing animations. Shelf pictures are composed by scene() with the menu bar above them,
 * while settings, onboarding and the rule editor are grabbed as plain windows.
 */
#include "scenario/Gallery.h"

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/MenuBarRenderer.h"
#include "sim/ScenarioRunner.h"
#include "tuckbay/AppDelegate.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/rules/RuleEditorDialog.h"
#include "ui/rules/RuleEditorModel.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfItemTileView.h"
#include "ui/shelf/ShelfPanel.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfPanelModel.h"
#include "ui/shelf/ShelfRootView.h"
#include "ui/shelf/ShelfSectionView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QVariantAnimation>

namespace tuckbay {

using namespace sim;
using namespace ui;

// Starts from the style's standard palette, so roles not set here keep the style's colours.
// setColor() without a group sets active, inactive and disabled alike, so in the dark palette
// disabled text looks the same as enabled text.
QPalette Gallery::paletteFor(bool dark)
{
    QPalette palette = QApplication::style()->standardPalette();
    if (!dark) {
        palette.setColor(QPalette::Highlight, QColor(0, 122, 255));
        return palette;
    }
    const QColor window(40, 40, 44);
    const QColor text(235, 235, 240);
    for (const auto role : { QPalette::Window, QPalette::Button, QPalette::AlternateBase })
        palette.setColor(role, window);
    palette.setColor(QPalette::Base, QColor(30, 30, 34));
    for (const auto role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText })
        palette.setColor(role, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::PlaceholderText, QColor(150, 150, 158));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

Gallery::Gallery(Scenario scenario, bool dark, Shot shot)
    : m_dark(dark)
    , m_shot(std::move(shot))
{
    // Set before the simulated application starts, so that its widgets are built with these
    // colours.
    qApp->setPalette(paletteFor(dark));
    // The gallery uses the scenario for its desktop only; the steps that run are those it passes
    // to the runner itself.
    scenario.steps.clear();
    m_runner = std::make_unique<ScenarioRunner>(std::move(scenario), QString(), &SimulatedTuckbay::start);
    // qFatal() ends the process, so the other methods can count on a prepared runner.
    if (!m_runner->prepare())
        qFatal("tuckbay-gallery: %s", qPrintable(m_runner->error()));
    settle();
}

Gallery::~Gallery() = default;

void Gallery::run()
{
    arrangeShelves();
    settle();
    // The bar is painted from the simulated desktop and has no widget, hence the null.
    m_shot(QStringLiteral("bar-with-badge"), nullptr, barPicture());

    // The shelf stays open from here until the notice has been pictured; scene() takes its panel
    // when no other popup is given.
    shelf().openShelf();
    settle();
    const std::pair<LabeledShelfLayout, const char*> layouts[] = {
        { LabeledShelfLayout::twoColumnTiles, "shelf-two-column-tiles" },
        { LabeledShelfLayout::singleColumnList, "shelf-single-column-list" },
        { LabeledShelfLayout::iconGrid, "shelf-icon-grid" },
    };
    for (const auto& [layout, name] : layouts) {
        // Captured by copy in an initialiser: clang 14 cannot capture a structured binding.
        store().updateSettings([layout = layout](AppSettings& settings) { settings.labeledLayout = layout; });
        settle();
        m_shot(QString::fromLatin1(name), shelf().panel(), scene());
    }
    // Back to one known layout, which the shelf pictures that follow share.
    store().updateSettings(
        [](AppSettings& settings) { settings.labeledLayout = LabeledShelfLayout::twoColumnTiles; });

    search(QStringLiteral("te"));
    m_shot(QStringLiteral("search"), shelf().panel(), scene());
    search(QStringLiteral("nothing like this"));
    m_shot(QStringLiteral("search-no-match"), shelf().panel(), scene());
    // An empty search ends the filtering, so that the next pictures show the shelves in full.
    search(QString());

    click(QStringLiteral("newShelfButton"));
    // The name is only typed for the picture; the composer is left by its cancel button.
    child<QLineEdit>(QStringLiteral("newShelfNameField"))->setText(QStringLiteral("Travel"));
    settle();
    m_shot(QStringLiteral("new-shelf-composer"), shelf().panel(), scene());
    click(QStringLiteral("cancelShelfButton"));

    m_runner->runStep(step::Quit { 414 }); // Vaultkeep quits: its item goes offline
    settle();
    click(QStringLiteral("editButton"));
    settle();
    m_shot(QStringLiteral("edit-mode-with-offline-items"), shelf().panel(), scene());
    // The tile is clicked while edit mode is on, which is what brings up the alias editor. Both
    // first() calls need a section with at least one tile.
    rootView().sections().first()->tiles().first()->click(false);
    settle();
    m_shot(QStringLiteral("alias-editor"), shelf().panel(), scene());
    click(QStringLiteral("closeAliasButton"));
    // The same button that started edit mode ends it, so the two clicks have to stay paired.
    click(QStringLiteral("editButton"));

    m_runner->runStep(step::Revoke { PermissionKind::accessibility });
    settle(4);
    m_shot(QStringLiteral("banner-accessibility"), shelf().panel(), scene());
    // Granted again so that the banner does not show in the pictures after it.
    m_runner->runStep(step::Grant { PermissionKind::accessibility });
    settle(4);

    // As the user moves it, so that the notice offers to undo the move.
    rootView().model().moveItem(QStringLiteral("app.dropstack::history"), QStringLiteral("utilities"));
    settle(0.5);
    m_shot(QStringLiteral("notice"), shelf().panel(), scene());

    shelf().closeShelf();
    settle(3);
    shelf().updateStatusBadge();
    // The menu is opened the way a user would do it, by a right press in the middle of the
    // trigger, so the trigger has to be on the bar by now.
    m_runner->platform().hidEvents().post(
        { MouseEventType::rightMouseDown, triggerFrame().center(), MouseButton::right, 0 });
    // Only delivers pending events; unlike settle(), it lets no virtual time pass and moves no
    // animation on.
    QApplication::processEvents();
    // Where the menu was asked to open: the offscreen screen is too small to hold it there.
    m_shot(QStringLiteral("context-menu"), shelf().contextMenu(),
        scene(shelf().contextMenu(), (triggerFrame().bottomLeft() + QPointF(0, 4)).toPoint()));
    shelf().contextMenu()->close();

    SettingsWindowController& settings = *app().delegate().settingsWindowController();
    // Goes by the enumeration, so a new tab gets its picture without a change here, named after
    // its raw value in lower case.
    for (const SettingsTab tab : allCases<SettingsTab>()) {
        settings.show(tab);
        settle();
        m_shot(QStringLiteral("settings-") + rawValue(tab).toLower(), settings.window(),
            settings.window()->grab().toImage());
    }
    settings.window()->close();

    showRuleEditor();

    // Has to come first: the window is fetched from the controller on the very next line.
    coordinator().requestShowOnboarding();
    OnboardingView& walkthrough = *app().delegate().onboardingController()->window();
    for (int step = 1; step <= OnboardingView::stepCount; ++step) {
        settle();
        m_shot(QStringLiteral("onboarding-step-%1").arg(step), &walkthrough, walkthrough.grab().toImage());
        // The button moves on between pictures but is not pressed on the last step: with 4 steps
        // there would be 4 pictures and 3 presses. The window is then closed directly. child()
        // cannot find this button, as it looks only inside the shelf.
        if (step < OnboardingView::stepCount)
            walkthrough.findChild<QAbstractButton*>(QStringLiteral("primaryButton"))->click();
    }
    walkthrough.close();
}

// A rule of three conditions on one item, as a person would have written it; the item is back as it was
// afterwards.
void Gallery::showRuleEditor()
{
    const QString rawID = QStringLiteral("com.weatherly.mac::now");
    const LiveMenuBarItem* item = store().liveItem(rawID);
    if (!item)
        qFatal("tuckbay-gallery: the desktop has no item %s", qPrintable(rawID));
    // Each condition fills in just the fields its kind needs; the time of day keeps the hours
    // RuleCondition starts with.
    RuleCondition vpn;
    vpn.kind = RuleConditionKind::networkInterfaceUp;
    vpn.interfaceName = QStringLiteral("utun3");
    RuleCondition workingHours;
    workingHours.kind = RuleConditionKind::timeOfDay;
    RuleCondition reachable;
    reachable.kind = RuleConditionKind::commandSucceeds;
    reachable.command
        = QStringList { QStringLiteral("ping"), QStringLiteral("-c1"), QStringLiteral("intranet") };
    reachable.intervalSeconds = 60;
    // Stored before the model is built, because the model is given only the store and the item's
    // ID and not the rule.
    store().setItemRule(rawID, ItemRule { RuleMatch::all, { vpn, workingHours, reachable } });

    RuleEditorModel model(store(), rawID, item->displayName(store().alias(item->stableID)));
    RuleEditorDialog dialog(model);
    // show() returns at once, where exec() would wait in a loop of its own and never reach the
    // picture.
    dialog.show();
    settle();
    m_shot(QStringLiteral("rule-editor"), &dialog, dialog.grab().toImage());
    dialog.close();
    store().setItemRule(rawID, std::nullopt);
}

// A sequence apart from run(), for a scenario where the applications banner appears. It leaves the
// hiding strategy changed and the shelf open.
void Gallery::runOutsideApplications()
{
    store().updateSettings(
        [](AppSettings& settings) { settings.hidingStrategy = MenuBarHidingStrategy::nativeMacOS27; });
    shelf().openShelf();
    settle();
    m_shot(QStringLiteral("banner-applications-install"), shelf().panel(), scene());
}

SimulatedTuckbay& Gallery::app()
{
    // The cast holds because the constructor gives the runner SimulatedTuckbay::start to create
    // the application; a different factory there would make it invalid.
    return *static_cast<SimulatedTuckbay*>(m_runner->tuckbay());
}

ShelfPanelController& Gallery::shelf()
{
    return *app().shelf();
}

AppCoordinator& Gallery::coordinator()
{
    return app().system().coordinator();
}

ShelfStore& Gallery::store()
{
    return app().system().store();
}

ShelfRootView& Gallery::rootView()
{
    return *shelf().rootView();
}

// Looks through all descendants of the shelf's root view by type and object name. A missing one
// ends the process, so callers use the result without a check, and renaming a widget shows up here
// by its name.
template <typename T> T* Gallery::child(const QString& name)
{
    T* found = rootView().findChild<T*>(name);
    if (!found)
        qFatal("tuckbay-gallery: no %s in the shelf", qPrintable(name));
    return found;
}

void Gallery::click(const QString& button)
{
    // Settled afterwards, so the next line already sees what the click brought about.
    child<QAbstractButton>(button)->click();
    settle();
}

void Gallery::search(const QString& text)
{
    child<QLineEdit>(QStringLiteral("searchField"))->setText(text);
    settle();
}

// The desktop's own shelves with something on each; the shelf of one's own shows icons only.
void Gallery::arrangeShelves()
{
    const std::pair<const char*, const char*> moves[] = {
        { "io.tempolabs.timer::Tempo", "ai-agents" },
        { "com.vaultkeep.mac::vault", "ai-agents" },
        { "com.weatherly.mac::now", "hidden" },
    };
    for (const auto& [rawID, shelfID] : moves) {
        // Checked first so that a scenario lacking an item or shelf stops with its name, instead
        // of yielding pictures with something absent.
        if (!store().assignments().contains(QString::fromLatin1(rawID))
            || !store().shelfWithID(QString::fromLatin1(shelfID)))
            qFatal("tuckbay-gallery: the desktop has no item %s or no shelf %s", rawID, shelfID);
        coordinator().moveItem(QString::fromLatin1(rawID), QString::fromLatin1(shelfID));
    }
    store().setShelfLabels(QStringLiteral("utilities"), false);
}

// Lets virtual time pass and every motion arrive where it goes.
void Gallery::settle(double seconds)
{
    m_runner->runStep(step::Wait { seconds });
    // Events that are due may start animations, so they are delivered before the search for
    // running ones.
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QVariantAnimation* motion : window->findChildren<QVariantAnimation*>()) {
            // Only a motion that plays once has an end to jump to. One that loops for ever has a
            // total duration of -1 and is left running. Animations are found through the object
            // tree, so one without a window above it is missed.
            if (motion->state() == QAbstractAnimation::Running && motion->loopCount() == 1)
                motion->setCurrentTime(motion->totalDuration());
        }
    }
    // Handles what reaching the end set off, such as layout and repaints, before a picture is
    // taken.
    QApplication::processEvents();
}

QRectF Gallery::triggerFrame() const
{
    for (const auto& item : m_runner->platform().desktop().picture().items) {
        if (item.id == QLatin1String("tuckbay::trigger"))
            return item.frame;
    }
    // Without a trigger the frame is empty and its left is 0, so barPicture() returns the whole
    // bar.
    return {};
}

QImage Gallery::barPicture() const
{
    const MenuBarPicture picture = m_runner->platform().desktop().picture();
    const qreal scale = qApp->devicePixelRatio();
    QImage bar((QSizeF(picture.geometry.displayWidth, picture.geometry.menuBarHeight) * scale).toSize(),
        QImage::Format_ARGB32_Premultiplied);
    // The image is made in device pixels but painted in logical ones: a bar of 1440 by 24 at a
    // ratio of 2 has 2880 by 48 pixels, while the painter still works in 1440 by 24.
    bar.setDevicePixelRatio(scale);
    QPainter painter(&bar);
    MenuBarRenderer::paint(painter, picture, appearanceOf(qApp->palette()));
    painter.end();
    // The status items' end of the bar, from the trigger's left.
    const double left = std::max(0.0, triggerFrame().left() - 220);
    // copy() counts in device pixels, hence the scaling. With the trigger at 1000, a ratio of 2
    // and a bar 2880 pixels wide, left is 780 and the cut starts at pixel 1560 and is 1320 wide.
    return bar.copy(QRectF(left * scale, 0, bar.width() - left * scale, bar.height()).toRect());
}

// The menu bar and, under it, the open panel or a menu, over a plain desktop, cut to what matters.
QImage Gallery::scene(QWidget* popup, std::optional<QPoint> popupAt)
{
    const MenuBarGeometry geometry = m_runner->platform().desktop().picture().geometry;
    QWidget* window = popup ? popup : static_cast<QWidget*>(shelf().panel());
    // A given position replaces the window's own, which matters for a popup the screen has pushed
    // elsewhere.
    const QRect placed(popupAt.value_or(window->pos()), window->size());
    const qreal scale = qApp->devicePixelRatio();
    // Starts 40 left of the popup or the trigger, whichever is further left, but not off the
    // display. With a popup at 900 and the trigger at 1000, that is 860; on a display 1440 wide
    // the area is then 580 wide.
    const double left = std::max(0, std::min(placed.left(), qRound(triggerFrame().left())) - 40);
    const QRectF area(left, 0, geometry.displayWidth - left, placed.bottom() + 24);
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    // Moves the origin so that everything below is drawn in desktop coordinates, whatever part was
    // cut out.
    painter.translate(-area.topLeft());
    QLinearGradient desktop(0, 0, 0, area.bottom());
    desktop.setColorAt(0, m_dark ? QColor(0x27, 0x2d, 0x3a) : QColor(0xdc, 0xe4, 0xee));
    desktop.setColorAt(1, m_dark ? QColor(0x14, 0x18, 0x20) : QColor(0xc3, 0xcf, 0xdc));
    // Painted from back to front: the backdrop, then the bar, then the popup, which therefore
    // covers the bar where they overlap.
    painter.fillRect(QRectF(0, 0, geometry.displayWidth, area.bottom()), desktop);
    MenuBarRenderer::paint(painter, m_runner->platform().desktop().picture(), appearanceOf(qApp->palette()));
    painter.drawPixmap(placed.topLeft(), window->grab());
    return image;
}

} // namespace tuckbay

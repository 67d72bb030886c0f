/*
 * Drives real Qt widgets with synthetic mouse, key, wheel and application events and checks what
 * the simulated desktop makes of them. The bar window passes its input on to the simulated desktop
 * and HID layer, and the tests read back the event log, the item positions and the menu state
 * through the fixture. Open menus are found as child widgets of the bar. ScreenFixture adds a
 * shown bar, desktop and panel for the tests of how an open menu is kept, replaced or dismissed.
 */
#include "sim/MenuBarWindow.h"

#include "sim/ApplicationMenu.h"
#include "sim/DesktopWindow.h"
#include "sim/MenuBarRenderer.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The palette of a person who chose the dark appearance.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 44));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 240));
    return palette;
}

// The largest difference of any channel between two images of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Walks the pixels of a and reads b at the same places, so b must be at least as large.
    // Channels of 40 against 42 and 235 against 234 give 2, and images without pixels give 0.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

TEST(MenuBarWindowTest, ShowsTheCapturedPictureOverTheBarInEitherAppearance)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    EXPECT_EQ(window.size(), QSize(1000, 24));

    // Light comes first because a default QPalette takes its colours from the application, and the
    // dark pass changes those. The application gets the window's palette too, so that both agree
    // while the picture is taken.
    for (const Appearance appearance : { Appearance::light, Appearance::dark }) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        window.setPalette(appearance == Appearance::dark ? darkPalette() : QPalette());
        qApp->setPalette(window.palette());
        // The window draws what the capture takes, at its own scale of one pixel per point, with the
        // bar showing where the items' windows are transparent.
        const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage captured
            = *fixture.platform.screenCapture().render({ 1, QRectF(0, 0, 1000, 24), 1000, 24, false, false });
        QImage overBar(captured.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&overBar);
        MenuBarRenderer::paintEmptyBar(painter, 1000, 24, appearance);
        painter.drawImage(0, 0, captured);
        painter.end();
        // The two images are composed by different routes, so a difference of up to 2 of 255
        // levels in a channel passes.
        EXPECT_LE(largestDifference(drawn, overBar), 2);
    }
    // The palette belongs to the whole process; left dark, it would colour the tests that run
    // after this one.
    qApp->setPalette(QPalette());
}

TEST(MenuBarWindowTest, AControlDragIsACommandDrag)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    // The drag takes beta::b from 853 to 912 with Control held, and the item ends with its left
    // edge at 866, just as it does when the simulated Command key is held.
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(853, 12));
    QTest::mouseMove(&window, QPoint(880, 12)); // with the button held
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(912, 12));
    EXPECT_EQ(fixture.item("com.example.beta::b")["x"], 866);
}

TEST(MenuBarWindowTest, PointerMovesWheelTurnsAndLeavingReachTheMonitorsInPoints)
{
    SimFixture fixture;
    MenuBarWindow window(fixture.platform.desktop(), fixture.platform.hidEvents());
    window.show();
    QStringList heard;
    HIDEvents& hid = fixture.platform.hidEvents();
    hid.addGlobalMouseMovedMonitor(
        [&](QPointF at) { heard.append(QStringLiteral("move %1,%2").arg(at.x()).arg(at.y())); });
    hid.addGlobalScrollMonitor([&](const ScrollEvent& event) {
        heard.append(QStringLiteral("scroll %1,%2 %3")
                         .arg(event.location.x())
                         .arg(event.location.y())
                         .arg(event.deltaY));
    });

    QTest::mouseMove(&window, QPoint(500, 12));
    // Qt counts 120 units of angle for one notch of a wheel, so -240 is heard as -2.
    QWheelEvent wheel(QPointF(600, 10), window.mapToGlobal(QPointF(600, 10)), QPoint(), QPoint(0, -240),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    // A plain leave event carries no position, so the cursor is put below the bar first. The
    // window has to ask where it is, and the monitor hears 400,300, a point outside the window.
    QCursor::setPos(window.mapToGlobal(QPoint(400, 300)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);

    EXPECT_EQ(heard, QStringList({ "move 500,12", "scroll 600,10 -2", "move 400,300" }));
}

// The menu bar and the desktop on screen, and one of Tuckbay's windows, active, standing in for its panel.
struct ScreenFixture : SimFixture {
    ScreenFixture()
    {
        bar.show();
        desktop.show();
        panel.show();
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
    }

    // The item's menu, open and shown after a click on alpha::item-1.
    QPointer<ApplicationMenu> openMenu()
    {
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, itemPoint);
        // The QPointer turns null if the menu is deleted, so callers can still test it after the
        // menu has closed.
        QPointer<ApplicationMenu> menu = bar.findChild<ApplicationMenu*>();
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }

    std::vector<ApplicationMenu*> shownMenus() const
    {
        std::vector<ApplicationMenu*> shown;
        for (ApplicationMenu* menu : bar.findChildren<ApplicationMenu*>()) {
            // Hidden children do not count: a closed menu may belong to the bar until it is
            // deleted.
            if (menu->isVisible())
                shown.push_back(menu);
        }
        return shown;
    }

    const QPoint itemPoint { 820, 12 };
    // The base class is built before these members and destroyed after them, so the platform they
    // refer to outlives both windows.
    MenuBarWindow bar { platform.desktop(), platform.hidEvents() };
    DesktopWindow desktop { platform.desktop(), platform.hidEvents() };
    QWidget panel;
};

TEST(MenuBarWindowTest, AnItemsMenuOpensUnderItAndStaysOpenWhenTuckbayIsNoLongerActive)
{
    ScreenFixture screen;
    const QPointer<ApplicationMenu> menu = screen.openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(screen.eventsOfType("menuOpened").size(), 1);
    EXPECT_EQ(menu->geometry().topLeft(), QPoint(810, 24));

    // Tuckbay's panel closes and, as on a real X server, Qt tells the process it is no longer active.
    screen.panel.hide();
    QEvent deactivated(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivated);
    // Lets anything the deactivation has queued run, such as a delayed close, before the menu is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu && menu->isVisible());
}

TEST(MenuBarWindowTest, AnItemsMenuClosesAsAPersonDismissesIt)
{
    struct Case {
        const char* name;
        std::function<void(ScreenFixture&, ApplicationMenu&)> dismiss;
    };
    const Case cases[] = {
        { "choosing an entry",
            [](ScreenFixture&, ApplicationMenu& menu) {
                QPushButton* close = nullptr;
                for (QPushButton* entry : menu.findChildren<QPushButton*>()) {
                    if (entry->isEnabled())
                        close = entry;
                }
                ASSERT_NE(close, nullptr);
                QTest::mouseClick(close, Qt::LeftButton);
            } },
        { "Escape", [](ScreenFixture&, ApplicationMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); } },
        { "a click elsewhere on the menu bar",
            [](ScreenFixture& screen, ApplicationMenu&) {
                QTest::mouseClick(&screen.bar, Qt::LeftButton, Qt::NoModifier, QPoint(400, 12));
            } },
        { "a click on the desktop",
            [](ScreenFixture& screen, ApplicationMenu&) {
                QTest::mouseClick(&screen.desktop, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
            } },
        { "a click on its own item",
            [](ScreenFixture& screen, ApplicationMenu&) {
                // This click has a press and a release. Once it has closed the menu it must not
                // open it anew, which the count of menuOpened events below checks.
                QTest::mouseClick(&screen.bar, Qt::LeftButton, Qt::NoModifier, screen.itemPoint);
            } },
        { "its application quitting",
            [](ScreenFixture& screen, ApplicationMenu&) { screen.platform.desktop().quit(101); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case keeps the count at one opening, and the case that quits
        // application 101 takes nothing from the others.
        ScreenFixture screen;
        const QPointer<ApplicationMenu> menu = screen.openMenu();
        ASSERT_TRUE(menu);
        c.dismiss(screen, *menu);
        EXPECT_TRUE(screen.shownMenus().empty());
        EXPECT_FALSE(screen.platform.desktop().isMenuOpen());
        EXPECT_EQ(screen.eventsOfType("menuOpened").size(), 1) << "nothing opened it again";
    }
}

TEST(MenuBarWindowTest, AnotherItemsMenuTakesThePlaceOfTheOpenOne)
{
    ScreenFixture screen;
    const QPointer<ApplicationMenu> first = screen.openMenu();
    QTest::mouseClick(&screen.bar, Qt::LeftButton, Qt::NoModifier, QPoint(853, 12)); // beta::b
    ASSERT_EQ(screen.shownMenus().size(), 1);
    EXPECT_NE(screen.shownMenus().front(), first);
    EXPECT_EQ(screen.shownMenus().front()->geometry().left(), 838);
    EXPECT_EQ(screen.eventsOfType("menuOpened").size(), 2);

    // Opened through accessibility while the other is open: the old one closing leaves the new one open.
    Accessibility& ax = screen.platform.ports().accessibility;
    // Process 101 is alpha and item-1 is its last child, so back() picks the item at 810.
    const AXAttributeResult bar = ax.copyAttributeValue(ax.createApplication(101), "AXExtrasMenuBar");
    const AXAttributeResult items = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
    ASSERT_EQ(
        ax.performAction(std::get<std::vector<AXElement>>(items.value).back(), "AXPress"), AXError::success);
    ASSERT_EQ(screen.shownMenus().size(), 1);
    EXPECT_EQ(screen.shownMenus().front()->geometry().left(), 810);
    EXPECT_TRUE(screen.platform.desktop().isMenuOpen());
}

TEST(MenuBarWindowTest, AMenuAtTheRightEndOfTheScreenStaysOnIt)
{
    // The simulated display takes the size of the real screen, so that the edges of the two
    // coincide.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QJsonObject display { { "width", screen.width() }, { "height", screen.height() },
        { "menuBarHeight", 24 }, { "scale", 1 } };
    SimFixture fixture(scenarioWith({ { "displays", QJsonArray { display } }, { "appMenuWidth", 300 } }));
    MenuBarWindow bar(fixture.platform.desktop(), fixture.platform.hidEvents());
    bar.show();
    const QJsonObject item = fixture.item("com.apple.controlcenter::clock");
    const QRect clock(item["x"].toInt(), 0, item["width"].toInt(), 24);
    // QRect::right() is the last column inside, so on a screen 1000 wide this reads 991 == 999 -
    // 8: the clock ends 8 points before the edge.
    ASSERT_EQ(clock.right(), screen.right() - 8);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, clock.center());
    auto* menu = bar.findChild<ApplicationMenu*>();
    ASSERT_NE(menu, nullptr);
    // Aligned with the clock's left edge, the menu would run past the screen, so it is moved left
    // until its last column is the screen's.
    EXPECT_EQ(menu->geometry().right(), screen.right());
    EXPECT_LT(menu->geometry().left(), clock.left());
    EXPECT_EQ(menu->geometry().top(), 24);
}

} // namespace

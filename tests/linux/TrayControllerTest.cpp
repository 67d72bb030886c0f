/*
 * Runs the tray controller against status items and a menu server that live in this same process.
 * The fixture writes a process link and a desktop entry so that the items belong to "Notes", then
 * starts the controller. Each test publishes its items, which waits until the controller lists
 * them, and then checks names, launches, hiding or clicks. The waits spin the event loop, since
 * the peers can answer only while it runs.
 */
#include "linux/TrayController.h"

#include "StatusBusTest.h"
#include "TestMenuServer.h"
#include "linux/DesktopWorkspace.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tuckbay::xdg {
namespace {

    using test::TestStatusItem;

    // The tray's controller as Tuckbay runs it, over an application whose process is named by a desktop
    // entry: every peer of the test lives in this process, which the desktop takes for "Notes".
    class TrayControllerTest : public test::StatusBusTest {
    protected:
        // The members are built before this body runs, so the controller is given both paths
        // before anything is there; the files are in place by the time SetUp() calls start().
        TrayControllerTest()
        {
            const QString process
                = desktop.filePath("proc/" + QString::number(QCoreApplication::applicationPid()));
            QDir().mkpath(process);
            QFile::link("/usr/bin/notes", process + "/exe");
            QDir().mkpath(desktop.filePath("applications"));
            QFile entry(desktop.filePath("applications/org.example.Notes.desktop"));
            if (entry.open(QIODevice::WriteOnly))
                entry.write("[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
        }

        void SetUp() override
        {
            StatusBusTest::SetUp();
            controller.start();
            // The tests need the controller ready, and a failed assertion here keeps the test body
            // from running.
            ASSERT_TRUE(QTest::qWaitFor([&] { return controller.hidingStatus().strategies().size() == 2; }));
        }

        QList<LiveMenuBarItem> items() { return QCoro::waitFor(controller.discoverItems(false)); }

        // An item of the application, registered and read.
        void publish(TestStatusItem& item, const QString& id)
        {
            item.properties[QStringLiteral("Id")] = id;
            item.properties[QStringLiteral("Title")] = id.toUpper();
            item.properties[QStringLiteral("IconPixmap")] = QVariant::fromValue(
                QList<test::ItemPixmap> { test::ItemPixmap::filled(36, 36, 0xff0000ff) });
            // Taken before registering, because the controller takes the item up later: it counts
            // as published once the list is one longer. The properties above are set first so that
            // the controller's read finds them.
            const qsizetype before = items().size();
            answerTo(item.registerWithWatcher());
            ASSERT_TRUE(QTest::qWaitFor([&] { return items().size() == before + 1; }));
        }

        // Order matters: the controller's initialiser uses the directory and the workspace, and
        // the controller is destroyed before them.
        QTemporaryDir desktop;
        DesktopWorkspace workspace { RunningApplication { 1, QStringLiteral("tuckbay") } };
        TrayController controller { tuckbay, clock, workspace,
            std::make_unique<DesktopApplications>(
                desktop.filePath("proc"), QStringList { desktop.filePath("applications") }) };
    };

    TEST_F(TrayControllerTest, AnApplicationsItemsAreNamedByItsEntryAndComeAndGoAsLaunches)
    {
        QSignalSpy launched(&workspace, &Workspace::didLaunchApplication);
        QSignalSpy terminated(&workspace, &Workspace::didTerminateApplication);
        {
            // Both items share a connection of their own, so that they can vanish together while
            // the fixture's connections stay.
            QDBusConnection leaving = bus.connect(QStringLiteral("leaving"));
            TestStatusItem first(leaving, QStringLiteral("/first"));
            TestStatusItem second(leaving, QStringLiteral("/second"));
            publish(first, QStringLiteral("sync"));
            publish(second, QStringLiteral("sync")); // the same Id twice: the second takes "#1"

            const QList<LiveMenuBarItem> found = items();
            ASSERT_EQ(found.size(), 2);
            EXPECT_EQ(found[0].id(), QStringLiteral("org.example.Notes::sync"));
            EXPECT_EQ(found[1].id(), QStringLiteral("org.example.Notes::sync#1"));
            EXPECT_EQ(found[0].appName, QStringLiteral("Notes (SYNC)"));
            EXPECT_EQ(found[0].bundleIdentifier, QStringLiteral("org.example.Notes"));
            ASSERT_TRUE(found[0].icon);
            EXPECT_EQ(found[0].icon->pixel(0, 0), qRgb(0, 0, 0xff));
            // One launch is announced per item, yet the process counts as one running application.
            EXPECT_EQ(launched.size(), 2);
            EXPECT_EQ(workspace.runningApplications().size(), 1);
        }
        // Qt closes a named connection only once its last handle is gone, which is why the block
        // above ends first, taking `leaving` and the items with it.
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return items().isEmpty(); }));
        EXPECT_GE(terminated.size(), 1);
        EXPECT_TRUE(workspace.runningApplications().isEmpty());
    }

    TEST_F(TrayControllerTest, HiddenItemsLeaveThePanelsViewUnlessNothingIsHidden)
    {
        TestStatusItem shown(app, QStringLiteral("/shown"));
        TestStatusItem tucked(app, QStringLiteral("/tucked"));
        publish(shown, QStringLiteral("shown"));
        publish(tucked, QStringLiteral("tucked"));
        // The watcher lists an item as its connection's unique name followed by its path, such as
        // ":1.7/tucked".
        const QString tuckedEntry = app.baseService() + QStringLiteral("/tucked");
        const QString shownEntry = app.baseService() + QStringLiteral("/shown");
        const auto panelSees = [&] {
            return watcherProperty(other, QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
        };
        const auto apply = [&](MenuBarHidingStrategy strategy) {
            QCoro::waitFor(
                controller.applyVisibility(BarLayout { { QStringLiteral("org.example.Notes::shown") }, {},
                                               { QStringLiteral("org.example.Notes::tucked") } },
                    items(), strategy, {}, {}));
        };

        apply(MenuBarHidingStrategy::nativeMacOS27);
        EXPECT_EQ(panelSees(), QStringList { shownEntry });
        EXPECT_EQ(
            controller.hidingStatus().statusSummary(), QStringLiteral("Hiding 1 item(s) from the panel"));
        EXPECT_FALSE(items()[1].isShownInMenuBar);

        // Changing the strategy has to give back what the first one hid. The order of the two
        // entries is left open, hence the unordered match below.
        apply(MenuBarHidingStrategy::catalogOnly);
        EXPECT_THAT(panelSees(), ::testing::UnorderedElementsAre(shownEntry, tuckedEntry));
        EXPECT_TRUE(items()[1].isShownInMenuBar);
    }

    TEST_F(TrayControllerTest, AClickActivatesTheItemOrShowsItsOwnMenu)
    {
        TestStatusItem item(app, QStringLiteral("/item"));
        // The server shares the item's connection, because the Menu property holds only an object
        // path and names no service. The property is set before publishing, so that the first read
        // has it.
        test::TestMenuServer server(app);
        server.layout = test::menuNode(0, {},
            { test::menuNode(1, { { "label", "_Show Clipboard" } }),
                test::menuNode(2, { { "label", "E_xit" } }) });
        item.properties[QStringLiteral("Menu")]
            = QVariant::fromValue(QDBusObjectPath(test::TestMenuServer::path));
        publish(item, QStringLiteral("clip"));
        const LiveMenuBarItem found = items().first();

        // The flag picks the click: false is the primary one and becomes Activate. The coordinates
        // are left open, hence startsWith.
        EXPECT_TRUE(QCoro::waitFor(controller.triggerItem(found, false)));
        ASSERT_EQ(item.calls.size(), 1);
        EXPECT_TRUE(item.calls[0].startsWith("Activate ")) << item.calls[0].toStdString();
        EXPECT_EQ(controller.openMenu(), nullptr);

        // The secondary click shows the menu, even though the item would answer ContextMenu: a toolkit that
        // exports its menu answers that without showing anything.
        EXPECT_TRUE(QCoro::waitFor(controller.triggerItem(found, true)));
        EXPECT_EQ(item.calls.size(), 1);
        ASSERT_NE(controller.openMenu(), nullptr);
        // The menu protocol marks a mnemonic with an underscore and Qt with an ampersand, so
        // "E_xit" arrives as "E&xit".
        QStringList labels;
        for (const QAction* action : controller.openMenu()->actions())
            labels << action->text();
        EXPECT_EQ(labels, QStringList({ "&Show Clipboard", "E&xit" }));
        controller.openMenu()->close();
    }

    TEST_F(TrayControllerTest, ASecondaryClickOnAnItemWithoutAMenuAsksTheItem)
    {
        TestStatusItem item(app, QStringLiteral("/item"));
        publish(item, QStringLiteral("plain"));

        // No Menu property was published, so the same secondary click goes to the item's
        // ContextMenu, which it answers because offersContextMenu is on by default.
        EXPECT_TRUE(QCoro::waitFor(controller.triggerItem(items().first(), true)));
        ASSERT_EQ(item.calls.size(), 1);
        EXPECT_TRUE(item.calls[0].startsWith("ContextMenu ")) << item.calls[0].toStdString();
        EXPECT_EQ(controller.openMenu(), nullptr);
    }

} // namespace
} // namespace tuckbay::xdg

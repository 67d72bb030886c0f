/*
 * Drives a DBusMenuImporter against a TestMenuServer on a private bus and checks the QMenu it
 * builds. A test typically fills server.layout, loads it, and then looks at actions found by entry
 * id, at the texts in order and at the problem lines. Later changes arrive through the server's
 * signals or its answer to an opened submenu, and the test waits until they show in the menu.
 * Further cases cover answers in the wrong order, malformed or oversized menus, and peers that
 * fail, stay silent or leave. Timeouts follow a ManualClock, while bus messages need the Qt event
 * loop.
 */
#include "linux/DBusMenuImporter.h"

#include "PrivateBus.h"
#include "TestMenuServer.h"
#include "core/async/DetachedTask.h"
#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "linux/BusCall.h"
#include "support/QtPrinters.h"

#include <QActionGroup>
#include <QBuffer>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <gmock/gmock.h>

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace tuckbay::xdg {
namespace {

    using test::menuNode;
    using test::MenuNode;
    using test::TestMenuServer;

    QVariantMap label(const QString& text)
    {
        return { { QStringLiteral("label"), text } };
    }

    // Changes its own copy of the map, so calls can be nested and a shared map, such as `radio` in
    // everyKind, stays as it was.
    QVariantMap with(QVariantMap properties, const QString& name, const QVariant& value)
    {
        properties.insert(name, value);
        return properties;
    }

    // Real image bytes for the icon-data property, small enough to be accepted.
    QByteArray redSquarePng()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    // A menu's entries as text, a separator as "---".
    QStringList texts(const QMenu* menu)
    {
        QStringList texts;
        // Invisible actions are listed too, which is why "Hidden" appears in the expected texts.
        for (const QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
        return texts;
    }

    // A menu of every kind of entry.
    MenuNode everyKind()
    {
        const QVariantMap radio { { QStringLiteral("toggle-type"), QStringLiteral("radio") } };
        // Tests edit this layout by index, and an index is not an id: children[0] is entry 1,
        // children[1] is entry 2 and children[3] is the submenu, entry 4. Moving an entry here
        // changes what those tests touch.
        return menuNode(0, {},
            {
                menuNode(1, label(QStringLiteral("_Open"))),
                menuNode(2, label(QStringLiteral("Save __As & Co"))),
                menuNode(3, { { QStringLiteral("type"), QStringLiteral("separator") } }),
                menuNode(4,
                    with(label(QStringLiteral("_Tools")), QStringLiteral("children-display"),
                        QStringLiteral("submenu")),
                    {
                        menuNode(41,
                            { { QStringLiteral("label"), QStringLiteral("Check") },
                                { QStringLiteral("toggle-type"), QStringLiteral("checkmark") },
                                { QStringLiteral("toggle-state"), 1 } }),
                        menuNode(42,
                            with(with(radio, QStringLiteral("label"), QStringLiteral("Small")),
                                QStringLiteral("toggle-state"), 1)),
                        menuNode(43,
                            with(with(radio, QStringLiteral("label"), QStringLiteral("Large")),
                                QStringLiteral("toggle-state"), 0)),
                    }),
                menuNode(5, with(label(QStringLiteral("Disabled")), QStringLiteral("enabled"), false)),
                menuNode(6, with(label(QStringLiteral("Hidden")), QStringLiteral("visible"), false)),
                menuNode(7, with(label(QStringLiteral("Icon")), QStringLiteral("icon-data"), redSquarePng())),
            });
    }

    class DBusMenuImporterTest : public ::testing::Test {
    protected:
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a bus.
        void SetUp() override { ASSERT_FALSE(bus.address().isEmpty()) << bus.problem().toStdString(); }

        // Starts a load; its answer lands in `loaded`.
        void startLoad()
        {
            // Drops the answer of an earlier load, which would otherwise look like the answer to
            // this one.
            loaded.reset();
            startDetached([this]() -> QCoro::Task<> { loaded = co_await importer.load(); });
        }

        // Loads the menu and answers whether that worked.
        bool load()
        {
            // Keeps the event loop running until the answer is in. The result is false when the
            // importer says so, and also when no answer comes within qWaitFor's default time.
            startLoad();
            return QTest::qWaitFor([&] { return loaded.has_value(); }) && *loaded;
        }

        // Turns the lines into std::string, which HasSubstr can match and GoogleTest can print.
        std::vector<std::string> problems() const
        {
            std::vector<std::string> lines;
            for (const QString& line : importer.problems())
                lines.push_back(line.toStdString());
            return lines;
        }

        // Finds an action by the object name that holds its entry's id. The search goes through
        // all descendants, so entries in submenus are found from the root menu too. The result is
        // null when no entry has the id, which tests use to see that one is gone or has not
        // arrived yet.
        QAction* action(int id) const
        {
            return importer.menu()->findChild<QAction*>(QStringLiteral("dbusMenuEntry-%1").arg(id));
        }

        // The order matters: the connections come from the bus, and the importer needs its
        // connection, the server's service name and the clock. Destruction runs backwards, so the
        // importer goes while all of these still exist.
        test::PrivateBus bus;
        QDBusConnection serverConnection = bus.connect(QStringLiteral("server"));
        QDBusConnection tuckbayConnection = bus.connect(QStringLiteral("tuckbay"));
        TestMenuServer server { serverConnection };
        TaskRunner tasks;
        ManualClock clock { tasks };
        DBusMenuImporter importer { tuckbayConnection, server.service(), TestMenuServer::path, clock };
        std::optional<bool> loaded;
    };

    TEST_F(DBusMenuImporterTest, ShowsEveryKindOfEntry)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());

        // Loading announces the root menu, entry 0, once; submenus are not announced until they
        // are opened.
        EXPECT_THAT(server.aboutToShowCalls, ElementsAre(0));
        EXPECT_EQ(importer.menu()->objectName(), QStringLiteral("dbusMenu"));
        EXPECT_THAT(texts(importer.menu()),
            ElementsAre("&Open", "Save _As && Co", "---", "&Tools", "Disabled", "Hidden", "Icon"));
        // The action's data carries the entry's id.
        EXPECT_EQ(action(1)->data(), 1);
        EXPECT_FALSE(action(5)->isEnabled());
        EXPECT_FALSE(action(6)->isVisible());
        EXPECT_FALSE(action(7)->icon().isNull());
        EXPECT_TRUE(action(1)->icon().isNull());

        const QMenu* tools = action(4)->menu();
        ASSERT_TRUE(tools);
        EXPECT_EQ(tools->objectName(), QStringLiteral("dbusMenu-4"));
        EXPECT_THAT(texts(tools), ElementsAre("Check", "Small", "Large"));
        // A checkmark belongs to no group, while neighbouring radio entries share an exclusive
        // one, in which Qt keeps at most one action checked.
        EXPECT_TRUE(action(41)->isCheckable() && action(41)->isChecked());
        EXPECT_FALSE(action(41)->actionGroup());
        ASSERT_TRUE(action(42)->actionGroup());
        EXPECT_EQ(action(42)->actionGroup(), action(43)->actionGroup());
        EXPECT_TRUE(action(42)->actionGroup()->isExclusive());
        EXPECT_TRUE(action(42)->isChecked());
        EXPECT_FALSE(action(43)->isChecked());
        EXPECT_THAT(problems(), ::testing::IsEmpty());
    }

    TEST_F(DBusMenuImporterTest, RadioEntriesAreExclusiveInEachRunBetweenSeparators)
    {
        const QVariantMap on { { QStringLiteral("toggle-type"), QStringLiteral("radio") },
            { QStringLiteral("toggle-state"), 1 } };
        // Entries 1 and 2 form one run and both claim to be on, so the first wins and the second
        // is reported. The separator begins a new run with a group of its own, so entry 4 may be
        // on as well.
        server.layout = menuNode(0, {},
            { menuNode(1, on), menuNode(2, on),
                menuNode(3, { { QStringLiteral("type"), QStringLiteral("separator") } }), menuNode(4, on) });
        ASSERT_TRUE(load());

        EXPECT_TRUE(action(1)->isChecked());
        EXPECT_FALSE(action(2)->isChecked());
        EXPECT_TRUE(action(4)->isChecked());
        EXPECT_NE(action(1)->actionGroup(), action(4)->actionGroup());
        EXPECT_THAT(problems(), Contains(HasSubstr("entry 2 is on beside another radio entry")));

        // Read again, the same menu keeps the first of the two on.
        server.layout.children.append(menuNode(5, label(QStringLiteral("Last"))));
        server.announceLayout();
        // Entry 5 is there to be waited for: the rest of the menu looks the same after the second
        // reading, so nothing else would show that it has been applied.
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(5) != nullptr; }));
        EXPECT_TRUE(action(1)->isChecked());
        EXPECT_FALSE(action(2)->isChecked());
    }

    TEST_F(DBusMenuImporterTest, ChoosingAnEntrySendsClicked)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());

        // One entry from the root menu and one from a submenu, to see that each sends its own id
        // and that the order is kept.
        action(1)->trigger();
        action(41)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.events.size() == 2; }));
        const auto& event = server.events[0];
        EXPECT_EQ(event.id, 1);
        EXPECT_EQ(event.name, QStringLiteral("clicked"));
        // A click has no data of its own, so an empty string is sent in its place.
        EXPECT_EQ(event.data, QVariant(QString()));
        // The time is taken from the test's clock, which has not been advanced, and is sent in
        // whole seconds.
        EXPECT_EQ(event.timestamp, ManualClock::startDateTime().toSecsSinceEpoch());
        EXPECT_EQ(server.events[1].id, 41);
    }

    TEST_F(DBusMenuImporterTest, OpeningASubmenuSendsAboutToShowAndReadsAgainWhenAsked)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        server.needsUpdate = true;
        // The new entry is not announced with a signal, so it can reach the menu only if the
        // answer to AboutToShow leads to another reading.
        server.layout.children[3].children.append(menuNode(44, label(QStringLiteral("Late"))));

        // Emitting the signal directly stands in for opening the submenu, so no window has to
        // appear.
        emit action(4)->menu()->aboutToShow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(44) != nullptr; }));
        // The 0 comes from the load and the 4 from the submenu; reading the layout again announces
        // nothing further.
        EXPECT_THAT(server.aboutToShowCalls, ElementsAre(0, 4));
        EXPECT_THAT(texts(action(4)->menu()), ElementsAre("Check", "Small", "Large", "Late"));
    }

    TEST_F(DBusMenuImporterTest, FollowsLayoutAndPropertyUpdates)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        // A QPointer turns null when its action is deleted, so the comparison below cannot be
        // fooled by a new action at the same address.
        const QPointer open = action(1);

        // Takes entry 2 away. Entry 1 is still at index 0, so the next line renames it, and one
        // announcement covers the removal, the new label and the addition.
        server.layout.children.removeAt(1);
        server.layout.children[0].properties = label(QStringLiteral("Open _again"));
        server.layout.children.append(menuNode(8, label(QStringLiteral("New"))));
        server.announceLayout();
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(8) != nullptr; }));
        EXPECT_THAT(texts(importer.menu()),
            ElementsAre("Open &again", "---", "&Tools", "Disabled", "Hidden", "Icon", "New"));
        EXPECT_EQ(action(1), open) << "an entry that stays keeps its action";
        EXPECT_FALSE(action(2));

        // The first list holds changed properties, the second the names of removed ones. Entry 99
        // is in no menu and must not keep the others from being applied. Entry 5 loses its
        // enabled=false and so becomes enabled, and entry 41 loses its toggle-type and so can no
        // longer be checked.
        server.announceProperties({ { 1,
                                        { { QStringLiteral("label"), QStringLiteral("Renamed") },
                                            { QStringLiteral("enabled"), false } } },
                                      { 99, label(QStringLiteral("not in the menu")) } },
            { { 5, { QStringLiteral("enabled") } }, { 41, { QStringLiteral("toggle-type") } } });
        // All the changes travel in one signal, so once the new label shows, the others are
        // checked without waiting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(1)->text() == QStringLiteral("Renamed"); }));
        EXPECT_FALSE(action(1)->isEnabled());
        EXPECT_TRUE(action(5)->isEnabled()) << "a removed property is back at its default";
        EXPECT_FALSE(action(41)->isCheckable());
    }

    TEST_F(DBusMenuImporterTest, SignalsOfTheWrongTypeAreIgnored)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        const QStringList shown = texts(importer.menu());

        server.sendSignal(QStringLiteral("LayoutUpdated"), { QStringLiteral("soon") });
        server.sendSignal(QStringLiteral("ItemsPropertiesUpdated"), { 1, QStringLiteral("label") });
        // A refused signal changes nothing in the menu, so its problem line is the only sign that
        // it has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return importer.problems().size() == 2; }));
        EXPECT_THAT(problems(),
            ElementsAre(HasSubstr("LayoutUpdated of type \"s\", not \"ui\""),
                HasSubstr("ItemsPropertiesUpdated of type \"is\"")));
        EXPECT_EQ(texts(importer.menu()), shown);
        // The single call is the one made by load(); the malformed LayoutUpdated started no
        // reading.
        EXPECT_EQ(server.layoutCalls, 1);
    }

    TEST_F(DBusMenuImporterTest, FollowsOnlyItsOwnPeer)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());

        // Another peer sends the same signals from the same path.
        QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
        QDBusMessage fake = QDBusMessage::createSignal(
            TestMenuServer::path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("LayoutUpdated"));
        // An unsigned and a signed int give the signature "ui" that a real LayoutUpdated has, so
        // the sender is all that sets this signal apart.
        fake << 99u << 0;
        impostor.send(fake);
        // Once the bus has answered the impostor, it has passed the signal on too.
        ASSERT_TRUE(impostor.interface()->isServiceRegistered(server.service()));
        const int calls = server.layoutCalls;
        // Serves as a marker: this signal is sent after the impostor's, so when "Real" shows, the
        // importer has had the earlier signal before it.
        server.announceProperties({ { 1, label(QStringLiteral("Real")) } }, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(1)->text() == QStringLiteral("Real"); }));
        EXPECT_EQ(server.layoutCalls, calls);
    }

    TEST_F(DBusMenuImporterTest, ALayoutChangedWhileTheMenuIsOpenUpdatesItInPlace)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        // popup() returns at once, where exec() would block until the menu closes, so the test can
        // go on while the menu is open.
        importer.menu()->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return importer.menu()->isVisible(); }));

        // The peer takes the chosen entry away while Qt is still delivering the choice.
        const QPointer chosen = action(2);
        bool aliveThroughDelivery = false;
        // The handler runs in the middle of the action's own triggered signal and handles events
        // until the update has taken the action out of the menu. Deleting the action right there
        // would destroy the sender while Qt is still using it, so it may leave the menu but must
        // stay alive.
        QObject::connect(chosen, &QAction::triggered, chosen, [&] {
            server.layout.children.removeAt(1);
            server.layout.children[0].properties = label(QStringLiteral("Reopen"));
            server.announceLayout();
            // Limits the inner loop to five seconds, so an update that never comes ends in failed
            // checks and not in a hang.
            const QDeadlineTimer watchdog(5s);
            while (importer.menu()->actions().contains(chosen) && !watchdog.hasExpired())
                QCoreApplication::processEvents();
            aliveThroughDelivery = !chosen.isNull();
        });
        const QPointer kept = action(1);
        chosen->trigger();

        EXPECT_TRUE(aliveThroughDelivery);
        // The open menu is changed where it stands: it remains visible, and the action of entry 1
        // is kept and only gets a new text.
        EXPECT_TRUE(importer.menu()->isVisible());
        EXPECT_EQ(action(1), kept);
        EXPECT_EQ(kept->text(), QStringLiteral("Reopen"));
        EXPECT_THAT(
            texts(importer.menu()), ElementsAre("Reopen", "---", "&Tools", "Disabled", "Hidden", "Icon"));
        // The action has already left the menu, but its deletion comes later, so the event loop
        // gets time for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.isNull(); })) << "the action goes once delivered";
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.events.size() == 1; }));
        // The choice still reaches the peer, although its entry was gone before delivery ended.
        EXPECT_EQ(server.events[0].id, 2);
        importer.menu()->hide();
    }

    TEST_F(DBusMenuImporterTest, AnOlderReadingAnsweredLastIsNotShown)
    {
        // The server now keeps the calls it gets in heldCalls, which lets the test decide the
        // order of the answers.
        server.answersLayout = false;
        server.layout = menuNode(0, {}, { menuNode(1, label(QStringLiteral("Old"))) });
        startLoad();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCalls.size() == 1; }));
        server.layout = menuNode(0, {}, { menuNode(1, label(QStringLiteral("New"))) });
        server.announceLayout();
        // The announcement starts a second reading while the first is still open, so the importer
        // is not waiting for the load to end.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCalls.size() == 2; }));

        // The newer call is answered first, so the older answer arrives when its content is
        // already out of date.
        server.answerLayout(server.heldCalls[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(1) && action(1)->text() == QStringLiteral("New"); }));
        // An answer carries the layout set at that moment, so the old one is put back before the
        // first call is answered.
        server.layout = menuNode(0, {}, { menuNode(1, label(QStringLiteral("Old"))) });
        server.answerLayout(server.heldCalls[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }));
        // The load succeeds even though its content was dropped in favour of the newer reading.
        EXPECT_TRUE(*loaded) << "the peer did answer";
        EXPECT_EQ(action(1)->text(), QStringLiteral("New"));
    }

    TEST_F(DBusMenuImporterTest, AFloodOfLayoutUpdatesIsReadOnlyAFewTimes)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        // Leaves out the reading made by load(), so that only those caused by the announcements
        // are counted.
        const int callsBefore = server.layoutCalls;

        // With the one below, 201 announcements may lead to fewer than 10 readings. Joining them
        // is fine, but the last must not be lost, since it is the one that brings entry 8.
        for (int i = 0; i < 200; ++i)
            server.announceLayout();
        server.layout.children.append(menuNode(8, label(QStringLiteral("Last"))));
        server.announceLayout();
        ASSERT_TRUE(QTest::qWaitFor([&] { return action(8) != nullptr; }));
        EXPECT_LT(server.layoutCalls - callsBefore, 10);
    }

    // Entries nested `levels` deep below `id`, each labelled with its level.
    MenuNode chain(int id, int levels)
    {
        // Ids count up by one per level, so chain(1, 12) gives entries 1 to 12, each the only
        // child of the one before.
        MenuNode node = menuNode(id, label(QString::number(id)));
        // The last level gets no child, which ends the recursion.
        if (levels > 1)
            node.children.append(chain(id + 1, levels - 1));
        return node;
    }

    TEST_F(DBusMenuImporterTest, ADeepMenuIsCutAtItsDeepestLevel)
    {
        server.layout = menuNode(0, {}, { chain(1, 12) });
        ASSERT_TRUE(load());

        // An entry's id equals its depth in this chain, so the loop checks each level that must be
        // kept, and deepest + 1 is the first that must be missing. The deepest entry stays as a
        // plain action without a submenu, since its children were cut.
        for (int id = 1; id <= DBusMenuLayout::deepest; ++id)
            EXPECT_TRUE(action(id)) << id;
        EXPECT_FALSE(action(DBusMenuLayout::deepest + 1));
        EXPECT_FALSE(action(DBusMenuLayout::deepest)->menu());
        EXPECT_THAT(problems(), Contains(HasSubstr("more than 8 levels deep")));
    }

    TEST_F(DBusMenuImporterTest, ARepeatedIdKeepsItsFirstPlace)
    {
        // Entry 1 appears again among its own descendants, entry 2 again beside its parent.
        server.layout = menuNode(0, {},
            { menuNode(1, label(QStringLiteral("A")),
                  { menuNode(2, label(QStringLiteral("B")),
                      { menuNode(1, label(QStringLiteral("A again"))),
                          menuNode(3, label(QStringLiteral("C"))) }) }),
                menuNode(2, label(QStringLiteral("B again"))) });
        ASSERT_TRUE(load());

        // The tree is walked depth first, so entry 2 is met below entry 1 before its second place
        // in the root menu, and that later one is dropped. Entry 1 below itself is dropped too,
        // but its sibling C stays, as only the repeated entry is left out.
        EXPECT_THAT(texts(importer.menu()), ElementsAre("A"));
        EXPECT_THAT(texts(action(1)->menu()), ElementsAre("B"));
        EXPECT_THAT(texts(action(2)->menu()), ElementsAre("C"));
        EXPECT_THAT(problems(), Contains(HasSubstr("entry 1 appears more than once")));
        EXPECT_THAT(problems(), Contains(HasSubstr("entry 2 appears more than once")));
    }

    TEST_F(DBusMenuImporterTest, AHugeMenuIsCut)
    {
        server.layout.children.reserve(100'000);
        for (int id = 1; id <= 100'000; ++id)
            server.layout.children.append(menuNode(id, label(QStringLiteral("Entry %1").arg(id))));
        ASSERT_TRUE(load());

        EXPECT_EQ(importer.menu()->actions().size(), DBusMenuLayout::mostEntries);
        // Ids count from 1 in menu order, so a last id equal to mostEntries shows that the front
        // of the menu was kept and the rest cut.
        EXPECT_EQ(importer.menu()->actions().constLast()->data(), DBusMenuLayout::mostEntries);
        EXPECT_THAT(problems(), Contains(HasSubstr("more than 1000 entries")));
    }

    TEST_F(DBusMenuImporterTest, PropertiesOfTheWrongTypeAndStrayChildrenFallBack)
    {
        server.layout = menuNode(0, {},
            { menuNode(1,
                { { QStringLiteral("label"), 5 }, { QStringLiteral("enabled"), QStringLiteral("no") },
                    { QStringLiteral("toggle-type"), QStringLiteral("switch") },
                    { QStringLiteral("icon-data"), QStringLiteral("not bytes") } }) });
        // Adds a child that is a plain string, beside the valid entry, to see that it is reported
        // without spoiling the menu.
        server.layout.strayChildren = { QStringLiteral("not an entry") };
        ASSERT_TRUE(load());

        // Bad properties do not cost the entry its place: it is shown with an empty text and
        // default settings.
        ASSERT_THAT(texts(importer.menu()), ElementsAre(""));
        EXPECT_TRUE(action(1)->isEnabled());
        EXPECT_FALSE(action(1)->isCheckable());
        // The whole list is compared in order. The lines on properties follow the sorted keys of a
        // QVariantMap, from enabled to toggle-type, and the line on the stray child comes after
        // them.
        EXPECT_THAT(problems(),
            ElementsAre(HasSubstr("entry 1: enabled is of type \"s\", not \"b\""),
                HasSubstr("entry 1: icon-data is of type \"s\", not \"ay\""),
                HasSubstr("entry 1: label is of type \"i\", not \"s\""),
                HasSubstr("entry 1: toggle-type \"switch\" is unknown"),
                HasSubstr("entry 0 has a child that is no entry")));
    }

    TEST_F(DBusMenuImporterTest, AFailedLoadLeavesTheMenuAsItWas)
    {
        server.layout = everyKind();
        ASSERT_TRUE(load());
        const QStringList shown = texts(importer.menu());
        // A layout that differs from the shown one, so that any reading wrongly applied below
        // would be seen in the texts.
        server.layout = menuNode(0, {}, { menuNode(1, label(QStringLiteral("Never shown"))) });

        // The first of three failures: an answer of the wrong type, then an error, then silence.
        // Each must make the load answer false, add a problem line and leave the texts alone.
        server.layoutAnswer = QVariantList { QStringLiteral("nonsense") };
        EXPECT_FALSE(load());
        EXPECT_THAT(problems().back(), HasSubstr("of type \"s\", not \"u(ia{sv}av)\""));
        EXPECT_EQ(texts(importer.menu()), shown);

        // Each failure is switched off before the next is set up, so that only one is at work at a
        // time.
        server.layoutAnswer.reset();
        // The peer chooses this text, so it is made very long to check that a problem line keeps
        // only its beginning.
        server.layoutError = QString(100'000, u'!');
        EXPECT_FALSE(load());
        EXPECT_THAT(problems().back(), HasSubstr("could not be read: !!!"));
        EXPECT_LT(problems().back().size(), 1000u) << "the peer's text is cut";
        EXPECT_EQ(texts(importer.menu()), shown);

        server.layoutError.reset();
        server.answersLayout = false;
        // Earlier loads have raised this count already, so the wait compares with it to recognise
        // the new call.
        int calls = server.layoutCalls;
        startLoad();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.layoutCalls > calls; })); // the call reached the peer
        EXPECT_FALSE(loaded);
        // The silent peer runs out of time at once, and the load must end within this call, as no
        // event loop runs before the check.
        clock.advance(peerAnswerTime);
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(*loaded);
        EXPECT_THAT(problems().back(), HasSubstr("did not answer GetLayout"));
        EXPECT_EQ(texts(importer.menu()), shown);
    }

    TEST_F(DBusMenuImporterTest, APeerThatLeavesMidCallEndsTheLoad)
    {
        // A server that the test can destroy while a call is open, on a connection of its own so
        // that the fixture's server and importer are not affected.
        auto leaving = std::make_unique<TestMenuServer>(bus.connect(QStringLiteral("leaving")));
        leaving->answersLayout = false;
        DBusMenuImporter importer(tuckbayConnection, leaving->service(), TestMenuServer::path, clock);
        std::optional<bool> loaded;
        // The task refers to the local importer and the local `loaded`, which hide the fixture's
        // members of the same names.
        startDetached([&]() -> QCoro::Task<> { loaded = co_await importer.load(); });
        // The call must be with the peer before it leaves; otherwise the test would see a call to
        // a missing service and not one broken off.
        ASSERT_TRUE(QTest::qWaitFor([&] { return leaving->layoutCalls == 1; }));

        // Qt closes a named connection only when no object refers to it any more, so the server it
        // was given to goes first.
        leaving.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }));
        // The clock has not been advanced, so the end of the load can only come from the bus.
        EXPECT_FALSE(*loaded);
        ASSERT_FALSE(importer.problems().isEmpty());
        // The bus's own word, not a timeout.
        EXPECT_THAT(importer.problems().constLast().toStdString(), HasSubstr("disconnected"));
    }

} // namespace
} // namespace tuckbay::xdg

/*
 * Checks what menu bar discovery finds on a simulated desktop that each test describes in JSON.
 * The scenario goes into DiscoveryFixture, whose simulated ports feed the service; the
 * accessibility port passes through a recorder first, so a test can also see which processes were
 * asked and how often attributes were read. Tests then compare identities, names, frames,
 * visibility and order with the scenario, either for the whole bar or for one application. Small
 * helpers build scenarios with exact widths and a chosen bar order, because the ordering rule
 * depends on distances of a point or two.
 */
#include "core/menubar/MenuBarDiscoveryService.h"

#include "core/common/BoundedText.h"
#include "core/platform/Accessibility.h"
#include "support/QtPrinters.h"
#include "support/SimFixture.h"

#include <QJsonDocument>
#include <QTextBoundaryFinder>
#include <gmock/gmock.h>
#include <mutex>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;
using testing::ElementsAreArray;

namespace {

// Alpha, Dup and Twin have several items each; Ghost and Nameless have no bundle identifier; Hung does not
// answer; Asleep is not running; Empty has no items.
const QByteArray desktop = R"({
  "displays": [{"width": 1200, "height": 700, "menuBarHeight": 24, "scale": 2}],
  "appMenuWidth": 200,
  "apps": [
    {"pid": 101, "bundleIdentifier": "com.example.alpha", "name": "Alpha", "bundlePath": "/Applications/Alpha.app",
     "items": [{"identifier": "a1", "title": "A", "description": "Alpha One"}, {"description": "Alpha Two"}]},
    {"pid": 102, "bundleIdentifier": "com.example.dup", "name": "Dup",
     "items": [{"description": "D"}, {"description": " D "}, {"description": "D"}, {},
               {"description": "item-3"}]},
    {"pid": 103, "bundleIdentifier": "com.example.solo", "name": "Solo",
     "items": [{"title": "Solo title", "description": "Solo description"}]},
    {"pid": 104, "name": "Nameless", "items": [{"identifier": "n"}]},
    {"pid": 105, "bundlePath": "/Applications/Ghost.app", "infoName": "Ghost Info", "items": [{"identifier": "g"}]},
    {"pid": 109, "bundleIdentifier": "com.example.twin", "name": "Twin",
     "items": [{"identifier": "t1", "description": "TWIN"}, {"identifier": "t2", "title": " twin "}]},
    {"pid": 106, "bundleIdentifier": "com.example.asleep", "name": "Asleep", "running": false,
     "items": [{"identifier": "z"}]},
    {"pid": 107, "bundleIdentifier": "com.example.hung", "name": "Hung", "axResponsive": false,
     "items": [{"identifier": "h"}]},
    {"pid": 108, "bundleIdentifier": "com.example.empty", "name": "Empty", "items": []},
    {"pid": 200, "bundleIdentifier": "com.apple.controlcenter", "name": "Control Centre", "system": true,
     "items": [{"identifier": "wifi"}]}
  ]
})";

// Records which applications were asked for their accessibility tree. Discovery calls it from whichever
// thread runs it, as it does the real port, so the record is locked.
class RecordingAccessibility final : public Accessibility {
public:
    explicit RecordingAccessibility(Accessibility& inner)
        : m_inner(inner)
    {
    }

    AXElement createApplication(qint32 pid) override
    {
        {
            // The inner braces release the lock before the call is forwarded, so an application
            // that is slow to answer does not hold up another thread's record.
            std::lock_guard lock(m_mutex);
            m_asked.append(pid);
        }
        return m_inner.createApplication(pid);
    }
    AXError setMessagingTimeout(const AXElement& element, std::chrono::duration<double> timeout) override
    {
        return m_inner.setMessagingTimeout(element, timeout);
    }
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override
    {
        {
            std::lock_guard lock(m_mutex);
            // Counted before forwarding, so a read that fails or times out counts too.
            ++m_reads;
        }
        return m_inner.copyAttributeValue(element, attribute);
    }
    AXError performAction(const AXElement& element, const QString& action) override
    {
        return m_inner.performAction(element, action);
    }

    // Returns a copy taken under the lock, in the order of the calls and with repeats, so the
    // caller can search it while discovery goes on elsewhere.
    QList<qint32> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }
    void forgetAsked()
    {
        std::lock_guard lock(m_mutex);
        m_asked.clear();
    }
    int reads() const
    {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }

private:
    // Held by reference and not owned: the port behind it must outlive the recorder.
    Accessibility& m_inner;
    // Mutable because the const getters lock it too.
    mutable std::mutex m_mutex;
    QList<qint32> m_asked;
    int m_reads = 0;
};

// The member order matters: members are initialised from top to bottom, and both the recorder and
// the service are built from the ports of sim. Moving sim below them would use it before it
// exists. The service gets the recorder in place of the simulated accessibility port, and the
// other ports directly.
struct DiscoveryFixture {
    explicit DiscoveryFixture(const QByteArray& scenario = desktop)
        : sim(scenario)
    {
    }

    PlatformPorts ports() { return sim.platform.ports(); }

    SimFixture sim;
    RecordingAccessibility accessibility { ports().accessibility };
    MenuBarDiscoveryService discovery { accessibility, ports().permissions, ports().workspace,
        ports().screens };
};

// Keeps the order of the items, so comparing its result with a list checks order as well as
// identity.
QStringList idsOf(const QList<LiveMenuBarItem>& items)
{
    QStringList ids;
    for (const LiveMenuBarItem& item : items)
        ids.append(item.id());
    return ids;
}

QByteArray scenarioJson(const QJsonObject& scenario)
{
    return QJsonDocument(scenario).toJson();
}

// One application per entry, each with items of the given widths, laid out without spacing so that
// neighbours can be closer than the ordering tolerance.
QByteArray tightDesktop(const QJsonArray& apps, const QJsonArray& order = {})
{
    // The bar is 1000 points wide and items are placed from the right, the last one ending at x =
    // 992. With no spacing, an item's width is also the distance to its right neighbour: widths of
    // 10 and 1 give [981, 991) and [991, 992).
    return scenarioJson(
        { { "displays", QJsonArray { QJsonObject { { "width", 1000 }, { "menuBarHeight", 24 } } } },
            { "appMenuWidth", 100 }, { "itemSpacing", 0 }, { "apps", apps }, { "menuBarOrder", order } });
}

// The bundle identifier is the name in lower case, so "Zulu" becomes com.example.zulu. Two names
// that differ only in case would share one identifier, and a caller that wants both must replace
// one.
QJsonObject app(int pid, const QString& name, const QJsonArray& items)
{
    return { { "pid", pid }, { "bundleIdentifier", "com.example." + name.toLower() }, { "name", name },
        { "items", items } };
}

// The twelve expected items are Alpha's two, Dup's five, one each of Solo, Nameless and Ghost, and
// Twin's two. Asleep, Hung and Empty contribute nothing, and Control Centre is left out because
// the argument false excludes system items.
TEST(MenuBarDiscoveryServiceTest, FindsEveryOtherApplicationsItemsWithTheirKeysNamesAndFrames)
{
    DiscoveryFixture fixture;
    const QList<LiveMenuBarItem> items = fixture.discovery.discoverLiveItems(false);

    // The two identifiers differ where an item has no identifier of its own: the simulation then
    // counts positions, while discovery takes the description. Alpha's second item is item-1 to
    // the one and "Alpha Two" to the other.
    struct Expected {
        QString simID; // where the simulated menu bar has it
        QString id;
        QString appName;
        int index;
    };
    // Dup shows how keys become unique. " D " is trimmed to "D" and, being the second, gets "D#1";
    // the third gets "D#2". The item without any text falls back to its index, item-3, so the last
    // one, whose description is literally "item-3", becomes "item-3#1". A label in parentheses
    // appears when an application has several items and the text adds something: Solo has one
    // item, and Twin's texts equal its name apart from case and spaces.
    const std::vector<Expected> expected {
        { "com.example.alpha::a1", "com.example.alpha::a1", "Alpha (Alpha One)", 0 },
        { "com.example.alpha::item-1", "com.example.alpha::Alpha Two", "Alpha (Alpha Two)", 1 },
        { "com.example.dup::item-0", "com.example.dup::D", "Dup (D)", 0 },
        { "com.example.dup::item-1", "com.example.dup::D#1", "Dup (D)", 1 },
        { "com.example.dup::item-2", "com.example.dup::D#2", "Dup (D)", 2 },
        { "com.example.dup::item-3", "com.example.dup::item-3", "Dup", 3 },
        { "com.example.dup::item-4", "com.example.dup::item-3#1", "Dup (item-3)", 4 },
        { "com.example.solo::item-0", "com.example.solo::Solo description", "Solo", 0 },
        { "pid.Nameless::n", "pid.Nameless::n", "Nameless", 0 },
        { "pid.105::g", "pid.105::g", "Ghost Info", 0 },
        { "com.example.twin::t1", "com.example.twin::t1", "Twin", 0 },
        { "com.example.twin::t2", "com.example.twin::t2", "Twin", 1 },
    };
    // Fatal on purpose: the loop below indexes both lists together, so it must not run when their
    // sizes differ. The identifiers are printed to show which item is missing or extra.
    ASSERT_EQ(items.size(), qsizetype(expected.size())) << idsOf(items).join(", ").toStdString();
    // Matching by index makes the order part of the expectation, not just the set of items.
    for (size_t i = 0; i < expected.size(); ++i) {
        const LiveMenuBarItem& item = items[qsizetype(i)];
        SCOPED_TRACE(expected[i].id.toStdString());
        EXPECT_EQ(item.id(), expected[i].id);
        EXPECT_EQ(item.appName, expected[i].appName);
        EXPECT_EQ(item.itemIndexInApp, expected[i].index);
        EXPECT_EQ(item.bundleIdentifier, item.stableID.bundleIdentifier());
        EXPECT_TRUE(item.isOnline);
        EXPECT_FALSE(item.isSystemItem);
        EXPECT_TRUE(item.axElementBox);
        // The simulation says where the item was placed. Its frame starts at the top of the screen
        // and is 24 points high, the menuBarHeight of the scenario.
        const QJsonObject placed = fixture.sim.item(expected[i].simID);
        EXPECT_EQ(item.frame, QRectF(placed["x"].toDouble(), 0, placed["width"].toDouble(), 24));
    }
    // The title is kept although the item's key is its identifier and its label is its
    // description.
    EXPECT_EQ(items[0].axTitle, "A");
    EXPECT_EQ(items[3].axDescription, "D"); // trimmed
    EXPECT_EQ(items[11].axTitle, "twin");
    // A text the application does not supply stays absent; it does not become an empty string.
    EXPECT_EQ(items[11].axDescription, std::nullopt);
    EXPECT_EQ(items[8].pid, 104);
}

struct IdentityCase {
    // Also the test's name suffix, so it must be unique and consist of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    const char* apps; // the scenario's applications
    // The order is the application's own, since the one-application pass is compared with these
    // lists exactly.
    std::vector<std::pair<qint32, QStringList>> ids; // each application's items, in its own order
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures; otherwise it
// would print the bytes of the struct.
void PrintTo(const IdentityCase& c, std::ostream* out)
{
    *out << c.name;
}

// Applications without a bundle identifier are told apart by name and, if that is taken, by pid.
// Two called Tool with pids 11 and 12 become pid.Tool and pid.Tool#12. If a third is really named
// "Tool#12", it keeps that text and pid 12 becomes pid.Tool#12#12. A name "105" gives way in the
// same manner to a nameless process with pid 105.
class DiscoveryIdentityTest : public testing::TestWithParam<IdentityCase> { };

// Every case once gave two items one raw identifier; the first item of each keeps the text it had.
TEST_P(DiscoveryIdentityTest, ItemsOfDifferentApplicationsOrPlacesNeverShareARawIdentifier)
{
    const IdentityCase& c = GetParam();
    DiscoveryFixture fixture(QByteArray(R"({"apps": )") + c.apps + "}");
    QStringList all;
    for (const auto& [pid, ids] : c.ids) {
        SCOPED_TRACE(pid);
        // A click rediscovers one application alone and must find the same identities.
        EXPECT_EQ(idsOf(fixture.discovery.discoverLiveItemsOfApplication(pid)), ids);
        all += ids;
    }
    // The whole bar is compared without order, because there the items go by position while the
    // lists above go by application. Repeats still count, so an identity found twice would fail.
    EXPECT_THAT(idsOf(fixture.discovery.discoverLiveItems(false)), testing::UnorderedElementsAreArray(all));
}

// In the duplicate case the second "x" cannot be "x#1", which a later item has as its real
// identifier, so it takes "x#2" and the last takes "x#3". In the separator cases
// "com.example::menu" with "clock" would join to the same text as "com.example" with
// "menu::clock"; colons in such a bundle part are therefore written %3A. A bundle that already
// contains %3A has its percent sign written %25, giving %253A, so that it differs from an escaped
// one.
INSTANTIATE_TEST_SUITE_P(MenuBarDiscoveryServiceTest, DiscoveryIdentityTest,
    testing::Values(
        // Listed out of pid order: the lower pid keeps the name's identity.
        IdentityCase { "sameNameWithoutBundle",
            R"([{"pid": 12, "name": "Tool", "items": [{"description": "x"}]},
                {"pid": 11, "name": "Tool", "items": [{"identifier": "x"}]}])",
            { { 11, { "pid.Tool::x" } }, { 12, { "pid.Tool#12::x" } } } },
        IdentityCase { "sameNameBesideANameEndingInItsPid",
            R"([{"pid": 11, "name": "Tool", "items": [{"identifier": "x"}]},
                {"pid": 12, "name": "Tool", "items": [{"description": "x"}]},
                {"pid": 13, "name": "Tool#12", "items": [{"identifier": "x"}]}])",
            { { 11, { "pid.Tool::x" } }, { 12, { "pid.Tool#12#12::x" } }, { 13, { "pid.Tool#12::x" } } } },
        IdentityCase { "nameThatIsANamelessPid",
            R"([{"pid": 105, "items": [{"identifier": "g"}]},
                {"pid": 106, "name": "105", "items": [{"description": "g"}]}])",
            { { 105, { "pid.105::g" } }, { 106, { "pid.105#106::g" } } } },
        IdentityCase { "keyThatReadsLikeADuplicate",
            R"([{"pid": 1, "bundleIdentifier": "com.example.keys", "items": [{"identifier": "x"},
                {"description": "x"}, {"identifier": "x#1"}, {"title": "x"}]}])",
            { { 1,
                { "com.example.keys::x", "com.example.keys::x#2", "com.example.keys::x#1",
                    "com.example.keys::x#3" } } } },
        IdentityCase { "separatorInBundle",
            R"([{"pid": 1, "bundleIdentifier": "com.example::menu", "items": [{"identifier": "clock"}]},
                {"pid": 2, "bundleIdentifier": "com.example", "items": [{"description": "menu::clock"}]}])",
            { { 1, { "com.example%3A%3Amenu::clock" } }, { 2, { "com.example::menu::clock" } } } },
        IdentityCase { "colonEndingBundle",
            R"([{"pid": 1, "bundleIdentifier": "com.example:", "items": [{"identifier": "k"}]},
                {"pid": 2, "bundleIdentifier": "com.example", "items": [{"description": ":k"}]}])",
            { { 1, { "com.example%3A::k" } }, { 2, { "com.example:::k" } } } },
        IdentityCase { "bundleThatReadsLikeAnEscape",
            R"([{"pid": 1, "bundleIdentifier": "com.example::menu", "items": [{"identifier": "clock"}]},
                {"pid": 2, "bundleIdentifier": "com.example%3A%3Amenu", "items": [{"identifier": "clock"}]}])",
            { { 1, { "com.example%3A%3Amenu::clock" } }, { 2, { "com.example%253A%253Amenu::clock" } } } }),
    [](const auto& info) { return info.param.name; });

// The app menus end at x = 500 and the notch spans [700, 800). From the right: A [892, 992), B [804, 884),
// C [696, 796) under the notch, D [598, 688), E [490, 590) and F [382, 482) under the menus, G from x = -26.
TEST(MenuBarDiscoveryServiceTest, MarksItemsTheMenuBarDoesNotShowWhereTheySit)
{
    QJsonArray apps;
    QJsonArray order;
    // Pids follow the list below, from G at 300 to A at 306, which makes D 303 and C 304 in the
    // last two checks.
    int pid = 300;
    // Listed from left to right, as menuBarOrder expects. The simulation places them from the
    // right with its default gap of 8 points: B ends at 884 because A starts at 892.
    for (const auto& [name, width] : { std::pair("G", 400), std::pair("F", 100), std::pair("E", 100),
             std::pair("D", 90), std::pair("C", 100), std::pair("B", 80), std::pair("A", 100) }) {
        apps.append(app(pid++, name, { QJsonObject { { "identifier", "i" }, { "width", width } } }));
        order.append(QStringLiteral("com.example.%1::i").arg(QString(name).toLower()));
    }
    DiscoveryFixture fixture(
        scenarioJson({ { "displays",
                           QJsonArray { QJsonObject { { "width", 1000 }, { "menuBarHeight", 24 },
                               { "notch", QJsonObject { { "x", 700 }, { "width", 100 } } } } } },
            { "appMenuWidth", 500 }, { "apps", apps }, { "menuBarOrder", order } }));

    QStringList shown;
    for (const LiveMenuBarItem& item : fixture.discovery.discoverLiveItems(false)) {
        if (item.isShownInMenuBar)
            shown.append(item.appName);
        // The simulation judges visibility on its own, and the identifiers agree on both sides
        // because each item has the explicit identifier "i".
        EXPECT_EQ(item.isShownInMenuBar, fixture.sim.item(item.id())["shown"].toBool())
            << item.id().toStdString();
    }
    // E starts at 490, before the menus end at 500, so a partial overlap is enough to hide an
    // item; so is C's, which begins 4 points left of the notch. The names carry no label, as each
    // application has one item.
    EXPECT_EQ(shown, QStringList({ "D", "B", "A" }));
    // The pass over one application must judge visibility by the same screen and menu limits as
    // the full pass does.
    EXPECT_FALSE(fixture.discovery.discoverLiveItemsOfApplication(304).value(0).isShownInMenuBar); // C
    EXPECT_TRUE(fixture.discovery.discoverLiveItemsOfApplication(303).value(0).isShownInMenuBar); // D
}

TEST(MenuBarDiscoveryServiceTest, SkipsTheOwnProcessAndWaitsForAnUnresponsiveApplicationOnlyItsTimeout)
{
    DiscoveryFixture fixture;
    fixture.discovery.discoverLiveItems(true);
    // The own process is not even asked for its tree, which is more than leaving its items out of
    // the result.
    EXPECT_FALSE(fixture.accessibility.asked().contains(fixture.sim.platform.desktop().ownPid()));
    EXPECT_TRUE(fixture.accessibility.asked().contains(107));
    // The simulated clock adds up the time spent blocked. Exactly 250 ms means that Hung cost a
    // single timeout in the whole pass: a second attempt on it would raise the sum.
    EXPECT_EQ(fixture.sim.clock.blockedTime(), 250ms);
}

TEST(MenuBarDiscoveryServiceTest, AWorkerThreadFindsWhatTheMainThreadFinds)
{
    DiscoveryFixture fixture;
    // The task captures the fixture by reference, so it must have finished before the fixture goes
    // out of scope; waitForFinished() below sees to that. The main thread's pass runs before that
    // wait, so the two may overlap.
    QFuture<QList<LiveMenuBarItem>> background
        = fixture.sim.tasks.runInBackground([&] { return fixture.discovery.discoverLiveItems(true); });
    const QStringList onMainThread = idsOf(fixture.discovery.discoverLiveItems(true));
    background.waitForFinished();
    EXPECT_EQ(idsOf(background.result()), onMainThread);
    // The twelve items of the other applications and Control Centre's wifi.
    EXPECT_EQ(onMainThread.size(), 13);
}

TEST(MenuBarDiscoveryServiceTest, SystemItemsAreClassifiedAndLeftOutOnRequest)
{
    QJsonArray apps;
    // The first five are system items, and the rest are near misses. The helper shows that an
    // identifier extending com.apple.controlcenter counts; com.apple.spotlight shows that case
    // matters; Safari shows that the com.apple prefix alone is not enough.
    const QStringList bundles { "com.apple.controlcenter", "com.apple.controlcenter.helper",
        "com.apple.systemextra", "com.apple.Spotlight", "com.apple.notificationcenterui",
        "com.apple.spotlight", "com.apple.Safari", "com.example.system" };
    for (int i = 0; i < bundles.size(); ++i) {
        apps.append(QJsonObject { { "pid", 300 + i }, { "bundleIdentifier", bundles[i] },
            { "name", bundles[i] }, { "items", QJsonArray { QJsonObject { { "identifier", "x" } } } } });
    }
    DiscoveryFixture fixture(scenarioJson({ { "apps", apps } }));
    // Depends on the order of the list above: a new system bundle must go among the first entries,
    // and this count must grow with it.
    const QStringList system = bundles.mid(0, 5);

    QStringList withoutSystem;
    for (const LiveMenuBarItem& item : fixture.discovery.discoverLiveItems(false))
        withoutSystem.append(item.bundleIdentifier);
    EXPECT_THAT(withoutSystem,
        testing::UnorderedElementsAre("com.apple.spotlight", "com.apple.Safari", "com.example.system"));

    const QList<LiveMenuBarItem> all = fixture.discovery.discoverLiveItems(true);
    // With system items included nothing is filtered, so there is one item per bundle.
    ASSERT_EQ(all.size(), bundles.size());
    for (const LiveMenuBarItem& item : all)
        EXPECT_EQ(item.isSystemItem, system.contains(item.bundleIdentifier))
            << item.bundleIdentifier.toStdString();
}

// The sources are tried in order: the running application's name, trimmed; the bundle's display
// name; its bundle name; the file name of the bundle without ".app"; the bundle identifier; and
// finally the pid. Each application has one item, so no label is added to the name.
TEST(MenuBarDiscoveryServiceTest, NamesComeFromTheApplicationItsBundleOrItsIdentity)
{
    DiscoveryFixture fixture(R"({"apps": [
      {"pid": 301, "bundleIdentifier": "n.spaced", "name": "  Spaced  ", "items": [{}]},
      {"pid": 302, "bundleIdentifier": "n.display", "bundlePath": "/Applications/Disp.app",
       "infoDisplayName": "Display Name", "infoName": "Bundle Name", "items": [{}]},
      {"pid": 303, "bundleIdentifier": "n.emptyDisplay", "bundlePath": "/Applications/EmptyDisp.app",
       "infoDisplayName": "", "infoName": "Bundle Name", "items": [{}]},
      {"pid": 304, "bundleIdentifier": "n.bundleName", "bundlePath": "/Applications/BName.app",
       "infoName": "Bundle Name", "items": [{}]},
      {"pid": 305, "bundleIdentifier": "n.dotted", "bundlePath": "/Applications/Some.Tool.app", "items": [{}]},
      {"pid": 306, "bundleIdentifier": "n.padded", "bundlePath": "/Applications/Padded.app",
       "infoDisplayName": "  Padded  ", "items": [{}]},
      {"pid": 307, "bundleIdentifier": "n.blank", "name": "   ", "items": [{}]},
      {"pid": 308, "items": [{}]}
    ]})");
    QMap<QString, QString> names;
    for (const LiveMenuBarItem& item : fixture.discovery.discoverLiveItems(false))
        names[item.bundleIdentifier] = item.appName;
    // Only the running application's name is trimmed: "  Spaced  " loses its spaces and "  Padded
    // " from the bundle keeps them. A name of three spaces trims to nothing, and with no bundle
    // path the identifier is what remains. In "Some.Tool.app" only the last suffix goes.
    const QMap<QString, QString> expected {
        { "n.spaced", "Spaced" },
        { "n.display", "Display Name" },
        { "n.emptyDisplay", "EmptyDisp" }, // an empty display name does not fall through to the bundle name
        { "n.bundleName", "Bundle Name" },
        { "n.dotted", "Some.Tool" },
        { "n.padded", "  Padded  " },
        { "n.blank", "n.blank" },
        { "pid.308", "App (308)" },
    };
    EXPECT_EQ(names, expected);
}

TEST(MenuBarDiscoveryServiceTest, FallbackIconsAreTheApplicationsIconAtTwentyPoints)
{
    DiscoveryFixture fixture;
    const QList<LiveMenuBarItem> items = fixture.discovery.discoverLiveItems(false);
    const RunningApplication alpha = *fixture.ports().workspace.runningApplication(101);
    // Must hold before the icon is dereferenced in the lines that follow.
    ASSERT_TRUE(items[0].icon);
    // The size in points is 20 by 20 while the pixel size stays that of the source, so the scaling
    // lies in the device pixel ratio and sharp screens keep the detail.
    EXPECT_EQ(items[0].icon->deviceIndependentSize(), QSizeF(20, 20));
    EXPECT_EQ(items[0].icon->size(), alpha.icon->size()); // not resampled
    EXPECT_EQ(items[0].icon->pixel(32, 32), alpha.icon->pixel(32, 32));
    // Dup has neither an icon nor a bundle to take one from.
    EXPECT_FALSE(items[2].icon);
}

TEST(MenuBarDiscoveryServiceTest, OneApplicationIsDiscoveredInItsOwnOrderWithItsSystemItems)
{
    // The bar shows "second" to the left of "first", the reverse of the application's list, so the
    // two possible orders give different results.
    DiscoveryFixture fixture(tightDesktop(
        { app(401, "Order",
              { QJsonObject { { "identifier", "first" } }, QJsonObject { { "identifier", "second" } } }),
            QJsonObject { { "pid", 402 }, { "bundleIdentifier", "com.apple.controlcenter" },
                { "system", true }, { "items", QJsonArray { QJsonObject { { "identifier", "wifi" } } } } } },
        { "com.example.order::second", "com.example.order::first" }));
    EXPECT_EQ(idsOf(fixture.discovery.discoverLiveItemsOfApplication(401)),
        QStringList({ "com.example.order::first", "com.example.order::second" }));
    // A pass over one application has no switch for system items: asking for the pid returns them,
    // marked as such.
    const QList<LiveMenuBarItem> system = fixture.discovery.discoverLiveItemsOfApplication(402);
    ASSERT_EQ(system.size(), 1);
    EXPECT_TRUE(system[0].isSystemItem);

    // Clears what the two passes above recorded, so the last check sees only the request for pid
    // 999, which no application has. It must end before accessibility is used.
    fixture.accessibility.forgetAsked();
    EXPECT_TRUE(fixture.discovery.discoverLiveItemsOfApplication(999).isEmpty());
    EXPECT_TRUE(fixture.accessibility.asked().isEmpty());
}

TEST(MenuBarDiscoveryServiceTest, NothingIsDiscoveredWithoutAccessibilityTrust)
{
    DiscoveryFixture fixture;
    // Withdrawn after the service was built, so the permission has to be looked up at the time of
    // each pass.
    fixture.sim.platform.permissions().setGranted(PermissionKind::accessibility, false);
    EXPECT_TRUE(fixture.discovery.discoverLiveItems(true).isEmpty());
    EXPECT_TRUE(fixture.discovery.discoverLiveItemsOfApplication(101).isEmpty());
    // Empty results alone could also come from reads that failed; the count shows that no
    // attribute was read in either pass.
    EXPECT_EQ(fixture.accessibility.reads(), 0);
}

QStringList namesOf(const QList<LiveMenuBarItem>& items)
{
    QStringList names;
    for (const LiveMenuBarItem& item : items)
        names.append(item.appName);
    return names;
}

TEST(MenuBarDiscoveryServiceTest, ItemsAreOrderedByPositionUnlessTheyAreWithinTwoPoints)
{
    // Left to right: Mike [961, 971), Zulu [971, 981), Yankee [981, 982), alpha [982, 992); the
    // applications are listed in another order. The names compare without regard to case, which puts
    // alpha first.
    const QJsonObject one { { "width", 1 } };
    const QJsonObject ten { { "width", 10 } };
    DiscoveryFixture fixture(tightDesktop({ app(1, "Zulu", { ten }), app(2, "Yankee", { one }),
                                              app(3, "Mike", { ten }), app(4, "alpha", { ten }) },
        { "com.example.mike::item-0", "com.example.zulu::item-0", "com.example.yankee::item-0",
            "com.example.alpha::item-0" }));
    // alpha is 11 points right of Zulu, so it follows it; it is 1 point right of Yankee, so it goes first.
    EXPECT_EQ(namesOf(fixture.discovery.discoverLiveItems(false)),
        QStringList({ "Mike", "Zulu", "alpha", "Yankee" }));

    // Without width they go by name; names equal but for case keep their discovery order.
    const QJsonObject none { { "width", 0 } };
    // The helper would give both "BRAVO" and "bravo" the identifier com.example.bravo, so this one
    // gets its own and the two remain separate applications.
    QJsonObject upper = app(2, "BRAVO", { none });
    upper["bundleIdentifier"] = "com.example.upper";
    // With neither width nor spacing the three items share one x, so position cannot separate
    // them. BRAVO is listed before bravo and must stay so, which needs a stable order for equal
    // names.
    DiscoveryFixture withoutWidth(
        tightDesktop({ app(1, "Echo", { none }), upper, app(3, "bravo", { none }) }));
    EXPECT_EQ(
        namesOf(withoutWidth.discovery.discoverLiveItems(false)), QStringList({ "BRAVO", "bravo", "Echo" }));
}

TEST(MenuBarDiscoveryServiceTest, ItemsThatNeitherRuleSeparatesKeepTheirDiscoveryOrder)
{
    // One application's items one point apart, with the same name: its own order wins over position.
    const QJsonObject one { { "width", 1 } };
    // From left to right the items are item-2 at 989, item-1 at 990 and item-0 at 991, so sorting
    // by x alone would give the reverse of what is expected.
    DiscoveryFixture fixture(tightDesktop({ app(1, "Same", { one, one, one }) },
        { "com.example.same::item-2", "com.example.same::item-1", "com.example.same::item-0" }));
    EXPECT_EQ(idsOf(fixture.discovery.discoverLiveItems(false)),
        QStringList({ "com.example.same::item-0", "com.example.same::item-1", "com.example.same::item-2" }));
}

// The label cut counts what a reader sees as one character.
QStringList graphemes(const QString& text)
{
    // Splits at grapheme boundaries: "e" with a combining accent is two UTF-16 units but one
    // entry. The finder returns -1 after the last boundary, so an empty text gives an empty list.
    QStringList result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        result.append(text.mid(start, finder.position() - start));
        start = finder.position();
    }
    return result;
}

TEST(MenuBarDiscoveryServiceTest, HostileTitlesAndDescriptionsAreCutToANamesLengthAndLabelsBetweenCharacters)
{
    // Several emoji joined into one visible character. It takes many UTF-16 units, so a cut that
    // counted units could split it and leave a part of the family.
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const QString accented = QStringLiteral("e\u0301");
    const QString huge = QString(5000, QLatin1Char('x'));
    // Contains a null character in the middle. QStringLiteral takes its length from the literal,
    // so the text after the null is kept, and the label is expected to carry it too.
    const QString controls = QStringLiteral("\u0007Bell\u0001\u0000tail");
    struct Case {
        QString description;
        QString label; // what the name carries in parentheses
    };
    // Labels of up to 24 characters stay whole; longer ones become 22 and an ellipsis. So 24
    // accented letters, 48 units, are not cut, and 25 are. The families are cut earlier, where the
    // text is limited to longestName units: the integer division gives the number that fit whole.
    const std::vector<Case> cases {
        { QString("abcdefghijklmnopqrstuvwx"), QString("abcdefghijklmnopqrstuvwx") }, // 24: whole
        { QString("abcdefghijklmnopqrstuvwxyz0123"), QString("abcdefghijklmnopqrstuv…") }, // 30: 22 and "…"
        // Cut to a name's length between two families, which the label then shows whole.
        { family.repeated(30), family.repeated(longestName / family.size()) },
        { accented.repeated(24), accented.repeated(24) },
        { accented.repeated(25), accented.repeated(22) + "…" },
        { huge, QString(22, QLatin1Char('x')) + "…" },
        { controls, controls },
    };
    QJsonArray items;
    for (const Case& c : cases)
        items.append(QJsonObject { { "description", c.description }, { "width", 2 } });
    // Has no description, so the title serves as key. It is cut to the same text as the huge
    // description, which makes it a duplicate, and the "#1" is added after the cut.
    items.append(QJsonObject { { "title", huge }, { "width", 2 } });
    DiscoveryFixture fixture(tightDesktop({ app(1, "Hostile", items) }));
    const QList<LiveMenuBarItem> found = fixture.discovery.discoverLiveItemsOfApplication(1);

    ASSERT_EQ(found.size(), qsizetype(cases.size() + 1));
    for (size_t i = 0; i < cases.size(); ++i) {
        const LiveMenuBarItem& item = found[qsizetype(i)];
        // The key is the description, or as many of its first characters as a name may have.
        const QStringList key = graphemes(item.stableID.itemKey());
        EXPECT_EQ(key, graphemes(cases[i].description).mid(0, key.size()));
        EXPECT_LE(item.stableID.itemKey().size(), longestName);
        EXPECT_EQ(item.appName, "Hostile (" + cases[i].label + ")");
        // The loop below looks at the first 22 entries only, which leaves out the ellipsis that a
        // cut label has in 23rd place.
        const QStringList label = graphemes(cases[i].label);
        EXPECT_LE(label.size(), 24);
        // Every character of the label is a whole character of the description.
        for (const QString& character : label.mid(0, 22))
            EXPECT_TRUE(graphemes(cases[i].description).contains(character));
    }
    // The title is the key, and the same cut of x… came before.
    EXPECT_EQ(found.last().stableID.itemKey(), huge.left(longestName) + "#1");
    EXPECT_EQ(found.last().appName, "Hostile (" + QString(22, QLatin1Char('x')) + "…)");
}

// Another application's megabyte would otherwise go into every save of the layout.
TEST(MenuBarDiscoveryServiceTest, IdentifiersAndNamesFromOutsideAreCut)
{
    const QString huge = QString(1'000'000, QLatin1Char('x'));
    const auto oneItem = [](const QString& identifier) {
        return QJsonArray { QJsonObject { { "identifier", identifier }, { "width", 2 } } };
    };
    // The first application is oversized in its bundle identifier, name and item identifier. The
    // second has no bundle identifier, so its long name ends up in its identity as well.
    DiscoveryFixture fixture(tightDesktop({
        QJsonObject { { "pid", 1 }, { "bundleIdentifier", "com." + huge }, { "name", huge },
            { "items", oneItem(huge) } },
        QJsonObject { { "pid", 2 }, { "name", huge }, { "items", oneItem("n") } },
    }));
    // Keyed by pid because the order of the two items does not matter here.
    QMap<qint32, LiveMenuBarItem> byPid;
    for (const LiveMenuBarItem& item : fixture.discovery.discoverLiveItems(false))
        byPid.insert(item.pid, item);

    ASSERT_EQ(byPid.size(), 2);
    EXPECT_EQ(byPid[1].bundleIdentifier, ("com." + huge).left(longestIdentifier));
    // An explicit identifier may be as long as longestIdentifier, whereas a key taken from a title
    // or description is cut to longestName.
    EXPECT_EQ(byPid[1].stableID.itemKey(), huge.left(longestIdentifier));
    EXPECT_EQ(byPid[1].appName, huge.left(longestName));
    // The name is cut before "pid." is put in front, so this identity is four characters longer
    // than longestName.
    EXPECT_EQ(byPid[2].bundleIdentifier, "pid." + huge.left(longestName));
    EXPECT_EQ(byPid[2].appName, huge.left(longestName));
}

TEST(MenuBarDiscoveryServiceTest, HundredsOfItemsCloserThanTheToleranceAllComeBackOnce)
{
    // Every item one point from the next, so the ordering rule contradicts itself all along the bar.
    QJsonArray items;
    // Even positions get distinct numbers from 999 down to 601, odd ones the shared text "Same".
    // Close neighbours go by name and distant items by position, so three items can each belong
    // before the next in a circle. An algorithm that relies on a consistent comparison, as
    // std::sort does, may misbehave on that.
    for (int i = 0; i < 400; ++i)
        items.append(
            QJsonObject { { "description", i % 2 ? "Same" : QString::number(999 - i) }, { "width", 1 } });
    DiscoveryFixture fixture(
        tightDesktop({ app(1, "Crowd", items), app(2, "Aardvark", { QJsonObject { { "width", 1 } } }) }));
    const QList<LiveMenuBarItem> found = fixture.discovery.discoverLiveItems(false);

    ASSERT_EQ(found.size(), 401);
    const QStringList ids = idsOf(found);
    // The size above shows that nothing was lost or added, and the set shows that nothing came
    // back twice in place of another.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 401);
    // The highest duplicate number: 200 items are called "Same", the first without a suffix and
    // the others from #1 to #199. The next check is the last even position, 999 - 398 = 601.
    EXPECT_TRUE(ids.contains("com.example.crowd::Same#199"));
    EXPECT_TRUE(ids.contains("com.example.crowd::601"));
}

} // namespace

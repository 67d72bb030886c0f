#include "E2EFixture.h"
#include "core/menubar/MenuBarControllerProtocol.h"

namespace tuckbay::e2e {

namespace {

    const QString nameless = QStringLiteral("pid.Nameless::n");
    const QString slowpoke = QStringLiteral("com.example.slowpoke::s");

    // Beside the standard desktop's applications, one without a bundle identifier and one whose
    // accessibility never answers, both running from the start.
    QJsonObject desktopWithAwkwardApplications()
    {
        QJsonObject scenario = desktop();
        QJsonArray apps = scenario["apps"].toArray();
        for (qsizetype i = 0; i < apps.size(); ++i) {
            if (apps.at(i)["pid"].toInt() == 405) {
                QJsonObject app = apps[i].toObject();
                app["running"] = true;
                apps[i] = app;
            }
        }
        apps.append(QJsonObject { { "pid", 406 }, { "bundleIdentifier", "com.example.slowpoke" },
            { "name", "Slowpoke" }, { "axResponsive", false },
            { "items", QJsonArray { QJsonObject { { "identifier", "s" }, { "width", 24 } } } } });
        scenario["apps"] = apps;
        return scenario;
    }

} // namespace

// Under the allowlist nothing the user did not hide disappears: an application that discovery cannot read
// stays, and an item that no allowlist can keep is marked, counted out, named and explained.
TEST_F(E2ETest, HidingOneItemNativelyTakesNothingElseOutOfTheMenuBar)
{
    start(desktopWithAwkwardApplications(), layout(strategy("nativeMacOS27")));
    ASSERT_TRUE(liveIDs().contains(nameless));
    ASSERT_FALSE(liveIDs().contains(slowpoke)) << "discovery cannot read it";

    moveItem(anvil, "hidden");
    wait(2);
    EXPECT_FALSE(shown(anvil));
    for (const QString& id : { beacon, cobalt, slowpoke })
        EXPECT_TRUE(shown(id)) << qPrintable(id);
    for (const QJsonValue& bundle : events("allowlist").last()["bundles"].toArray())
        EXPECT_FALSE(bundle.toString().startsWith("pid.")) << qPrintable(bundle.toString());

    // The application without a bundle identifier still runs: its item stays live, marked, not counted,
    // also once discovery no longer sees it.
    tuckbay({ { "tuckbay", "refresh" } });
    wait(1);
    EXPECT_FALSE(shown(nameless));
    EXPECT_TRUE(liveIDs().contains(nameless));
    EXPECT_EQ(store().itemsThatCannotStay(), QSet<QString> { nameless });
    EXPECT_EQ(store().visibleItemCount(), 2);
    EXPECT_TRUE(app().system().menuBarController().hidingStatus().statusSummary().endsWith(
        "Can't stay in the menu bar with native hiding (no bundle identifier): Nameless"));

    clickTile(nameless);
    wait(1);
    EXPECT_EQ(menusOpened(nameless), 0);
    EXPECT_TRUE(coordinator().statusToast().value_or(QString()).startsWith(
        "Nameless can't stay in the menu bar with native hiding"));

    // Nothing hidden any more: it is back, and nothing is marked.
    moveItem(anvil, "always-visible");
    wait(2);
    EXPECT_TRUE(shown(nameless));
    EXPECT_TRUE(store().itemsThatCannotStay().isEmpty());
    EXPECT_EQ(store().visibleItemCount(), 4);
}

// An application whose items were never seen follows the new-item rule: with new items going to Hidden,
// the allowlist keeps it out as it always did.
TEST_F(E2ETest, AnApplicationNeverSeenFollowsTheNewItemRuleUnderTheAllowlist)
{
    start(desktopWithAwkwardApplications(),
        layout(strategy("nativeMacOS27", { { "newItemDestination", "hidden" } }),
            { { beacon, "always-visible" } }));
    EXPECT_TRUE(shown(beacon));
    EXPECT_FALSE(shown(slowpoke));
    EXPECT_FALSE(shown(anvil));
}

} // namespace tuckbay::e2e

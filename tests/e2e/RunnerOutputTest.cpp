/*
 * Plays complete scenario files from start to end and checks the JSON the runner reports
 * afterwards. Each test calls run(), which reads the file, prepares a runner in a temporary folder
 * and plays all its steps, and then picks values out of the returned object, using ids() to turn a
 * menu bar array into item ids. Nothing is shared between the tests.
 */
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioReader.h"
#include "sim/ScenarioRunner.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

QJsonObject run(const QString& scenarioFile)
{
    const ScenarioReader::Result read = ScenarioReader::readFile(scenarioFile);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. The test
    // therefore goes on after a failed read, and value_or() below supplies an empty scenario
    // instead of reading an empty optional.
    EXPECT_TRUE(read.scenario) << read.error.toStdString();
    // Outlives the runner, which is declared after it and so destroyed first.
    QTemporaryDir dataDir;
    ScenarioRunner runner(read.scenario.value_or(Scenario {}), dataDir.path(), &SimulatedTuckbay::start);
    EXPECT_TRUE(runner.prepare());
    runner.runAll();
    return runner.output();
}

// Keeps the order of the array; with shownOnly false, hidden items are listed as well.
QStringList ids(const QJsonArray& menuBar, bool shownOnly)
{
    QStringList found;
    for (const QJsonValue& item : menuBar) {
        if (!shownOnly || item["shown"].toBool())
            found.append(item["id"].toString());
    }
    return found;
}

} // namespace

// Tuckbay's part of the runner's output, after a tour of its controls that ends with Quit.
TEST(RunnerOutputTest, TuckbayKeysAfterATourOfItsControls)
{
    // The macro is a string literal supplied by the build; wrapping it in QString lets + append
    // the path.
    const QJsonObject output = run(QString(TUCKBAY_TEST_DATA_DIR) + "/e2e/tour.json");

    const QJsonObject store = output["store"].toObject();
    QStringList shelves;
    for (const QJsonValue& shelf : store["shelves"].toArray())
        shelves.append(shelf["name"].toString());
    EXPECT_TRUE(shelves.contains("Dev"));
    EXPECT_EQ(store["assignments"]["com.example.anvil::a"]["shelfID"].toString(), "hidden");
    EXPECT_EQ(store["assignments"]["com.example.beacon::b"]["customAlias"].toString(), "Lamp");
    EXPECT_EQ(store["settings"]["hidingStrategy"].toString(), "spacerBarrier");
    EXPECT_EQ(store["liveItems"].toArray().size(), 2);

    const QJsonObject coordinator = output["coordinator"].toObject();
    // The list holds every notice of the run in order, while statusToast is only the one on
    // display, which has gone by the end.
    EXPECT_EQ(coordinator["toasts"].toArray().toVariantList(),
        QVariantList(
            { "Created shelf \"Dev\"", "Hidden from menu bar → Hidden", "Updated label for Beacon" }));
    EXPECT_TRUE(coordinator["statusToast"].isNull());
    // Neither the hotkey nor a control reaches Tuckbay once it has quit.
    EXPECT_FALSE(coordinator["isShelfOpen"].toBool());
    EXPECT_TRUE(coordinator["diagnosticReport"].toString().contains("[Anvil] id=com.example.anvil::a"));

    EXPECT_FALSE(output["engine"]["statusSummary"].toString().isEmpty());

    // Organised under the barrier while running; quitting took Tuckbay's items away and let Anvil back.
    const QStringList organised = ids(output["snapshots"]["organised"].toArray(), true);
    // This snapshot was taken during the run, whereas "menuBar" below is the state after Quit: the
    // trigger and Anvil swap places between shown and not shown.
    EXPECT_TRUE(organised.contains("tuckbay::trigger"));
    EXPECT_FALSE(organised.contains("com.example.anvil::a"));
    EXPECT_TRUE(organised.contains("com.example.beacon::b"));
    const QStringList atTheEnd = ids(output["menuBar"].toArray(), true);
    EXPECT_FALSE(atTheEnd.contains("tuckbay::trigger"));
    EXPECT_TRUE(atTheEnd.contains("com.example.anvil::a"));
}

// The desktop `make run` shows: Tuckbay starts on it and takes every running application's items.
TEST(RunnerOutputTest, DefaultDesktopStarts)
{
    // The path climbs two folders from the test data to reach the shared scenarios.
    const QJsonObject output = run(QString(TUCKBAY_TEST_DATA_DIR) + "/../../scenarios/default.json");

    EXPECT_TRUE(ids(output["menuBar"].toArray(), true).contains("tuckbay::trigger"));
    // A lower bound, so the default desktop can gain applications without breaking the test.
    EXPECT_GE(output["store"]["liveItems"].toArray().size(), 10);
    EXPECT_EQ(output["coordinator"]["toasts"].toArray().size(), 0);
    EXPECT_FALSE(output["engine"]["statusSummary"].toString().isEmpty());
}

/*
 * Checks how bad scenario steps are reported, first by calling the step checker on small snippets
 * and then by running the tuckbay-sim program on whole files. The expected messages name the place
 * as steps[index].key, with the index starting at 0. The second test needs the program to lie
 * beside the test executable.
 */
#include "scenario/TuckbaySteps.h"

#include "sim/ScenarioReader.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>

using namespace tuckbay;

namespace {

std::optional<QString> problemIn(const char* steps)
{
    // The snippet is wrapped in a scenario without applications, so that the reader accepts it and
    // a complaint comes from checkTuckbaySteps. No value means no problem.
    const sim::ScenarioReader::Result read
        = sim::ScenarioReader::read(QByteArray(R"({"apps": [], "steps": )") + steps + "}");
    // A failure here does not end the function, so the return still checks before dereferencing.
    EXPECT_TRUE(read.scenario) << read.error.toStdString();
    return read.scenario ? checkTuckbaySteps(*read.scenario) : std::nullopt;
}

} // namespace

TEST(TuckbayStepsTest, EachActionTakesItsOwnKeys)
{
    // The index counts all steps, not just Tuckbay's: "dance" follows a wait, so it is reported at
    // steps[1]. A null alias passes while 3 is refused.
    const struct {
        const char* steps;
        std::optional<QString> problem;
    } cases[] = {
        { R"([{"wait": 1}, {"tuckbay": "openShelf"}, {"tuckbay": "clickTile", "rawID": "a::b", "secondary": true},
              {"tuckbay": "setSetting", "key": "popoverWidth", "value": 400},
              {"tuckbay": "setAlias", "rawID": "a::b", "alias": null}])",
            std::nullopt },
        { R"([{"wait": 1}, {"tuckbay": "dance"}])", "steps[1].tuckbay: unknown action \"dance\"" },
        { R"([{"tuckbay": "moveItem", "rawID": "a::b"}])", "steps[0].toShelf: missing" },
        { R"([{"tuckbay": "setAlias", "rawID": "a::b", "alias": 3}])",
            "steps[0].alias: expected a string or null, got a number" },
        { R"([{"tuckbay": "clickTile", "rawID": "a::b", "secondary": "yes"}])",
            "steps[0].secondary: expected a boolean, got a string" },
        { R"([{"tuckbay": "refresh", "rawID": "a::b"}])", "steps[0].rawID: unknown key" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(problemIn(c.steps), c.problem) << c.steps;
}

// The command line itself: the documented JSON, and exit status 2 with the place for a bad scenario,
// whether the simulated desktop or Tuckbay's driver refuses it.
TEST(TuckbaySimCommandTest, PrintsJsonOrRefusesWithStatusTwo)
{
    const QString program = QCoreApplication::applicationDirPath() + "/tuckbay-sim";
    const QString data = QStringLiteral(TUCKBAY_TEST_DATA_DIR);
    const std::optional<test::ChildResult> good
        = test::runChildProcess(program, { data + "/../../scenarios/default.json" });
    ASSERT_TRUE(good);
    EXPECT_EQ(good->exitCode, 0) << good->standardError.toStdString();
    // Output that is not a JSON object gives an empty one here, so it fails the check of each key
    // below.
    const QJsonObject output = QJsonDocument::fromJson(good->standardOutput).object();
    for (const char* key : { "time", "menuBar", "events", "cursor", "store", "coordinator", "engine" })
        EXPECT_TRUE(output.contains(key)) << key;

    const struct {
        const char* scenario;
        const char* message;
    } bad[] = {
        { "/sim/bad-step.json", "steps[1].launch: no application has pid 999" },
        { "/scenario/bad-tuckbay-step.json", "steps[1].toShelf: missing" },
    };
    for (const auto& c : bad) {
        const std::optional<test::ChildResult> refused
            = test::runChildProcess(program, { data + c.scenario });
        ASSERT_TRUE(refused) << c.scenario;
        EXPECT_EQ(refused->exitCode, 2) << c.scenario;
        // A refusal must leave standard output empty; its message goes to standard error, where
        // other text may surround it.
        EXPECT_TRUE(refused->standardOutput.isEmpty());
        EXPECT_THAT(refused->standardError.toStdString(), testing::HasSubstr(c.message));
    }
}

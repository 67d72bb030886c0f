#include "core/rules/CommandCondition.h"

#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tuckbay;

namespace {

constexpr int processWaitMs = 5000;

struct CommandFixture {
    TaskRunner tasks;
    ManualClock clock { tasks };
    QTemporaryDir dir;

    bool waitUntilHolds(const CommandCondition& condition, bool holds)
    {
        return QTest::qWaitFor([&] { return condition.holds() == holds; }, processWaitMs);
    }

    void touch(const QString& name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

struct FailingRun {
    const char* name;
    const char* script; // what the run does once the flag file exists
    bool outlastsTheLimit;
};

class FailingRunTest : public testing::TestWithParam<FailingRun> { };

// Each command first succeeds, so that the failing run shows as the condition ceasing to hold.
TEST_P(FailingRunTest, StopsTheConditionHolding)
{
    CommandFixture fixture;
    const QString flag = fixture.dir.filePath("flag");
    CommandCondition condition(
        { "sh", "-c", QString("if [ -e \"$0\" ]; then %1; fi").arg(GetParam().script), flag },
        std::chrono::seconds(10), fixture.clock);
    EXPECT_FALSE(condition.holds()); // until the first run ends
    ASSERT_TRUE(fixture.waitUntilHolds(condition, true));
    fixture.touch("flag");
    fixture.clock.advance(std::chrono::seconds(10));
    if (GetParam().outlastsTheLimit)
        fixture.clock.advance(CommandCondition::timeLimit);
    EXPECT_TRUE(fixture.waitUntilHolds(condition, false));
}

INSTANTIATE_TEST_SUITE_P(CommandConditionTest, FailingRunTest,
    testing::Values(FailingRun { "exitsNonZero", "exit 3", false },
        FailingRun { "crashes", "kill -SEGV $$", false },
        // Killed at the limit: left alone it would still be running when the wait gives up.
        FailingRun { "hangs", "sleep 30", true }),
    [](const auto& info) { return info.param.name; });

TEST(CommandConditionTest, ArgumentsPassAsTheyStandAndOutputGoesNowhere)
{
    CommandFixture fixture;
    // Holds only when the argument arrives whole and every standard stream is the null device.
    const QString script = "test \"$1\" = 'a b;$(c)' && for fd in 0 1 2; do "
                           "test \"$(readlink /proc/$$/fd/$fd)\" = /dev/null || exit 1; done";
    CommandCondition condition(
        { "sh", "-c", script, "sh", "a b;$(c)" }, std::chrono::seconds(10), fixture.clock);
    EXPECT_TRUE(fixture.waitUntilHolds(condition, true));
}

TEST(CommandConditionTest, AFloodOfOutputCostsNothing)
{
    CommandFixture fixture;
    CommandCondition condition(
        { "sh", "-c", "head -c 200000000 /dev/zero" }, std::chrono::seconds(10), fixture.clock);
    EXPECT_TRUE(fixture.waitUntilHolds(condition, true));
}

TEST(CommandConditionTest, AProgramThatCannotStartDoesNotHoldAndIsTriedAgainNextInterval)
{
    CommandFixture fixture;
    const QString program = fixture.dir.filePath("probe");
    CommandCondition condition({ program }, std::chrono::seconds(10), fixture.clock);
    QCoreApplication::processEvents();
    EXPECT_FALSE(condition.holds());
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fixture.clock.advance(std::chrono::seconds(10));
    EXPECT_TRUE(fixture.waitUntilHolds(condition, true));
}

// A run under way is a process of the condition's own.
TEST(CommandConditionTest, RunsOnceAnIntervalOfAtLeastTheMinimumAndNeverTwoAtOnce)
{
    CommandFixture fixture;
    CommandCondition condition({ "sleep", "30" }, std::chrono::seconds(1), fixture.clock);
    const auto runs = [&] { return condition.findChildren<QProcess*>().size(); };
    EXPECT_EQ(runs(), 1);
    // Killed at 2 s, the run is not yet heard of ending when the next interval begins.
    fixture.clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(runs(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs() == 0; }, processWaitMs));
    fixture.clock.advance(std::chrono::milliseconds(9900));
    EXPECT_EQ(runs(), 0);
    fixture.clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(runs(), 1);
}

} // namespace

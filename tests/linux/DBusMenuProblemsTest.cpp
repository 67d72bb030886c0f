/*
 * Checks that DBusMenuProblems holds a limited number of lines, taking a repeated line once and
 * dropping the oldest for new ones.
 */
#include "linux/DBusMenuProblems.h"

#include "support/QtPrinters.h"

#include <gmock/gmock.h>

namespace tuckbay::xdg {
namespace {

    TEST(DBusMenuProblemsTest, KeepsTheNewestLinesEachOnce)
    {
        DBusMenuProblems problems;
        for (int i = 0; i < DBusMenuProblems::mostLines + 5; ++i) {
            problems.add(QStringLiteral("line %1").arg(i));
            problems.add(QStringLiteral("line %1").arg(i));
        }

        ASSERT_EQ(problems.lines().size(), DBusMenuProblems::mostLines);
        EXPECT_EQ(problems.lines().constFirst(), QStringLiteral("line 5"));
        EXPECT_EQ(problems.lines().constLast(), QStringLiteral("line 24"));
    }

} // namespace
} // namespace tuckbay::xdg

/*
 * Checks that ProblemNotes drops repeats, keeps a bounded number of lines and shortens long ones.
 */
#include "linux/ProblemNotes.h"

#include "core/common/BoundedText.h"
#include "support/QtPrinters.h"

#include <gmock/gmock.h>

namespace tuckbay::xdg {
namespace {

    TEST(ProblemNotesTest, KeepsTheNewestLinesEachOnceAndCut)
    {
        ProblemNotes problems;
        for (int i = 0; i < ProblemNotes::mostLines + 5; ++i) {
            problems.note(QStringLiteral("line %1").arg(i));
            problems.note(QStringLiteral("line %1").arg(i));
        }

        ASSERT_EQ(problems.lines().size(), ProblemNotes::mostLines);
        EXPECT_EQ(problems.lines().constFirst(), QStringLiteral("line 5"));
        EXPECT_EQ(problems.lines().constLast(), QStringLiteral("line 24"));

        problems.note(QString(100'000, u'x'));
        EXPECT_EQ(problems.lines().constLast().size(), longestIdentifier);
    }

} // namespace
} // namespace tuckbay::xdg

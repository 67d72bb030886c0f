/*
 * Pins down when UpdateChecker::isVersion() calls its first version newer than its second, with a
 * table of pairs that covers malformed input as well as ordinary versions.
 */
#include "core/updates/UpdateChecker.h"

#include <gtest/gtest.h>

using tuckbay::UpdateChecker;

TEST(VersionComparison, ComparesNumberByNumberAndCountsAnythingElseAsZero)
{
    // Pieces between dots are compared from the left, and the first difference decides: "1.10"
    // beats "1.9" as 10 > 9, and "2.0-beta" beats "1.9" at 2 > 1, before "0-beta" matters. A
    // missing or unreadable piece counts as 0, so "v2.0" loses to "1.0" as 0 < 1. A number past 64
    // bits is unreadable too, hence 9223372036854775808 is not newer than 1.
    const struct {
        const char* version;
        const char* other;
        bool newer;
    } cases[] = {
        // The documented examples.
        { "1.10", "1.9", true },
        { "1.9", "1.10", false },
        { "1.2.1", "1.2", true },
        { "1.2", "1.2.0", false },
        { "1.2.0", "1.2", false },
        { "1.0.0-beta", "1.0.0", false },
        { "2.0-beta", "1.9", true },
        { "v2.0", "1.0", false },
        // Equal and plainly older.
        { "1.0.0", "1.0.0", false },
        { "0.9.5", "1.0.0", false },
        { "10", "9", true },
        { "007", "7", false },
        // Empty pieces are dropped, not counted as 0.
        { "1..2", "1.2", false },
        { "1.2", "1..1", true },
        { ".2", "1", true },
        { "1.", "1", false },
        // Empty strings have no pieces.
        { "", "", false },
        { "", "0", false },
        { "0.1", "", true },
        { "", "0.0.1", false },
        // Signs.
        { "+2", "1", true },
        { "-1", "0", false },
        { "0", "-1", true },
        { "1.-1", "1", false },
        { "+-1", "0", false },
        { "+", "0", false },
        // Numbers at the edge of 64 bits, and past it.
        { "9223372036854775807", "9223372036854775806", true },
        { "-9223372036854775808", "0", false },
        { "9223372036854775808", "1", false },
        { "1.99999999999999999999", "1.1", false },
        // Letters, spaces, other digits.
        { "1.a", "1.0", false },
        { "1.2a", "1.1", false },
        { "a.2", "0.1", true },
        { "1. 2", "1.1", false },
        { "1.2 ", "1.1", false },
        { "1.2\n", "1.1", false },
        { "1.٣", "1.2", false },
        { "1.0x10", "1.0", false },
    };
    for (const auto& c : cases) {
        // The rows have no names, so both strings identify a failing one.
        SCOPED_TRACE(std::string(c.version) + " vs " + c.other);
        EXPECT_EQ(
            UpdateChecker::isVersion(QString::fromUtf8(c.version), QString::fromUtf8(c.other)), c.newer);
    }
}

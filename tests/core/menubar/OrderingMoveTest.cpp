#include "core/menubar/OrderingMove.h"

#include <gtest/gtest.h>

using namespace tuckbay;

namespace {

struct OrderCase {
    const char* name;
    QStringList current;
    QStringList wanted;
    int moves; // to bring current into the wanted order
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class OrderingMoveTest : public testing::TestWithParam<OrderCase> { };

// What a drag does, as the menu bar does it: the item leaves its place and stands beside the anchor.
QStringList moved(QStringList order, const OrderingMove& move)
{
    order.removeOne(move.item);
    order.insert(order.indexOf(move.anchor) + (move.before ? 0 : 1), move.item);
    return order;
}

} // namespace

// Following the moves one at a time reaches the wanted order in the fewest moves: one for every item
// outside the longest run already in order.
TEST_P(OrderingMoveTest, ReachesTheWantedOrderInTheFewestMoves)
{
    const OrderCase& c = GetParam();
    QStringList order = c.current;
    int moves = 0;
    while (const std::optional<OrderingMove> move = OrderingMove::next(order, c.wanted)) {
        ASSERT_LT(moves, c.current.size()) << "no end in sight: " << qPrintable(order.join(' '));
        EXPECT_NE(move->item, move->anchor);
        order = moved(order, *move);
        ++moves;
    }
    EXPECT_EQ(order, c.wanted);
    EXPECT_EQ(moves, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Orders, OrderingMoveTest,
    testing::Values(OrderCase { "empty", {}, {}, 0 }, OrderCase { "one", { "a" }, { "a" }, 0 },
        OrderCase { "inOrder", { "a", "b", "c" }, { "a", "b", "c" }, 0 },
        OrderCase { "swap", { "b", "a" }, { "a", "b" }, 1 },
        OrderCase { "lastToFront", { "b", "c", "d", "a" }, { "a", "b", "c", "d" }, 1 },
        OrderCase { "firstToBack", { "d", "a", "b", "c" }, { "a", "b", "c", "d" }, 1 },
        OrderCase { "reversed", { "e", "d", "c", "b", "a" }, { "a", "b", "c", "d", "e" }, 4 },
        OrderCase { "interleaved", { "b", "a", "d", "c", "f", "e" }, { "a", "b", "c", "d", "e", "f" }, 3 }),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tuckbay {

// One Command-drag that brings items standing in one order nearer to another: the item goes next to the
// anchor, before or after it.
struct OrderingMove {
    QString item;
    QString anchor;
    bool before = false;

    bool operator==(const OrderingMove&) const = default;

    // For `current`, the items left to right, and `wanted`, the same items in the order they should stand
    // in: none when they stand in it. The longest run of items already in order stays where it is, and
    // the first wanted item outside it goes after its wanted predecessor (or before the run when it comes
    // first), which lengthens the run by one: n items need at most n - 1 moves, none when in order.
    static std::optional<OrderingMove> next(const QStringList& current, const QStringList& wanted);
};

} // namespace tuckbay

#include "core/menubar/OrderingMove.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tuckbay {

namespace {

    // The items of the longest run of `current` whose wanted places increase, left to right.
    QSet<QString> longestRunInOrder(const QStringList& current, const QStringList& wanted)
    {
        QHash<QString, qsizetype> place;
        for (qsizetype i = 0; i < wanted.size(); ++i)
            place.insert(wanted[i], i);
        // For each item, the length of the longest such run ending with it, and the item before it there.
        const qsizetype count = current.size();
        std::vector<qsizetype> length(size_t(count), 1);
        std::vector<qsizetype> previous(size_t(count), -1);
        for (qsizetype i = 0; i < count; ++i) {
            for (qsizetype j = 0; j < i; ++j) {
                if (place.value(current[j]) < place.value(current[i])
                    && length[size_t(j)] + 1 > length[size_t(i)]) {
                    length[size_t(i)] = length[size_t(j)] + 1;
                    previous[size_t(i)] = j;
                }
            }
        }
        QSet<QString> run;
        if (count == 0)
            return run;
        for (qsizetype i = std::max_element(length.begin(), length.end()) - length.begin(); i >= 0;
             i = previous[size_t(i)])
            run.insert(current[i]);
        return run;
    }

} // namespace

std::optional<OrderingMove> OrderingMove::next(const QStringList& current, const QStringList& wanted)
{
    if (current == wanted)
        return std::nullopt;
    const QSet<QString> run = longestRunInOrder(current, wanted);
    const auto outside = std::ranges::find_if(wanted, [&](const QString& id) { return !run.contains(id); });
    if (outside == wanted.end())
        return std::nullopt;
    if (outside != wanted.begin())
        return OrderingMove { *outside, *(outside - 1), false };
    const auto firstInRun = std::ranges::find_if(wanted, [&](const QString& id) { return run.contains(id); });
    return OrderingMove { *outside, *firstInRun, true };
}

} // namespace tuckbay

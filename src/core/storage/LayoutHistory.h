#pragma once

#include "core/storage/ShelfStore.h"

#include <QString>
#include <deque>
#include <map>
#include <optional>

namespace tuckbay {

// The user's edits of the arrangement in this session, to be taken back and done again. A step keeps the
// shelves before and after it and only the assignments it changed, so that undoing it leaves alone the
// items discovered since.
class LayoutHistory {
public:
    static constexpr std::size_t capacity = 100;

    using Assignments = std::map<QString, std::optional<SavedItemAssignment>>;

    struct Step {
        QString name; // what the edit was, as the user reads it
        QList<Shelf> shelvesBefore;
        QList<Shelf> shelvesAfter;
        Assignments before; // none: the item had no assignment
        Assignments after;
    };

    // An edit that changed nothing is no step, and false. A new step forgets the steps undone before it; the
    // oldest goes beyond the capacity.
    bool record(
        const QString& name, const ShelfStore::Arrangement& before, const ShelfStore::Arrangement& after);

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The step last done or undone, which then moves to the other side; none when there is none.
    std::optional<Step> takeUndo();
    std::optional<Step> takeRedo();
    // The step an undo would take back.
    const Step* nextUndo() const { return m_done.empty() ? nullptr : &m_done.back(); }

private:
    std::deque<Step> m_done;
    std::deque<Step> m_undone;
};

} // namespace tuckbay

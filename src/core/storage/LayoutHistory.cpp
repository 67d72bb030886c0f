/*
 * Keeps the edits of the arrangement as steps on two stacks, done and undone, and undo and redo
 * move the newest step from one to the other. Recording compares two arrangements and keeps just
 * the assignments that differ. The caller gets a copy of the step and applies it itself.
 */
#include "core/storage/LayoutHistory.h"

namespace tuckbay {

namespace {

    std::optional<SavedItemAssignment> find(const AssignmentMap& assignments, const QString& rawID)
    {
        const auto found = assignments.find(rawID);
        return found == assignments.end() ? std::nullopt : std::optional(found->second);
    }

} // namespace

bool LayoutHistory::record(
    const QString& name, const ShelfStore::Arrangement& before, const ShelfStore::Arrangement& after)
{
    Step step { name, before.shelves, after.shelves, {}, {} };
    const auto note = [&](const QString& rawID) {
        const std::optional<SavedItemAssignment> was = find(before.assignments, rawID);
        const std::optional<SavedItemAssignment> is = find(after.assignments, rawID);
        if (was != is) {
            step.before[rawID] = was;
            step.after[rawID] = is;
        }
    };
    for (const auto& [rawID, assignment] : after.assignments)
        note(rawID);
    // The first loop finds added and changed items; removed ones turn up only here. An item in
    // both maps is noted twice with the same result.
    for (const auto& [rawID, assignment] : before.assignments)
        note(rawID);
    if (step.shelvesBefore == step.shelvesAfter && step.before.empty())
        return false;
    m_done.push_back(std::move(step));
    if (m_done.size() > capacity)
        m_done.pop_front();
    m_undone.clear();
    return true;
}

std::optional<LayoutHistory::Step> LayoutHistory::takeUndo()
{
    if (m_done.empty())
        return std::nullopt;
    // Copied before the pop, which destroys what back() refers to.
    m_undone.push_back(m_done.back());
    m_done.pop_back();
    return m_undone.back();
}

std::optional<LayoutHistory::Step> LayoutHistory::takeRedo()
{
    if (m_undone.empty())
        return std::nullopt;
    m_done.push_back(m_undone.back());
    m_undone.pop_back();
    return m_done.back();
}

} // namespace tuckbay

/*
 * Keeps the status items as a list from left to right and works out on request where each one
 * stands. layout() places them from the right edge of the display, and hit tests and drops are
 * judged by its frames. An item comes in at the left end unless its autosave name has a remembered
 * place, which remove() records as the name of its right neighbour. Pointers to entries, from
 * find() or in a placement, hold only until the list changes.
 */
#include "sim/MenuBarModel.h"

#include <algorithm>

namespace tuckbay::sim {

namespace {
    // A variable-length button: padding on both sides, an 18-point image, about 7 points per character.
    constexpr double buttonPadding = 4;
    constexpr double imageWidth = 18;
    constexpr double characterWidth = 7;
}

// An item is shown whole or not at all. Touching the notch is allowed: with a notch from 800 to
// 1000, a frame from 780 to 800 is shown and one from 990 to 1010 is not.
bool MenuBarGeometry::shows(const QRectF& frame) const
{
    const bool underNotch = notchWidth > 0 && frame.left() < notchX + notchWidth && frame.right() > notchX;
    return frame.left() >= appMenuWidth && frame.right() <= displayWidth && !underNotch;
}

MenuBarModel::MenuBarModel(MenuBarGeometry geometry, std::vector<StatusItemEntry> items)
    : m_geometry(geometry)
    , m_items(std::move(items))
{
}

StatusItemEntry* MenuBarModel::find(quint64 key)
{
    const auto it = std::ranges::find(m_items, key, &StatusItemEntry::key);
    return it == m_items.end() ? nullptr : &*it;
}

const StatusItemEntry* MenuBarModel::find(quint64 key) const
{
    return const_cast<MenuBarModel*>(this)->find(key);
}

// The size of the list stands for "not found"; callers have to test for it before they use the
// index.
size_t MenuBarModel::indexOf(quint64 key) const
{
    return size_t(std::ranges::find(m_items, key, &StatusItemEntry::key) - m_items.begin());
}

void MenuBarModel::insert(StatusItemEntry entry)
{
    if (!entry.autosaveName.isEmpty() && m_rightNeighbourByName.contains(entry.autosaveName))
        placeRemembered(std::move(entry));
    else
        m_items.insert(m_items.begin(), std::move(entry));
}

// Needs a remembered name, since at() throws without one. An empty neighbour means that no named
// item stood to the right, so the entry goes to the right end. A neighbour that is not in the list
// now sends it to the left end, like a new item.
void MenuBarModel::placeRemembered(StatusItemEntry entry)
{
    const QString& neighbour = m_rightNeighbourByName.at(entry.autosaveName);
    if (neighbour.isEmpty()) {
        m_items.push_back(std::move(entry));
        return;
    }
    const auto at = std::ranges::find(m_items, neighbour, &StatusItemEntry::autosaveName);
    m_items.insert(at == m_items.end() ? m_items.begin() : at, std::move(entry));
}

void MenuBarModel::remove(quint64 key)
{
    const size_t index = indexOf(key);
    if (index == m_items.size())
        return;
    if (!m_items[index].autosaveName.isEmpty()) {
        // Unnamed items are passed over, as they could not be found again by name. Removing A from
        // A, an unnamed item and B remembers B.
        const auto neighbour = std::find_if(m_items.begin() + index + 1, m_items.end(),
            [](const StatusItemEntry& item) { return !item.autosaveName.isEmpty(); });
        m_rightNeighbourByName[m_items[index].autosaveName]
            = neighbour == m_items.end() ? QString() : neighbour->autosaveName;
    }
    m_items.erase(m_items.begin() + index);
}

void MenuBarModel::setAutosaveName(quint64 key, const QString& name)
{
    const size_t index = indexOf(key);
    if (index == m_items.size() || m_items[index].autosaveName == name)
        return;
    // Taken out before it is renamed, so that the search for its neighbour cannot find the entry
    // itself. Without a remembered place it goes back to the same index.
    StatusItemEntry entry = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    entry.autosaveName = name;
    if (m_rightNeighbourByName.contains(name))
        placeRemembered(std::move(entry));
    else
        m_items.insert(m_items.begin() + index, std::move(entry));
}

double MenuBarModel::width(const StatusItemEntry& entry)
{
    // A negative length means variable: an image and a title of three characters give 8 + 18 + 21
    // = 47 points.
    if (entry.length >= 0)
        return entry.length;
    return 2 * buttonPadding + (entry.image.isNull() ? 0 : imageWidth) + characterWidth * entry.title.size();
}

std::vector<ItemPlacement> MenuBarModel::layout(const PresenceRule& isPresent) const
{
    std::vector<ItemPlacement> placements(m_items.size());
    double right = m_geometry.displayWidth - m_geometry.rightInset;
    // Counts down to 0 without the unsigned index wrapping. With a right edge at 990, a spacing of
    // 5 and two items of 20, the last one gets 970 to 990 and the one before it 945 to 965.
    for (size_t i = m_items.size(); i-- > 0;) {
        ItemPlacement& placement = placements[i];
        placement.entry = &m_items[i];
        placement.present = m_items[i].visible && isPresent(m_items[i]);
        const double itemWidth = placement.present ? width(m_items[i]) : 0;
        placement.frame = QRectF(right - itemWidth, 0, itemWidth, m_geometry.menuBarHeight);
        // An absent item keeps an empty frame at the current edge and uses up no spacing. A shown
        // or cut-off one moves the edge on, so items behind the notch still take their room.
        if (itemWidth <= 0)
            continue;
        right = placement.frame.left() - m_geometry.itemSpacing;
        placement.shown = m_geometry.shows(placement.frame);
    }
    return placements;
}

std::optional<quint64> MenuBarModel::itemAt(QPointF point, const std::vector<ItemPlacement>& placements) const
{
    if (point.y() < 0 || point.y() >= m_geometry.menuBarHeight)
        return std::nullopt;
    for (const ItemPlacement& placement : placements) {
        // The right edge is excluded, so where two items touch, a point belongs to one of them
        // only.
        if (placement.shown && point.x() >= placement.frame.left() && point.x() < placement.frame.right())
            return placement.entry->key;
    }
    return std::nullopt;
}

void MenuBarModel::moveItem(quint64 key, double dropX, const PresenceRule& isPresent)
{
    const size_t index = indexOf(key);
    if (index == m_items.size())
        return;
    // Taken out first, because dropIndex() counts in the list without the dragged item.
    StatusItemEntry dragged = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    const size_t target = dropIndex(dropX, isPresent);
    m_items.insert(m_items.begin() + target, std::move(dragged));
}

// The drop is judged where the items stand once the dragged one is taken out, as in moveItem().
std::optional<double> MenuBarModel::dropBefore(
    quint64 key, std::optional<quint64> before, const PresenceRule& isPresent) const
{
    // No shown frame reaches beyond this, so dropIndex() takes it as a drop right of everything.
    if (!before)
        return m_geometry.displayWidth;
    MenuBarModel without = *this;
    const size_t index = indexOf(key);
    if (index < m_items.size())
        without.m_items.erase(without.m_items.begin() + qsizetype(index));
    for (const ItemPlacement& placement : without.layout(isPresent)) {
        // One point inside the left edge is in the left half of an item wider than two points,
        // which dropIndex() reads as "before". There is no such place when the neighbour is not
        // shown.
        if (placement.entry->key == *before)
            return placement.shown ? std::optional(placement.frame.left() + 1) : std::nullopt;
    }
    return std::nullopt;
}

// Where in the list without the dragged item it lands: before or after the shown item under the drop,
// at the left end left of everything, right of the last unpinned item right of everything, and never
// directly right of a pinned item.
size_t MenuBarModel::dropIndex(double dropX, const PresenceRule& isPresent) const
{
    // Indices in `shown` refer to the full list, so items that are not shown keep their places
    // around the drop.
    const std::vector<ItemPlacement> placements = layout(isPresent);
    std::vector<size_t> shown;
    for (size_t i = 0; i < placements.size(); ++i) {
        if (placements[i].shown)
            shown.push_back(i);
    }
    size_t index = 0;
    if (shown.empty() || dropX < placements[shown.front()].frame.left()) {
        index = 0;
    } else if (dropX >= placements[shown.back()].frame.right()) {
        const auto lastUnpinned = std::find_if(
            m_items.rbegin(), m_items.rend(), [](const StatusItemEntry& item) { return !item.pinned; });
        // The distance from the reverse end is the index just after that item: for a, b and a
        // pinned c it is 2, between b and c. With pinned items only it is 0.
        index = size_t(m_items.rend() - lastUnpinned);
    } else {
        // There is always a match, as the drop is left of the last shown item's right edge. It may
        // also be the item after the gap that was hit.
        const auto under
            = std::ranges::find_if(shown, [&](size_t i) { return dropX < placements[i].frame.right(); });
        const QRectF& frame = placements[*under].frame;
        if (dropX < frame.left())
            index = *under; // in the gap before it
        else
            index = dropX < frame.center().x() ? *under : *under + 1;
    }
    // Steps left over a whole run of pinned items. With a, a pinned p and b, a drop on the right
    // half of p gives 2 and becomes 1, so the item lands between a and p.
    while (index > 0 && m_items[index - 1].pinned)
        --index;
    return index;
}

} // namespace tuckbay::sim

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tuckbay::sim {

// One status item in the menu bar: another application's, or one of Tuckbay's own.
struct StatusItemEntry {
    quint64 key = 0; // stays the same for the item's whole life
    QString id; // how scenarios and the output name it
    QString autosaveName; // its place is remembered under this name; empty for none
    double length = 0; // negative for a variable length that follows the content
    bool pinned = false;
    std::optional<qint32> pid; // the owning application; nothing for Tuckbay's own items
    bool visible = true;
    bool enabled = true; // a disabled button ignores clicks
    // How it looks: another application's item shows its glyph, Tuckbay's its image and title.
    QString glyph;
    QColor color;
    QImage image;
    QString title;
    std::optional<QFont> font; // the title's, when it has its own
    bool highlighted = false;
};

struct MenuBarGeometry {
    double displayWidth = 1512;
    double menuBarHeight = 37;
    double appMenuWidth = 420;
    double rightInset = 8;
    double itemSpacing = 8;
    // The camera housing's span, from its left edge; a width of 0 for a display without one.
    double notchX = 0;
    double notchWidth = 0;

    // Whether an item with this frame can be seen: clear of the app menus and the notch, on the display.
    bool shows(const QRectF& frame) const;
};

// Where one item sits after layout. An item that is not present takes no space and is absent from the
// accessibility tree; a present item may still be off the visible menu bar.
struct ItemPlacement {
    const StatusItemEntry* entry = nullptr;
    QRectF frame;
    bool present = false;
    bool shown = false;
};

// The status area: one left-to-right list laid out against the right edge, the places of items that
// went away, and what a Command-drag does to the order. Not thread-safe: its owner locks.
class MenuBarModel final {
public:
    using PresenceRule = std::function<bool(const StatusItemEntry&)>;

    // With these items, left to right.
    explicit MenuBarModel(MenuBarGeometry geometry, std::vector<StatusItemEntry> items = {});

    const MenuBarGeometry& geometry() const { return m_geometry; }
    const std::vector<StatusItemEntry>& items() const { return m_items; }
    StatusItemEntry* find(quint64 key);
    const StatusItemEntry* find(quint64 key) const;

    // At the left end, or back at the place its autosave name had earlier in the run.
    void insert(StatusItemEntry entry);
    // Frees its space and remembers its right-hand neighbour under its autosave name.
    void remove(quint64 key);
    void setAutosaveName(quint64 key, const QString& name);

    static double width(const StatusItemEntry& entry);
    std::vector<ItemPlacement> layout(const PresenceRule& isPresent) const;
    // The shown item under the point, if any, in this model's layout.
    std::optional<quint64> itemAt(QPointF point, const std::vector<ItemPlacement>& placements) const;
    // The end of a Command-drag of that item released at x.
    void moveItem(quint64 key, double dropX, const PresenceRule& isPresent);
    // Where a Command-drag of that item is released to land just before the other, or at the right end
    // without one; nothing when the other is not shown.
    std::optional<double> dropBefore(
        quint64 key, std::optional<quint64> before, const PresenceRule& isPresent) const;

private:
    size_t indexOf(quint64 key) const;
    size_t dropIndex(double dropX, const PresenceRule& isPresent) const;
    void placeRemembered(StatusItemEntry entry);

    MenuBarGeometry m_geometry;
    std::vector<StatusItemEntry> m_items;
    std::map<QString, QString> m_rightNeighbourByName; // an empty neighbour is the right end
};

} // namespace tuckbay::sim

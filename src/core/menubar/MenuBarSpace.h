#pragma once

#include <QList>
#include <QRectF>
#include <optional>

namespace tuckbay {

class Accessibility;
class Screens;
class Workspace;

// Where a point lies for a gesture on the menu bar: off it, on something there, or on an empty part.
enum class MenuBarPlace { outside, occupied, empty };

// Where the primary display's menu bar shows status items: right of the menus of the application that
// owns the menu bar, clear of the camera housing, within the display. An item anywhere else has a frame
// but is not drawn, and a click there reaches something else. Global coordinates, top-left origin, y down.
class MenuBarSpace final {
public:
    // The camera housing's span; empty on a display without one.
    struct Gap {
        double left = 0;
        double right = 0;
    };

    // Nothing known of the screen: only items at negative coordinates are taken to be out of sight.
    MenuBarSpace() = default;
    MenuBarSpace(const QRectF& bar, double menusRight, Gap notch);

    // As the system describes it now: the primary screen, its areas either side of the camera housing,
    // and the owning application's menus through its accessibility tree. Any thread.
    static MenuBarSpace read(Accessibility& accessibility, Workspace& workspace, Screens& screens);

    // Whether an item with this frame can be seen and clicked.
    bool shows(const QRectF& frame) const;
    // Where a drop lands left of every item the bar shows, which puts the item at the left end: under the
    // app menus, or at the bar's left edge without them.
    double leftEnd() const;
    // A point at the bar's right end, where a Command-drag's drop puts an item right of all others;
    // nothing while the screen is not known.
    std::optional<QPointF> rightEnd(double y) const;
    // In the bar's strip, the owning application's menus, the camera housing and the frames of the items
    // the bar shows are occupied, the rest is empty; everything is outside while the screen is not known.
    MenuBarPlace placeAt(QPointF point, const QList<QRectF>& itemFrames) const;

private:
    std::optional<QRectF> m_bar;
    double m_menusRight = 0;
    Gap m_notch;
};

} // namespace tuckbay

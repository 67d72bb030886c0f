#pragma once

#include <QList>
#include <QRectF>
#include <optional>

namespace tuckbay {

// A screen as the window system describes it: frames in points with the origin at the bottom left of
// the primary screen and y growing upward.
struct Screen {
    QRectF frame;
    QRectF visibleFrame; // the frame without the menu bar
    double backingScaleFactor = 1;
    // On a display with a camera housing, the parts of the menu bar's strip left and right of it; nothing
    // on other displays.
    std::optional<QRectF> auxiliaryTopLeftArea;
    std::optional<QRectF> auxiliaryTopRightArea;

    // Frames grow upward, so the menu bar is the gap between the tops of the two frames.
    double menuBarHeight() const { return frame.bottom() - visibleFrame.bottom(); }

    friend bool operator==(const Screen&, const Screen&) = default;
};

class Screens {
public:
    virtual ~Screens() = default;

    // The screen with the key window, or the primary one.
    virtual std::optional<Screen> mainScreen() = 0;
    // The primary screen first.
    virtual QList<Screen> screens() = 0;
};

} // namespace tuckbay

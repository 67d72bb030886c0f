/*
 * Lays out the displays once in the constructor, flipping each rectangle from top-left to
 * bottom-left coordinates; the queries return the stored result. The list must not be empty, since
 * its first entry gives the height for the flip.
 */
#include "sim/SimScreens.h"

namespace tuckbay::sim {

SimScreens::SimScreens(const std::vector<DisplaySpec>& displays)
    : m_primaryHeight(displays.front().height)
{
    double left = 0;
    for (const DisplaySpec& display : displays) {
        const QRectF frame = toScreenCoordinates(QRectF(left, 0, display.width, display.height));
        // After the flip a larger y is higher up, so QRectF's bottom edge is the display's top,
        // where the menu bar is.
        const QRectF visible = frame.adjusted(0, 0, 0, -display.menuBarHeight);
        Screen screen { frame, visible, display.scale, {}, {} };
        if (const std::optional<NotchSpec>& notch = display.notch) {
            const double right = notch->x + notch->width;
            screen.auxiliaryTopLeftArea
                = toScreenCoordinates(QRectF(left, 0, notch->x, display.menuBarHeight));
            screen.auxiliaryTopRightArea
                = toScreenCoordinates(QRectF(left + right, 0, display.width - right, display.menuBarHeight));
        }
        m_screens.append(screen);
        left += display.width;
    }
}

std::optional<Screen> SimScreens::mainScreen()
{
    return m_screens.front();
}

QList<Screen> SimScreens::screens()
{
    return m_screens;
}

QRectF SimScreens::toScreenCoordinates(const QRectF& topLeftRect) const
{
    // With a primary height of 900, a bar 24 high at y 0 moves to y 876.
    return QRectF(
        topLeftRect.x(), m_primaryHeight - topLeftRect.bottom(), topLeftRect.width(), topLeftRect.height());
}

} // namespace tuckbay::sim

#pragma once

#include "core/platform/Screens.h"
#include "sim/Scenario.h"

namespace tuckbay::sim {

// The scenario's displays, side by side from the main one with their tops aligned, in the window
// system's bottom-left coordinates.
class SimScreens final : public Screens {
public:
    explicit SimScreens(const std::vector<DisplaySpec>& displays);

    std::optional<Screen> mainScreen() override;
    QList<Screen> screens() override;

    // A global top-left rectangle in the window system's coordinates.
    QRectF toScreenCoordinates(const QRectF& topLeftRect) const;

private:
    QList<Screen> m_screens;
    double m_primaryHeight = 0;
};

} // namespace tuckbay::sim

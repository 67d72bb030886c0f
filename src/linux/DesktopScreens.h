#pragma once

#include "core/platform/Screens.h"

namespace tuckbay::xdg {

// The desktop's screens as Qt sees them, in the window system's bottom-left coordinates. The panels
// around the edges take what the available area leaves out.
class DesktopScreens final : public Screens {
public:
    std::optional<Screen> mainScreen() override;
    QList<Screen> screens() override;
};

} // namespace tuckbay::xdg

#pragma once

#include "core/platform/ScreenCapture.h"

namespace tuckbay::sim {

class SimulatedDesktop;
class SimPermissions;

// Screenshots of the simulated displays: the menu bar strip as MenuBarRenderer captures it (each status
// item's window transparent but for its glyph), over the wallpaper, in the application palette's
// appearance. The only windows listed are the status items'. Without the screen recording permission both
// requests fail.
class SimScreenCapture final : public ScreenCapture {
public:
    SimScreenCapture(SimulatedDesktop& desktop, SimPermissions& permissions);

    quint32 mainDisplayID() override;
    QCoro::Task<std::optional<ShareableContent>> shareableContent(ShareableContentFilter filter) override;
    QCoro::Task<std::optional<QImage>> captureImage(CaptureConfiguration configuration) override;

    // The picture itself, for callers that need no permission check or suspension.
    std::optional<QImage> render(const CaptureConfiguration& configuration) const;

private:
    QList<CaptureDisplay> displays() const;

    SimulatedDesktop& m_desktop;
    SimPermissions& m_permissions;
};

} // namespace tuckbay::sim

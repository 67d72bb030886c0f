/*
 * Draws screenshots from the scenario's displays and the desktop's current picture. Both
 * coroutines check the screen recording permission first and contain no co_await, so they finish
 * without waiting. Display IDs are positions in the scenario's list counted from 1, which ties the
 * listing, the main display and render together.
 */
#include "sim/SimScreenCapture.h"

#include "sim/MenuBarRenderer.h"
#include "sim/SimPermissions.h"
#include "sim/SimulatedDesktop.h"
#include "sim/Wallpaper.h"

#include <QGuiApplication>
#include <QPainter>

namespace tuckbay::sim {

SimScreenCapture::SimScreenCapture(SimulatedDesktop& desktop, SimPermissions& permissions)
    : m_desktop(desktop)
    , m_permissions(permissions)
{
}

quint32 SimScreenCapture::mainDisplayID()
{
    return 1;
}

QList<CaptureDisplay> SimScreenCapture::displays() const
{
    QList<CaptureDisplay> result;
    double left = 0;
    for (const DisplaySpec& display : m_desktop.scenario().displays) {
        // With widths 1440 and 1920, the first display gets ID 1 at x 0 and the second ID 2 at x
        // 1440.
        result.append({ quint32(result.size() + 1), QRectF(left, 0, display.width, display.height) });
        left += display.width;
    }
    return result;
}

QCoro::Task<std::optional<ShareableContent>> SimScreenCapture::shareableContent(ShareableContentFilter filter)
{
    if (!m_permissions.preflightScreenCaptureAccess())
        co_return std::nullopt;
    co_return ShareableContent { displays(), m_desktop.statusItemWindows(filter.onScreenWindowsOnly) };
}

QCoro::Task<std::optional<QImage>> SimScreenCapture::captureImage(CaptureConfiguration configuration)
{
    if (!m_permissions.preflightScreenCaptureAccess())
        co_return std::nullopt;
    co_return render(configuration);
}

std::optional<QImage> SimScreenCapture::render(const CaptureConfiguration& configuration) const
{
    // Not meaningful for ID 0, which the test below turns away before the index is used. That test
    // also keeps the scale factors from dividing by zero.
    const size_t index = configuration.displayID - 1;
    const std::vector<DisplaySpec>& specs = m_desktop.scenario().displays;
    if (configuration.displayID == 0 || index >= specs.size() || configuration.width <= 0
        || configuration.height <= 0 || configuration.sourceRect.isEmpty())
        return std::nullopt;
    QImage image(configuration.width, configuration.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Points are translated first and scaled second, so the corner of sourceRect lands on pixel
    // 0,0. A 100 by 24 rectangle captured at 200 by 48 is drawn at twice its size.
    painter.scale(configuration.width / configuration.sourceRect.width(),
        configuration.height / configuration.sourceRect.height());
    painter.translate(-configuration.sourceRect.topLeft());
    const Appearance appearance = appearanceOf(QGuiApplication::palette());
    const DisplaySpec& display = specs[index];
    Wallpaper::paint(painter, QRectF(0, 0, display.width, display.height), appearance);
    if (index == 0)
        MenuBarRenderer::paintCaptured(painter, m_desktop.picture(), appearance);
    else
        MenuBarRenderer::paintEmptyBar(painter, display.width, display.menuBarHeight, appearance);
    return image;
}

} // namespace tuckbay::sim

#include "core/menubar/IconCaptureService.h"

#include "core/platform/Permissions.h"
#include "core/platform/ScreenCapture.h"
#include "core/platform/Screens.h"

#include <algorithm>

namespace tuckbay {

namespace {

    constexpr double smallestItemPoints = 6;
    constexpr double itemStartsWithin = 60; // points below the top of the captured display
    constexpr int smallestCutOutPixels = 4;
    constexpr double tallestStrip = 60;
    constexpr double shortestStrip = 28;
    constexpr double windowRounding = 1; // points an item's frame may stand out of its window's
    constexpr double stripWithoutScreen = 38;
    constexpr double scaleWithoutScreen = 2;
    constexpr ShareableContentFilter onScreenWindows { .excludingDesktopWindows = false,
        .onScreenWindowsOnly = true };

    bool liesInStrip(const QRectF& frame, const QRectF& display)
    {
        return frame.width() >= smallestItemPoints && frame.height() >= smallestItemPoints
            && frame.left() >= display.left() && frame.right() <= display.right()
            && frame.top() >= display.top() && frame.top() < display.top() + itemStartsWithin;
    }

    // Items under the frontmost application's menus keep a frame in the accessibility tree, but the
    // screenshot shows the menus there; an on-screen window of the item's process over the frame is what
    // says the item itself is drawn.
    bool isShown(const LiveMenuBarItem& item, const QList<CaptureWindow>& onScreenWindows)
    {
        return std::ranges::any_of(onScreenWindows, [&](const CaptureWindow& window) {
            return window.owningProcessID == item.pid
                && window.frame.adjusted(-windowRounding, -windowRounding, windowRounding, windowRounding)
                       .contains(item.frame);
        });
    }

} // namespace

IconCaptureService::IconCaptureService(
    Permissions& permissions, ScreenCapture& screenCapture, Screens& screens)
    : m_permissions(permissions)
    , m_screenCapture(screenCapture)
    , m_screens(screens)
{
}

QCoro::Task<QList<LiveMenuBarItem>> IconCaptureService::enrichIcons(QList<LiveMenuBarItem> items)
{
    std::optional<StripCapture> capture;
    if (m_permissions.preflightScreenCaptureAccess())
        capture = co_await captureMenuBarStrip();
    for (LiveMenuBarItem& item : items) {
        if (capture && liesInStrip(item.frame, capture->displayBounds)
            && isShown(item, capture->onScreenWindows)) {
            if (std::optional<QImage> icon = cutOut(*capture, item.frame)) {
                m_iconCache.insert(item.id(), *icon);
                item.icon = std::move(icon);
                continue;
            }
        }
        if (const auto cached = m_iconCache.constFind(item.id()); cached != m_iconCache.cend())
            item.icon = *cached;
    }
    co_return items;
}

std::optional<QImage> IconCaptureService::cachedIcon(const QString& rawID) const
{
    const auto cached = m_iconCache.constFind(rawID);
    if (cached == m_iconCache.cend())
        return std::nullopt;
    return *cached;
}

void IconCaptureService::clearCache()
{
    m_iconCache.clear();
}

QCoro::Task<std::optional<IconCaptureService::StripCapture>> IconCaptureService::captureMenuBarStrip()
{
    const std::optional<ShareableContent> content
        = co_await m_screenCapture.shareableContent(onScreenWindows);
    if (!content || content->displays.isEmpty())
        co_return std::nullopt;
    const QList<CaptureDisplay>& displays = content->displays;
    const quint32 mainID = m_screenCapture.mainDisplayID();
    const auto main = std::ranges::find(displays, mainID, &CaptureDisplay::displayID);
    const CaptureDisplay& display = main != displays.end() ? *main : displays.front();
    const QRectF bounds = display.frame;

    const std::optional<Screen> screen = m_screens.mainScreen();
    const double stripHeight = screen
        ? std::max(std::min(screen->menuBarHeight(), tallestStrip), shortestStrip)
        : stripWithoutScreen;
    const double pixelsPerPoint = screen ? screen->backingScaleFactor : scaleWithoutScreen;

    CaptureConfiguration configuration;
    configuration.displayID = display.displayID;
    configuration.sourceRect = QRectF(0, 0, bounds.width(), stripHeight);
    configuration.width = int(bounds.width() * pixelsPerPoint);
    configuration.height = int(stripHeight * pixelsPerPoint);
    configuration.showsCursor = false;
    configuration.scalesToFit = false;
    // A display without width could not be cut into items at any scale.
    if (!(bounds.width() > 0) || configuration.width <= 0 || configuration.height <= 0)
        co_return std::nullopt;

    const std::optional<QImage> image = co_await m_screenCapture.captureImage(configuration);
    if (!image || image->isNull())
        co_return std::nullopt;
    co_return StripCapture { *image, bounds, image->width() / bounds.width(), image->height() / stripHeight,
        content->windows };
}

std::optional<QImage> IconCaptureService::cutOut(const StripCapture& capture, const QRectF& frame)
{
    const QRectF& display = capture.displayBounds;
    const QRectF pixels(capture.scaleX * (frame.left() - display.left()),
        capture.scaleY * (frame.top() - display.top()), capture.scaleX * frame.width(),
        capture.scaleY * frame.height());
    // Clipping before rounding out gives the same whole-pixel rectangle as rounding first, and keeps a
    // huge frame from overflowing the integer rectangle.
    const QRect rect = pixels.intersected(QRectF(capture.image.rect())).toAlignedRect();
    if (rect.width() < smallestCutOutPixels || rect.height() < smallestCutOutPixels)
        return std::nullopt;
    QImage icon = capture.image.copy(rect);
    if (icon.isNull())
        return std::nullopt;
    // Icons carry their size in points as the device pixel ratio: deviceIndependentSize() is the item's.
    icon.setDevicePixelRatio(icon.width() / frame.width());
    return icon;
}

} // namespace tuckbay

#pragma once

#include "core/models/MenuBarItem.h"
#include "core/platform/ScreenCapture.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>
#include <QList>
#include <optional>

namespace tuckbay {

class Permissions;
class Screens;

// Gives items their real look: one screenshot of the main display's menu bar strip per call, cut into
// one icon per shown item. Every icon ever captured stays cached under the item's raw identifier, so items
// keep it while a new capture is impossible (no permission, the item hidden off screen or under the app
// menus). Main thread.
class IconCaptureService final {
public:
    IconCaptureService(Permissions& permissions, ScreenCapture& screenCapture, Screens& screens);
    IconCaptureService(const IconCaptureService&) = delete;
    IconCaptureService& operator=(const IconCaptureService&) = delete;

    // The same items in the same order, each with its captured or cached icon where there is one.
    QCoro::Task<QList<LiveMenuBarItem>> enrichIcons(QList<LiveMenuBarItem> items);
    std::optional<QImage> cachedIcon(const QString& rawID) const;
    void clearCache();

private:
    struct StripCapture {
        QImage image;
        QRectF displayBounds; // global, top-left origin, points
        double scaleX = 1; // pixels of the image per point
        double scaleY = 1;
        QList<CaptureWindow> onScreenWindows; // as they were listed just before the screenshot
    };

    QCoro::Task<std::optional<StripCapture>> captureMenuBarStrip();
    static std::optional<QImage> cutOut(const StripCapture& capture, const QRectF& frame);

    Permissions& m_permissions;
    ScreenCapture& m_screenCapture;
    Screens& m_screens;
    // Only grows: entries are replaced by newer captures and removed by clearCache() alone.
    QHash<QString, QImage> m_iconCache;
};

} // namespace tuckbay

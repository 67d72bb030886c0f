#pragma once

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QRectF>
#include <optional>

namespace tuckbay {

// A display that can be captured; frame in global top-left coordinates, in points.
struct CaptureDisplay {
    quint32 displayID = 0;
    QRectF frame;

    friend bool operator==(const CaptureDisplay&, const CaptureDisplay&) = default;
};

// A window as the capture service lists it; each status item is a window of its application's process.
// Frame in global top-left coordinates, in points.
struct CaptureWindow {
    qint32 owningProcessID = 0;
    QRectF frame;

    friend bool operator==(const CaptureWindow&, const CaptureWindow&) = default;
};

// What can be captured: the displays, and the windows the filter lets through.
struct ShareableContent {
    QList<CaptureDisplay> displays;
    QList<CaptureWindow> windows;
};

// Which windows the shareable content lists.
struct ShareableContentFilter {
    bool excludingDesktopWindows = false;
    bool onScreenWindowsOnly = false;
};

// One screenshot of part of a display, with no windows excluded.
struct CaptureConfiguration {
    quint32 displayID = 0;
    QRectF sourceRect; // in points, relative to the display
    int width = 0; // of the output, in pixels
    int height = 0;
    bool showsCursor = false;
    bool scalesToFit = false;
};

// The screen capture service. Both requests complete asynchronously; nothing stands for an error.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    virtual quint32 mainDisplayID() = 0;
    virtual QCoro::Task<std::optional<ShareableContent>> shareableContent(ShareableContentFilter filter) = 0;
    virtual QCoro::Task<std::optional<QImage>> captureImage(CaptureConfiguration configuration) = 0;
};

} // namespace tuckbay

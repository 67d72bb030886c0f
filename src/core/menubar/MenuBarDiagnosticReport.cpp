#include "core/menubar/MenuBarDiagnosticReport.h"

#include <algorithm>
#include <cmath>

namespace tuckbay {

namespace {

    QString granted(bool isGranted)
    {
        return isGranted ? QStringLiteral("Granted") : QStringLiteral("Not Granted");
    }

    // Truncation toward zero, as the integer conversion does; out-of-range values saturate instead.
    QString truncated(double value)
    {
        if (std::isnan(value))
            return QStringLiteral("0");
        return QString::number(qint64(std::clamp(value, -9.0e18, 9.0e18)));
    }

} // namespace

QString MenuBarDiagnosticReport::formattedText() const
{
    QStringList text {
        QStringLiteral("OS: ") + osVersion,
        QStringLiteral("Accessibility: ") + granted(accessibilityGranted),
        QStringLiteral("Screen Recording: ") + granted(screenRecordingGranted),
        QStringLiteral("Menu Bar Height: ") + truncated(menuBarHeight) + QStringLiteral(" pt"),
        QStringLiteral("Discovered Status Items: ") + QString::number(discoveredCount),
        QStringLiteral("---"),
    };
    text += lines;
    return text.join(QLatin1Char('\n'));
}

QString MenuBarDiagnosticReport::frameText(const QRectF& frame)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(truncated(frame.x()), truncated(frame.y()), truncated(frame.width()), truncated(frame.height()));
}

} // namespace tuckbay

/*
 * Renders a filled report as plain text: fixed header lines, a "---" divider, then the gathered
 * lines, joined by newlines with none after the last. The discovery service fills the report and
 * formats each item's frame with frameText(), so frames and the bar height share one truncation
 * rule.
 */
#include "core/menubar/MenuBarDiagnosticReport.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace tuckbay {

namespace {

    QString granted(bool isGranted)
    {
        return isGranted ? QCoreApplication::translate("MenuBarDiagnosticReport", "Granted")
                         : QCoreApplication::translate("MenuBarDiagnosticReport", "Not Granted");
    }

    // Truncation toward zero, as the integer conversion does; out-of-range values saturate instead.
    QString truncated(double value)
    {
        // Every comparison with NaN is false, so clamping would let it through, and its conversion
        // to an integer is undefined.
        if (std::isnan(value))
            return QStringLiteral("0");
        // The limits lie just inside the range of qint64, about 9.22e18. So -3.7 gives "-3" and
        // 1e300 gives "9000000000000000000".
        return QString::number(qint64(std::clamp(value, -9.0e18, 9.0e18)));
    }

} // namespace

QString MenuBarDiagnosticReport::formattedText() const
{
    QStringList text {
        QCoreApplication::translate("MenuBarDiagnosticReport", "OS: %1").arg(osVersion),
        QCoreApplication::translate("MenuBarDiagnosticReport", "Accessibility: %1")
            .arg(granted(accessibilityGranted)),
        QCoreApplication::translate("MenuBarDiagnosticReport", "Screen Recording: %1")
            .arg(granted(screenRecordingGranted)),
        QCoreApplication::translate("MenuBarDiagnosticReport", "Menu Bar Height: %1 pt")
            .arg(truncated(menuBarHeight)),
        QCoreApplication::translate("MenuBarDiagnosticReport", "Discovered Status Items: %1")
            .arg(discoveredCount),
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

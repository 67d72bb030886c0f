#include "ui/common/Typography.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace tuckbay::ui {

namespace {
    const QString systemLikeFamily = QStringLiteral("Inter");
    constexpr double typographicPointsPerInch = 72;
}

// Sizes are the platform's points, which are device-independent pixels; Qt's points follow the screen's
// logical resolution instead, so they are converted.
QFont Typography::font(double points, QFont::Weight weight)
{
    static const bool packaged = QFontDatabase::families().contains(systemLikeFamily);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dotsPerInch = screen ? screen->logicalDotsPerInch() : typographicPointsPerInch;
    QFont font = packaged ? QFont(systemLikeFamily) : QFont();
    font.setPointSizeF(points * typographicPointsPerInch / dotsPerInch);
    font.setWeight(weight);
    return font;
}

QFont Typography::monospaced(double points, QFont::Weight weight)
{
    QFont monospaced = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    monospaced.setPointSizeF(font(points).pointSizeF());
    monospaced.setWeight(weight);
    return monospaced;
}

} // namespace tuckbay::ui

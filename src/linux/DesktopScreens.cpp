/*
 * Lists Qt's screens with the primary one first, and answers that first one as the main screen.
 */
#include "linux/DesktopScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tuckbay::xdg {

std::optional<Screen> DesktopScreens::mainScreen()
{
    const QList<Screen> all = screens();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QList<Screen> DesktopScreens::screens()
{
    QList<QScreen*> qtScreens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen there is no height to convert the rectangles with, so the list is
    // empty and mainScreen() answers nothing.
    if (!primary)
        return {};
    // Moved to the front because mainScreen() takes the first entry.
    qtScreens.removeOne(primary);
    qtScreens.prepend(const_cast<QScreen*>(primary));
    const double primaryHeight = primary->geometry().height();
    const auto flipped = [primaryHeight](const QRectF& rect) {
        return QRectF(rect.x(), primaryHeight - rect.bottom() - 1, rect.width(), rect.height());
    };
    QList<Screen> result;
    for (const QScreen* screen : qtScreens)
        result.append({ flipped(screen->geometry()), flipped(screen->availableGeometry()),
            screen->devicePixelRatio(), std::nullopt, std::nullopt });
    return result;
}

} // namespace tuckbay::xdg

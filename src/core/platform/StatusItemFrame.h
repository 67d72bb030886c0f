#pragma once

#include "core/platform/Screens.h"
#include "core/platform/StatusBar.h"

namespace tuckbay {

// A status item's button in global top-left coordinates, y down, the space discovery reports items in;
// none while the item has no place on screen.
inline std::optional<QRectF> statusItemFrame(const StatusItem& item, Screens& screens)
{
    const std::optional<QRectF> button = item.buttonScreenFrame();
    const QList<Screen> all = screens.screens();
    if (!button || all.isEmpty())
        return std::nullopt;
    // QRectF keeps the window system's bottom-left origin here, so the button's top edge is its bottom().
    const double primaryHeight = all.first().frame.height();
    return QRectF(button->x(), primaryHeight - button->bottom(), button->width(), button->height());
}

} // namespace tuckbay

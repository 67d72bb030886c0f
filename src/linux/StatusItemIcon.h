#pragma once

#include "linux/ProblemNotes.h"

#include <QDBusArgument>
#include <QImage>

namespace tuckbay::xdg {

// The pictures of a status item, from what the item sent.
namespace StatusItemIcon {

    // The largest picture an item may send, in pixels each way.
    constexpr int largestPixmap = 256;

    // The picture nearest `size` among `pixmaps` (D-Bus a(iiay): width, height, ARGB32 in network byte
    // order). Pictures larger than largestPixmap or whose bytes disagree with their size are refused with a
    // line in `problems` naming `property`; null when none is left.
    QImage nearestPixmap(
        const QDBusArgument& pixmaps, int size, const QString& property, ProblemNotes& problems);

    // Icon `name` at `size`: from the item's own `themePath` (a folder of icons, or an icon theme's base
    // folder), else from the current icon theme. Null when not found, or when `name` is not a plain name.
    QImage namedIcon(const QString& name, const QString& themePath, int size, ProblemNotes& problems);

} // namespace StatusItemIcon

} // namespace tuckbay::xdg

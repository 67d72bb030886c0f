#pragma once

#include "sim/MenuBarModel.h"

#include <vector>

namespace tuckbay::sim {

// What the main display's menu bar shows at one moment: the shown items only.
struct MenuBarPicture {
    struct Item {
        QString id;
        QRectF frame;
        QString glyph;
        QColor color;
        QImage image;
        QString title;
        std::optional<QFont> font;
        bool highlighted = false;
    };

    MenuBarGeometry geometry;
    std::vector<Item> items;
};

} // namespace tuckbay::sim

#pragma once

#include "core/models/ShelfAccentColor.h"

#include <QColor>
#include <QPixmap>

namespace tuckbay::ui {

// A 14-point circle of the accent in a 22-point square, ringed 2 points outside while it is the chosen one.
QPixmap accentSwatch(ShelfAccentColor accent, bool chosen, const QColor& ring, qreal devicePixelRatio);

} // namespace tuckbay::ui

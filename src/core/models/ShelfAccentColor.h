#pragma once

#include "core/models/RawValueEnum.h"

#include <QColor>

namespace tuckbay {

enum class ShelfAccentColor { blue, slate, violet, sky, emerald, amber, rose };

template <> struct RawValues<ShelfAccentColor> {
    static constexpr std::array<std::pair<ShelfAccentColor, const char*>, 7> cases { {
        { ShelfAccentColor::blue, "blue" },
        { ShelfAccentColor::slate, "slate" },
        { ShelfAccentColor::violet, "violet" },
        { ShelfAccentColor::sky, "sky" },
        { ShelfAccentColor::emerald, "emerald" },
        { ShelfAccentColor::amber, "amber" },
        { ShelfAccentColor::rose, "rose" },
    } };
};

// The case name with a capital first letter.
QString displayName(ShelfAccentColor accent);
QColor displayColor(ShelfAccentColor accent);

// The accents offered for new custom shelves; slate stays the Hidden shelf's own colour.
inline constexpr std::array<ShelfAccentColor, 6> customSelectableAccents {
    ShelfAccentColor::violet,
    ShelfAccentColor::sky,
    ShelfAccentColor::emerald,
    ShelfAccentColor::amber,
    ShelfAccentColor::rose,
    ShelfAccentColor::blue,
};

} // namespace tuckbay

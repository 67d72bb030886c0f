#pragma once

#include <QPalette>

namespace tuckbay::sim {

// Light or dark, as the user chose on the Mac; the simulated desktop takes it from the application
// palette, so that its menu bar and wallpaper match Tuckbay's windows.
enum class Appearance { light, dark };

// Dark when the palette's windows are darker than their text.
inline Appearance appearanceOf(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
        ? Appearance::dark
        : Appearance::light;
}

} // namespace tuckbay::sim

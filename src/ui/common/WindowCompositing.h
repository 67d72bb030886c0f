#pragma once

namespace tuckbay::ui {

// Whether the window system blends a window's transparent pixels with what lies behind it. An X server
// does only while a compositing manager runs; without one, those pixels show black. Other window systems
// always do.
bool windowSystemComposites();

} // namespace tuckbay::ui

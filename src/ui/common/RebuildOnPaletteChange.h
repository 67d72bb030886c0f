#pragma once

#include <functional>

class QWidget;

namespace tuckbay::ui {

// Content drawn in the colours of its palette is made again, in the new ones, whenever the widget's
// palette changes (the desktop turning dark or light): `build` runs then, after the widget's own first
// build. It lasts as long as the widget.
void rebuildOnPaletteChange(QWidget& widget, std::function<void()> build);

// Takes old content off the screen at once and deletes it once the event under way is over: one of its
// controls may be the one whose event led to the rebuild.
void discardLater(QWidget* content);

} // namespace tuckbay::ui

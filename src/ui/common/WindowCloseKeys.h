#pragma once

class QWidget;

namespace tuckbay::ui {

// Command-W and Escape close the window, also where no window manager draws a close button. The keys
// act only while the window itself is active: Escape in one of its pop-ups closes that pop-up alone.
void closeOnWindowCloseKeys(QWidget& window);

} // namespace tuckbay::ui

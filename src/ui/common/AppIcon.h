#pragma once

#include <QIcon>

namespace tuckbay::ui {

// Tuckbay's application icon: the menu bar's three trays, white on a rounded blue square.
QIcon appIcon();

} // namespace tuckbay::ui

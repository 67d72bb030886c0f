#pragma once

#include "core/models/RawValueEnum.h"

namespace tuckbay::ui {

// The pages of the settings window. The raw value names a page in an open-settings request and is the
// text of its segment.
enum class SettingsTab { general, hiding, shortcuts, permissions };

} // namespace tuckbay::ui

namespace tuckbay {

template <> struct RawValues<ui::SettingsTab> {
    static constexpr std::array<std::pair<ui::SettingsTab, const char*>, 4> cases { {
        { ui::SettingsTab::general, "General" },
        { ui::SettingsTab::hiding, "Hiding" },
        { ui::SettingsTab::shortcuts, "Shortcuts" },
        { ui::SettingsTab::permissions, "Permissions" },
    } };
};

} // namespace tuckbay

#pragma once

#include "app/HotkeyBindings.h"

#include <QDialog>

namespace tuckbay {
class GlobalHotkeyManager;
}

namespace tuckbay::ui {

class HotkeyRecorder;

// Gives one item or one shelf its shortcut, from the shelf's menus: press the combination, Backspace
// takes it away. A combination something else holds is refused, naming the holder.
class HotkeyDialog final : public QDialog {
    Q_OBJECT

public:
    HotkeyDialog(HotkeyBindings& bindings, const GlobalHotkeyManager& manager, HotkeyBindings::Owner owner,
        QWidget* parent = nullptr);

private:
    std::optional<KeyCombination> current() const;
    void record(const std::optional<KeyCombination>& combination);

    HotkeyBindings& m_bindings;
    const HotkeyBindings::Owner m_owner;
    HotkeyRecorder* m_recorder;
};

} // namespace tuckbay::ui

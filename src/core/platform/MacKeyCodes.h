#pragma once

#include "core/models/KeyCombination.h"

#include <QStringList>
#include <optional>

namespace tuckbay {

// The keys a shortcut may use (letters, digits, function keys, arrows, space, return, tab, delete,
// escape, the navigation keys and punctuation) by their Mac virtual key codes, with the Qt key of each
// and its key cap as a Mac's menus write it.
namespace MacKeyCodes {

    // Qt names a Mac's keys with Control for Command and Meta for Control; elsewhere Control and Meta (the
    // logo key) stand in for them as they are. None for a key that has no code here.
    std::optional<KeyCombination> fromQt(QKeyCombination combination);
    std::optional<QKeyCombination> toQt(const KeyCombination& combination);

    // Modifier glyphs first, in a Mac's order (⌃ ⌥ ⇧ ⌘), then the key ("⌥", "⌘", "M"); a key code with no
    // key here is written "#" and its number.
    QStringList keyCaps(const KeyCombination& combination);
    // Glyphs and key run together, as a Mac writes a shortcut ("⌃⌥1", "⌘F12"): none for any other text.
    std::optional<KeyCombination> parse(QStringView text);

} // namespace MacKeyCodes

} // namespace tuckbay

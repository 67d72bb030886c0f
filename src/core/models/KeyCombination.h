#pragma once

#include <QJsonObject>
#include <QtGlobal>
#include <optional>

namespace tuckbay {

// A system-wide shortcut as the hot key service takes it: a Mac virtual key code and the hot key modifier
// masks of core/platform/HotKeys.h.
struct KeyCombination {
    quint32 keyCode = 0;
    quint32 modifiers = 0;

    // Option-Command-M, which opens and closes the shelf until the user chooses another.
    static KeyCombination shelfToggleDefault();

    QJsonObject toJson() const;
    static std::optional<KeyCombination> fromJson(const QJsonValue& value);

    friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

} // namespace tuckbay

/*
 * Supplies the default shelf shortcut and stores a shortcut as a JSON object of two numbers,
 * reading it back only when both are present and in range.
 */
#include "core/models/KeyCombination.h"

#include "core/models/JsonFields.h"
#include "core/platform/HotKeys.h"

namespace tuckbay {

KeyCombination KeyCombination::shelfToggleDefault()
{
    return { keyCodeM, cmdKeyModifier | optionKeyModifier };
}

QJsonObject KeyCombination::toJson() const
{
    // QJsonValue has no constructor for quint32; qint64 holds every such value exactly.
    return { { "keyCode", qint64(keyCode) }, { "modifiers", qint64(modifiers) } };
}

std::optional<KeyCombination> KeyCombination::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto keyCode = json::readInt64(object.value(u"keyCode"));
    const auto modifiers = json::readInt64(object.value(u"modifiers"));
    // Tested before the casts to quint32, where -1 would wrap to 4294967295.
    const auto fits = [](qint64 number) { return number >= 0 && number <= 0xFFFF; };
    if (!value.isObject() || !keyCode || !modifiers || !fits(*keyCode) || !fits(*modifiers))
        return std::nullopt;
    return KeyCombination { quint32(*keyCode), quint32(*modifiers) };
}

} // namespace tuckbay

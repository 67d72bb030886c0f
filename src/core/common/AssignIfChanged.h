#pragma once

#include <QObject>
#include <utility>

namespace tuckbay {

// Sets an observable property's field and emits its change signal, but only when the value really
// differs, so that listeners never react to a change that is none. Answers whether it changed.
template <typename Owner, typename Field, typename Value>
bool assignIfChanged(Owner* owner, Field& field, Value&& value, void (Owner::*changed)())
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    emit(owner->*changed)();
    return true;
}

} // namespace tuckbay

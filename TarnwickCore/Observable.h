#pragma once

#include <concepts>
#include <utility>

namespace tarnwick {

// Stores `value` in `field` and emits the change signal only when the value really changes.
// The signal may take no argument or the new value.
template <typename Object, typename T, typename V, typename Signal>
bool setAndNotify(Object* object, T& field, V&& value, Signal signal)
{
    if (field == value)
        return false;
    field = std::forward<V>(value);
    if constexpr (std::invocable<Signal, Object*, const T&>)
        Q_EMIT(object->*signal)(field);
    else
        Q_EMIT(object->*signal)();
    return true;
}

} // namespace tarnwick

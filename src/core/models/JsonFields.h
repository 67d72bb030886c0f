#pragma once

#include "core/models/RawValueEnum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// Strict readers for the layout file's records: a missing key or a value of another JSON type
// answers none, so the enclosing record fails to read instead of taking a guessed value.
namespace tuckbay::json {

inline std::optional<QString> readString(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

inline std::optional<bool> readBool(const QJsonValue& value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

inline std::optional<double> readDouble(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

// Integers keep all 64 bits: Qt keeps integer literals exact, and a double counts only when it holds
// an integral value in range. Two different fallbacks tell "no integer" apart from a real value.
inline std::optional<qint64> readInt64(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const qint64 first = value.toInteger(0);
    if (first != value.toInteger(1))
        return std::nullopt;
    return first;
}

// A string that must be one of the enumeration's raw values.
template <typename E> std::optional<E> readRawValue(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return fromRawValue<E>(value.toString());
}

// For keys that may be missing or null: the fallback then, none for a value of the wrong type.
template <typename T, typename Reader>
std::optional<T> readOptional(const QJsonObject& object, QLatin1StringView key, T fallback, Reader read)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    return read(value);
}

// For a field that may be unset: missing or null is none, a value that reads is that value, and a value that
// does not read fails the record.
template <typename Reader>
auto readNullable(const QJsonObject& object, QLatin1StringView key, Reader read)
    -> std::optional<decltype(read(QJsonValue()))>
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return decltype(read(QJsonValue())) {};
    auto result = read(value);
    if (!result)
        return std::nullopt;
    return result;
}

} // namespace tuckbay::json

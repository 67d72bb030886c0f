#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace tuckbay {

// Each persisted enumeration specialises this with its cases in declaration order and the string
// that stands for each case in the layout file.
template <typename E> struct RawValues;

template <typename E> QString rawValue(E value)
{
    for (const auto& [candidate, raw] : RawValues<E>::cases) {
        if (candidate == value)
            return QString::fromLatin1(raw);
    }
    Q_UNREACHABLE();
    return {};
}

// Exact, case-sensitive match; none for any other string.
template <typename E> std::optional<E> fromRawValue(QStringView raw)
{
    for (const auto& [candidate, text] : RawValues<E>::cases) {
        if (raw == QLatin1StringView(text))
            return candidate;
    }
    return std::nullopt;
}

template <typename E> constexpr auto allCases()
{
    std::array<E, RawValues<E>::cases.size()> result {};
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = RawValues<E>::cases[i].first;
    return result;
}

} // namespace tuckbay

#pragma once

#include <QString>
#include <optional>

namespace tuckbay {

// How well a search text matches an item, best first: its display name or application name begins with
// the text; a word inside one of them does; or the text is somewhere in them or in the bundle identifier.
enum class SearchMatch { namePrefix, wordStart, elsewhere };

// `needle` is the search text trimmed and lower-cased, and not empty; none when it does not match at all.
std::optional<SearchMatch> searchMatch(const QString& needle, const QString& displayName,
    const QString& appName, const QString& bundleIdentifier);

} // namespace tuckbay

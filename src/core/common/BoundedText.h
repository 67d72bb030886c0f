#pragma once

#include <QString>

namespace tuckbay {

// Texts that come from outside (accessibility values, application names and identifiers) and the names the
// user gives (shelves, aliases) are cut to these lengths, in UTF-16 code units, where they enter. A layout
// of thousands of items then stays far below the size LayoutFile reads back, and no single text costs
// memory or time out of proportion when it is saved, listed or drawn.
// A shelf's name, an alias, an item's title or description, an application's name.
constexpr qsizetype longestName = 256;
// A bundle identifier, an accessibility identifier.
constexpr qsizetype longestIdentifier = 512;

// At most `limit` code units of `text`, cut between two user-perceived characters: never inside a surrogate
// pair, and never between a letter and its combining marks or inside an emoji sequence.
QString boundedText(const QString& text, qsizetype limit);

} // namespace tuckbay

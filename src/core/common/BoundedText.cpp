#include "core/common/BoundedText.h"

#include <QTextBoundaryFinder>

namespace tuckbay {

QString boundedText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // Whether the cut falls between two characters depends on what comes before it and on the code point
    // right after it, never on anything further: the rest of a huge text is not looked at.
    const QString head = text.left(limit + 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
    characters.setPosition(limit);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return head.left(characters.position());
}

} // namespace tuckbay

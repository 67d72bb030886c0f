/*
 * Cuts each line before looking for it, so the list compares what it stores and a repeat keeps its
 * old place.
 */
#include "linux/ProblemNotes.h"

#include "core/common/BoundedText.h"

namespace tuckbay::xdg {

void ProblemNotes::note(const QString& line)
{
    // Lines quote what peers sent.
    const QString bounded = boundedText(line, longestIdentifier);
    if (m_lines.contains(bounded))
        return;
    if (m_lines.size() == mostLines)
        m_lines.removeFirst();
    m_lines.append(bounded);
}

} // namespace tuckbay::xdg

#include "linux/ProblemNotes.h"

#include "core/common/BoundedText.h"

namespace tuckbay::xdg {

void ProblemNotes::note(const QString& line)
{
    // Lines quote what peers sent, so they are cut like any text from outside.
    const QString bounded = boundedText(line, longestIdentifier);
    if (m_lines.size() < capacity && !m_lines.contains(bounded))
        m_lines.append(bounded);
}

} // namespace tuckbay::xdg

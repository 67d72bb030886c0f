/*
 * Keeps lines in order of arrival; a repeat does not renew its line's place.
 */
#include "linux/DBusMenuProblems.h"

namespace tuckbay::xdg {

void DBusMenuProblems::add(const QString& line)
{
    if (m_lines.contains(line))
        return;
    if (m_lines.size() == mostLines)
        m_lines.removeFirst();
    m_lines.append(line);
}

} // namespace tuckbay::xdg

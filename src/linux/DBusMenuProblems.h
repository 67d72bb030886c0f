#pragma once

#include <QStringList>

namespace tuckbay::xdg {

// What a menu's peer did wrong and how Tuckbay made up for it, for the diagnostic report: the newest lines,
// each once, so that a peer repeating a fault costs no memory.
class DBusMenuProblems final {
public:
    static constexpr qsizetype mostLines = 20;

    // Adds `line` unless it is already there; the oldest line makes room when the list is full.
    void add(const QString& line);
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace tuckbay::xdg

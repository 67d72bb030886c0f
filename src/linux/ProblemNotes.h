#pragma once

#include <QStringList>

namespace tuckbay::xdg {

// What peers did wrong and how Tuckbay made up for it, as lines for the diagnostic report: the newest lines,
// each once and cut like any text from outside, so that a peer that misbehaves forever costs a few lines
// and no more.
class ProblemNotes final {
public:
    static constexpr qsizetype mostLines = 20;

    // Keeps `line` unless it is already there; the oldest line makes room when the list is full.
    void note(const QString& line);
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace tuckbay::xdg

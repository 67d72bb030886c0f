#pragma once

#include <QStringList>

namespace tuckbay::xdg {

// The problems a peer caused, as lines for the diagnostic report: each one once, and only the first few,
// so that a peer that misbehaves forever costs a few lines and no more.
class ProblemNotes final {
public:
    static constexpr qsizetype capacity = 16;

    // Keeps `line` unless it is already there or the list is full.
    void note(const QString& line);

    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace tuckbay::xdg

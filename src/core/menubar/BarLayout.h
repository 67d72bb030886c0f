#pragma once

#include <QSet>
#include <QStringList>

namespace tuckbay {

// What the menu bar is to show, by raw identifier. The arranged items (Always Visible's, in the shelf's
// order) are put in that order where the menu bar has one; items shown for a while (by a rule or a reveal)
// show wherever they land, so that nothing is dragged for them but what must be; the hidden are kept out.
struct BarLayout {
    QStringList arranged;
    QSet<QString> shownForNow;
    QSet<QString> hidden;

    QSet<QString> shown() const { return QSet<QString>(arranged.cbegin(), arranged.cend()) + shownForNow; }
};

} // namespace tuckbay

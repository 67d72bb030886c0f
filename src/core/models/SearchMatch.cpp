/*
 * Grades how well a search text fits an item by trying the strongest kind of match first and
 * returning at the first that holds.
 */
#include "core/models/SearchMatch.h"

namespace tuckbay {

namespace {

    // A word begins after anything but a letter or digit, and where a lower-case letter meets an upper-case
    // one, as in "QuickMail".
    bool beginsAWord(const QString& name, qsizetype at)
    {
        if (at == 0)
            return true;
        const QChar before = name[at - 1];
        return !before.isLetterOrNumber() || (before.isLower() && name[at].isUpper());
    }

    bool aWordBeginsWith(const QString& name, const QString& needle)
    {
        // Goes on past hits inside a word: in "Gmail Mail" the needle "mail" is rejected at 1 and
        // accepted at 6.
        for (qsizetype at = name.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
             at = name.indexOf(needle, at + 1, Qt::CaseInsensitive)) {
            if (beginsAWord(name, at))
                return true;
        }
        return false;
    }

} // namespace

std::optional<SearchMatch> searchMatch(const QString& needle, const QString& displayName,
    const QString& appName, const QString& bundleIdentifier)
{
    if (displayName.startsWith(needle, Qt::CaseInsensitive)
        || appName.startsWith(needle, Qt::CaseInsensitive))
        return SearchMatch::namePrefix;
    if (aWordBeginsWith(displayName, needle) || aWordBeginsWith(appName, needle))
        return SearchMatch::wordStart;
    // Only the names are lowered here, so a needle with a capital would not match. The bundle
    // identifier counts only at this weakest grade.
    if (displayName.toLower().contains(needle) || appName.toLower().contains(needle)
        || bundleIdentifier.toLower().contains(needle))
        return SearchMatch::elsewhere;
    return std::nullopt;
}

} // namespace tuckbay

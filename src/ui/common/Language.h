#pragma once

#include <QString>

namespace tuckbay::ui {

// The language Tuckbay's texts show in: the catalogue for the system's locale (LANG=de_DE.UTF-8 gives
// German), or the one a name chooses ("de", "en", "pseudo"). TUCKBAY_LOCALE, when set, stands in for the
// system's locale, so that a test or a person can choose without changing the whole environment.
class Language final {
public:
    // The locale name the program starts with: TUCKBAY_LOCALE, else the system's.
    static QString startupLocaleName();

    // Installs the catalogue for `localeName` into the application, in place of the one installed before.
    // False when there is none for it (then the texts stay English, as written).
    static bool install(const QString& localeName);

    // The locale name of the pseudo-locale, whose texts are accented and longer.
    static QString pseudoLocaleName();
};

} // namespace tuckbay::ui

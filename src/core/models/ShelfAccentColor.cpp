/*
 * Turns a shelf accent into what the user sees: a translated name and an opaque colour. The two
 * functions are independent, stateless switches over the same enum, so a new accent needs a case
 * in both as well as its entry in the header's raw value table.
 */
#include "core/models/ShelfAccentColor.h"

#include <QCoreApplication>

namespace tuckbay {

QString displayName(ShelfAccentColor accent)
{
    switch (accent) {
    case ShelfAccentColor::blue:
        return QCoreApplication::translate("ShelfAccentColor", "Blue");
    case ShelfAccentColor::slate:
        return QCoreApplication::translate("ShelfAccentColor", "Slate");
    case ShelfAccentColor::violet:
        return QCoreApplication::translate("ShelfAccentColor", "Violet");
    case ShelfAccentColor::sky:
        return QCoreApplication::translate("ShelfAccentColor", "Sky");
    case ShelfAccentColor::emerald:
        return QCoreApplication::translate("ShelfAccentColor", "Emerald");
    case ShelfAccentColor::amber:
        return QCoreApplication::translate("ShelfAccentColor", "Amber");
    case ShelfAccentColor::rose:
        return QCoreApplication::translate("ShelfAccentColor", "Rose");
    }
    // Each enumerator returns above, so callers must pass a declared accent and not a cast
    // integer; the return below only satisfies the signature.
    Q_UNREACHABLE();
    return {};
}

QColor displayColor(ShelfAccentColor accent)
{
    switch (accent) {
    case ShelfAccentColor::blue:
        // Components run from 0 to 1 and alpha defaults to 1; this blue is roughly 59, 130, 245 on
        // a scale of 255.
        return QColor::fromRgbF(0.23f, 0.51f, 0.96f);
    case ShelfAccentColor::slate:
        return QColor::fromRgbF(0.58f, 0.64f, 0.72f);
    case ShelfAccentColor::violet:
        return QColor::fromRgbF(0.66f, 0.33f, 0.97f);
    case ShelfAccentColor::sky:
        return QColor::fromRgbF(0.22f, 0.74f, 0.97f);
    case ShelfAccentColor::emerald:
        return QColor::fromRgbF(0.06f, 0.73f, 0.51f);
    case ShelfAccentColor::amber:
        return QColor::fromRgbF(0.96f, 0.62f, 0.04f);
    case ShelfAccentColor::rose:
        return QColor::fromRgbF(0.96f, 0.25f, 0.37f);
    }
    Q_UNREACHABLE();
    return {};
}

} // namespace tuckbay

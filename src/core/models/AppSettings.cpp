/*
 * Turns the application's settings into JSON and back, and supplies the translated texts for their
 * enumerated choices. toJson() and fromJson() mirror each other key by key, with enumerations
 * stored as the raw strings tabled in the header. Reading is all or nothing: the fields are parsed
 * one by one into optionals, and a record is built only if none of them failed. Defaults come from
 * the member initialisers, so they are stated in one place.
 */
#include "core/models/AppSettings.h"

#include "core/models/JsonFields.h"
#include "core/models/Shelf.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

QString displayName(NewItemDestination destination)
{
    // No default case, so the compiler can warn when a new enumerator has no text. Q_UNREACHABLE()
    // makes any other value, such as a bad cast, undefined behaviour in a release build, so the
    // argument must be a real enumerator.
    switch (destination) {
    case NewItemDestination::alwaysVisible:
        return QCoreApplication::translate("AppSettings", "Always Visible");
    case NewItemDestination::hidden:
        return QCoreApplication::translate("AppSettings", "Hidden");
    }
    Q_UNREACHABLE();
    return {};
}

QString shelfID(NewItemDestination destination)
{
    // Unlike the switches here, this sends any value other than alwaysVisible to the hidden shelf,
    // so a new destination would end up there without a compiler warning.
    return destination == NewItemDestination::alwaysVisible ? Shelf::alwaysVisibleID : Shelf::hiddenID;
}

QString displayName(LabeledShelfLayout layout)
{
    switch (layout) {
    case LabeledShelfLayout::twoColumnTiles:
        return QCoreApplication::translate("AppSettings", "2-Column Tiles");
    case LabeledShelfLayout::singleColumnList:
        return QCoreApplication::translate("AppSettings", "1-Column Menu");
    case LabeledShelfLayout::iconGrid:
        return QCoreApplication::translate("AppSettings", "Icon Grid");
    }
    Q_UNREACHABLE();
    return {};
}

QString displayName(MenuBarHidingStrategy strategy)
{
    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27:
        return QCoreApplication::translate("AppSettings", "Native macOS 27 Hiding (Recommended)");
    case MenuBarHidingStrategy::spacerBarrier:
        return QCoreApplication::translate("AppSettings", "Left-Edge Barrier + Rearrange");
    case MenuBarHidingStrategy::catalogOnly:
        return QCoreApplication::translate("AppSettings", "Shelf Launcher Only (Don't Hide)");
    }
    Q_UNREACHABLE();
    return {};
}

QString subtitle(MenuBarHidingStrategy strategy)
{
    switch (strategy) {
    case MenuBarHidingStrategy::nativeMacOS27:
        // The adjacent literals join into one string that is also the translation key; rewording
        // it detaches existing translations.
        return QCoreApplication::translate("AppSettings",
            "Uses macOS 27's native MenuBarAgent allowlist so only Always Visible items "
            "appear in the menu bar — instant, zero-flicker hiding.");
    case MenuBarHidingStrategy::spacerBarrier:
        return QCoreApplication::translate("AppSettings",
            "Places Tuckbay's barrier at the left edge of Always Visible items and tucks "
            "hidden items to the left.");
    case MenuBarHidingStrategy::catalogOnly:
        return QCoreApplication::translate("AppSettings",
            "Uses Tuckbay purely as an organized multi-shelf launcher without modifying "
            "macOS menu bar visibility.");
    }
    Q_UNREACHABLE();
    return {};
}

QJsonObject AppSettings::toJson() const
{
    // Values equal to their defaults are written too, so a later change of a default does not
    // affect a saved record. The keys must match those in fromJson() exactly: a key misspelled on
    // one side reads as missing and quietly becomes the default.
    return {
        { "autoCloseOnItemClick", autoCloseOnItemClick },
        { "newItemDestination", rawValue(newItemDestination) },
        { "labeledLayout", rawValue(labeledLayout) },
        { "showHiddenCountBadge", showHiddenCountBadge },
        { "launchAtLogin", launchAtLogin },
        { "hidingStrategy", rawValue(hidingStrategy) },
        { "showSystemItems", showSystemItems },
        { "showOfflineItemsInEditMode", showOfflineItemsInEditMode },
        { "popoverWidth", popoverWidth },
        { "hasCompletedOnboarding", hasCompletedOnboarding },
        { "revealOnHover", revealOnHover },
        { "revealHoverDelay", revealHoverDelay },
        { "revealOnClick", revealOnClick },
        { "revealOnScroll", revealOnScroll },
        { "revealHideDelay", revealHideDelay },
        { "shelfHotkey", shelfHotkey.toJson() },
    };
}

std::optional<AppSettings> AppSettings::fromJson(const QJsonValue& value)
{
    // An absent record fails here, whereas an empty object passes and yields every default.
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const AppSettings defaults;
    using json::readOptional;

    const auto boolean = [&](QLatin1StringView key, bool fallback) {
        return readOptional(object, key, fallback, json::readBool);
    };
    const auto hidingStrategy = readOptional(object, "hidingStrategy"_L1, defaults.hidingStrategy,
        [](const QJsonValue& v) -> std::optional<MenuBarHidingStrategy> {
            // Only a wrong type fails: the number 3 rejects the record, while an unknown string
            // such as "other" becomes nativeMacOS27.
            if (!v.isString())
                return std::nullopt;
            return fromRawValue<MenuBarHidingStrategy>(v.toString())
                .value_or(MenuBarHidingStrategy::nativeMacOS27);
        });

    const auto autoClose = boolean("autoCloseOnItemClick"_L1, defaults.autoCloseOnItemClick);
    // No such leniency here or for the layout: an unknown string yields an empty optional and the
    // whole record is refused.
    const auto destination = readOptional(
        object, "newItemDestination"_L1, defaults.newItemDestination, json::readRawValue<NewItemDestination>);
    const auto layout = readOptional(
        object, "labeledLayout"_L1, defaults.labeledLayout, json::readRawValue<LabeledShelfLayout>);
    const auto badge = boolean("showHiddenCountBadge"_L1, defaults.showHiddenCountBadge);
    const auto launchAtLogin = boolean("launchAtLogin"_L1, defaults.launchAtLogin);
    const auto systemItems = boolean("showSystemItems"_L1, defaults.showSystemItems);
    const auto offlineInEdit = boolean("showOfflineItemsInEditMode"_L1, defaults.showOfflineItemsInEditMode);
    const auto width = readOptional(object, "popoverWidth"_L1, defaults.popoverWidth, json::readDouble);
    const auto onboarded = boolean("hasCompletedOnboarding"_L1, defaults.hasCompletedOnboarding);
    const auto revealOnHover = boolean("revealOnHover"_L1, defaults.revealOnHover);
    const auto hoverDelay
        = readOptional(object, "revealHoverDelay"_L1, defaults.revealHoverDelay, json::readDouble);
    const auto revealOnClick = boolean("revealOnClick"_L1, defaults.revealOnClick);
    const auto revealOnScroll = boolean("revealOnScroll"_L1, defaults.revealOnScroll);
    const auto hideDelay
        = readOptional(object, "revealHideDelay"_L1, defaults.revealHideDelay, json::readDouble);
    // The nested object is parsed by its own type, and its failure fails the settings as a whole.
    const auto shelfHotkey
        = readOptional(object, "shelfHotkey"_L1, defaults.shelfHotkey, KeyCombination::fromJson);

    if (!autoClose || !destination || !layout || !badge || !launchAtLogin || !hidingStrategy || !systemItems
        || !offlineInEdit || !width || !onboarded || !revealOnHover || !hoverDelay || !revealOnClick
        || !revealOnScroll || !hideDelay || !shelfHotkey)
        return std::nullopt;
    // Positional aggregate initialisation, so the order must be that of the members in the struct.
    // Swapping two booleans, say *badge and *launchAtLogin, would compile and exchange the
    // settings. A new member needs a key in toJson(), a read and a check above, and its place
    // here; left out at the end of this list, it would silently keep its default.
    return AppSettings { *autoClose, *destination, *layout, *badge, *launchAtLogin, *hidingStrategy,
        *systemItems, *offlineInEdit, *width, *onboarded, *revealOnHover, *hoverDelay, *revealOnClick,
        *revealOnScroll, *hideDelay, *shelfHotkey };
}

} // namespace tuckbay

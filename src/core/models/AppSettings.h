#pragma once

#include "core/models/KeyCombination.h"
#include "core/models/RawValueEnum.h"

#include <QJsonObject>

namespace tuckbay {

// Where an item with no saved assignment goes.
enum class NewItemDestination { alwaysVisible, hidden };

template <> struct RawValues<NewItemDestination> {
    static constexpr std::array<std::pair<NewItemDestination, const char*>, 2> cases { {
        { NewItemDestination::alwaysVisible, "alwaysVisible" },
        { NewItemDestination::hidden, "hidden" },
    } };
};

QString displayName(NewItemDestination destination);
QString shelfID(NewItemDestination destination);

enum class LabeledShelfLayout { twoColumnTiles, singleColumnList, iconGrid };

template <> struct RawValues<LabeledShelfLayout> {
    static constexpr std::array<std::pair<LabeledShelfLayout, const char*>, 3> cases { {
        { LabeledShelfLayout::twoColumnTiles, "2col" },
        { LabeledShelfLayout::singleColumnList, "1col" },
        { LabeledShelfLayout::iconGrid, "grid" },
    } };
};

QString displayName(LabeledShelfLayout layout);

enum class MenuBarHidingStrategy { nativeMacOS27, spacerBarrier, catalogOnly };

template <> struct RawValues<MenuBarHidingStrategy> {
    static constexpr std::array<std::pair<MenuBarHidingStrategy, const char*>, 3> cases { {
        { MenuBarHidingStrategy::nativeMacOS27, "nativeMacOS27" },
        { MenuBarHidingStrategy::spacerBarrier, "spacerBarrier" },
        { MenuBarHidingStrategy::catalogOnly, "catalogOnly" },
    } };
};

QString displayName(MenuBarHidingStrategy strategy);
QString subtitle(MenuBarHidingStrategy strategy);

struct AppSettings {
    bool autoCloseOnItemClick = true;
    NewItemDestination newItemDestination = NewItemDestination::alwaysVisible;
    LabeledShelfLayout labeledLayout = LabeledShelfLayout::twoColumnTiles;
    bool showHiddenCountBadge = true;
    bool launchAtLogin = false;
    MenuBarHidingStrategy hidingStrategy = MenuBarHidingStrategy::nativeMacOS27;
    bool showSystemItems = false;
    bool showOfflineItemsInEditMode = true;
    double popoverWidth = 396.0; // points; the record enforces no range
    bool hasCompletedOnboarding = false;
    // Gestures on an empty part of the menu bar that show every hidden item for a while.
    bool revealOnHover = false;
    double revealHoverDelay = 0.6; // seconds the pointer rests before the reveal
    bool revealOnClick = false;
    bool revealOnScroll = false;
    double revealHideDelay = 1.5; // seconds after the pointer leaves the bar
    KeyCombination shelfHotkey = KeyCombination::shelfToggleDefault();

    QJsonObject toJson() const;
    // Missing or null keys take their defaults; a wrong type or an unknown destination or layout
    // fails the record, while an unknown hiding strategy falls back to the native one.
    static std::optional<AppSettings> fromJson(const QJsonValue& value);

    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

} // namespace tuckbay

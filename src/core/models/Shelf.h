#pragma once

#include "core/models/KeyCombination.h"
#include "core/models/ShelfAccentColor.h"

#include <QJsonObject>
#include <QList>

namespace tuckbay {

enum class ShelfKind { alwaysVisible, hidden, custom };

template <> struct RawValues<ShelfKind> {
    static constexpr std::array<std::pair<ShelfKind, const char*>, 3> cases { {
        { ShelfKind::alwaysVisible, "alwaysVisible" },
        { ShelfKind::hidden, "hidden" },
        { ShelfKind::custom, "custom" },
    } };
};

struct Shelf {
    QString id;
    QString name;
    ShelfKind kind = ShelfKind::custom;
    bool showLabels = true;
    bool isCollapsed = false;
    ShelfAccentColor accent = ShelfAccentColor::violet;
    std::optional<KeyCombination> hotkey; // opens the shelf filtered to this one

    // Items on this shelf stay in the real menu bar; every other shelf hides its items.
    static inline const QString alwaysVisibleID = QStringLiteral("always-visible");
    static inline const QString hiddenID = QStringLiteral("hidden");

    static Shelf defaultAlwaysVisible();
    static Shelf defaultHidden();
    static QList<Shelf> defaultBuiltInShelves();
    // Added after the built-in shelves of a new layout.
    static QList<Shelf> starterCustomShelves();

    bool isBuiltIn() const { return kind != ShelfKind::custom; }

    QJsonObject toJson() const;
    static std::optional<Shelf> fromJson(const QJsonValue& value);

    friend bool operator==(const Shelf&, const Shelf&) = default;
};

} // namespace tuckbay

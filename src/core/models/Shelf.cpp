/*
 * Supplies the shelves a new layout starts with and converts shelves to and from JSON. The
 * identifiers are fixed strings while the names are translated at the moment of the call, so a
 * translator has to be installed before these functions run for the names to come out in the
 * user's language.
 */
#include "core/models/Shelf.h"

#include "core/models/JsonFields.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

// The shelves a new layout starts with, named in the user's language; from then on their names are the
// user's own, kept as they are written.
Shelf Shelf::defaultAlwaysVisible()
{
    // Values go by member order: the two flags are showLabels and isCollapsed, so this shelf
    // starts without labels and not collapsed.
    return { alwaysVisibleID, QCoreApplication::translate("Shelf", "Always Visible"),
        ShelfKind::alwaysVisible, false, false, ShelfAccentColor::blue, std::nullopt };
}

Shelf Shelf::defaultHidden()
{
    return { hiddenID, QCoreApplication::translate("Shelf", "Hidden"), ShelfKind::hidden, true, false,
        ShelfAccentColor::slate, std::nullopt };
}

QList<Shelf> Shelf::defaultBuiltInShelves()
{
    return { defaultAlwaysVisible(), defaultHidden() };
}

QList<Shelf> Shelf::starterCustomShelves()
{
    // Being of kind custom, these do not count as built in. Their identifiers stay the same in
    // every language.
    return {
        { QStringLiteral("ai-agents"), QCoreApplication::translate("Shelf", "AI Agents"), ShelfKind::custom,
            true, false, ShelfAccentColor::violet, std::nullopt },
        { QStringLiteral("utilities"), QCoreApplication::translate("Shelf", "Utilities"), ShelfKind::custom,
            true, false, ShelfAccentColor::emerald, std::nullopt },
    };
}

QJsonObject Shelf::toJson() const
{
    QJsonObject object {
        { "id", id },
        { "name", name },
        { "kind", rawValue(kind) },
        { "showLabels", showLabels },
        { "isCollapsed", isCollapsed },
        { "accent", rawValue(accent) },
    };
    // The key is left out when no shortcut is set, and readNullable reads that as unset.
    if (hotkey)
        object.insert("hotkey", hotkey->toJson());
    return object;
}

std::optional<Shelf> Shelf::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto id = json::readString(object.value("id"));
    const auto name = json::readString(object.value("name"));
    const auto kind = json::readRawValue<ShelfKind>(object.value("kind"));
    const auto showLabels = json::readBool(object.value("showLabels"));
    const auto isCollapsed = json::readBool(object.value("isCollapsed"));
    const auto accent = json::readRawValue<ShelfAccentColor>(object.value("accent"));
    const auto hotkey = json::readNullable(object, "hotkey"_L1, KeyCombination::fromJson);
    // An empty hotkey here means a shortcut that is present but unreadable, which fails the shelf;
    // a missing one passes.
    if (!value.isObject() || !id || !name || !kind || !showLabels || !isCollapsed || !accent || !hotkey)
        return std::nullopt;
    return Shelf { *id, *name, *kind, *showLabels, *isCollapsed, *accent, *hotkey };
}

} // namespace tuckbay

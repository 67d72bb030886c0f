#include "core/models/Shelf.h"

#include "core/models/JsonFields.h"

#include <QCoreApplication>

namespace tuckbay {

// The shelves a new layout starts with, named in the user's language; from then on their names are the
// user's own, kept as they are written.
Shelf Shelf::defaultAlwaysVisible()
{
    return { alwaysVisibleID, QCoreApplication::translate("Shelf", "Always Visible"),
        ShelfKind::alwaysVisible, false, false, ShelfAccentColor::blue };
}

Shelf Shelf::defaultHidden()
{
    return { hiddenID, QCoreApplication::translate("Shelf", "Hidden"), ShelfKind::hidden, true, false,
        ShelfAccentColor::slate };
}

QList<Shelf> Shelf::defaultBuiltInShelves()
{
    return { defaultAlwaysVisible(), defaultHidden() };
}

QList<Shelf> Shelf::starterCustomShelves()
{
    return {
        { QStringLiteral("ai-agents"), QCoreApplication::translate("Shelf", "AI Agents"), ShelfKind::custom,
            true, false, ShelfAccentColor::violet },
        { QStringLiteral("utilities"), QCoreApplication::translate("Shelf", "Utilities"), ShelfKind::custom,
            true, false, ShelfAccentColor::emerald },
    };
}

QJsonObject Shelf::toJson() const
{
    return {
        { "id", id },
        { "name", name },
        { "kind", rawValue(kind) },
        { "showLabels", showLabels },
        { "isCollapsed", isCollapsed },
        { "accent", rawValue(accent) },
    };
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
    if (!value.isObject() || !id || !name || !kind || !showLabels || !isCollapsed || !accent)
        return std::nullopt;
    return Shelf { *id, *name, *kind, *showLabels, *isCollapsed, *accent };
}

} // namespace tuckbay

#include "core/models/Shelf.h"

#include "core/models/JsonFields.h"

namespace tuckbay {

Shelf Shelf::defaultAlwaysVisible()
{
    return { alwaysVisibleID, QStringLiteral("Always Visible"), ShelfKind::alwaysVisible, false, false,
        ShelfAccentColor::blue };
}

Shelf Shelf::defaultHidden()
{
    return { hiddenID, QStringLiteral("Hidden"), ShelfKind::hidden, true, false, ShelfAccentColor::slate };
}

QList<Shelf> Shelf::defaultBuiltInShelves()
{
    return { defaultAlwaysVisible(), defaultHidden() };
}

QList<Shelf> Shelf::starterCustomShelves()
{
    return {
        { QStringLiteral("ai-agents"), QStringLiteral("AI Agents"), ShelfKind::custom, true, false,
            ShelfAccentColor::violet },
        { QStringLiteral("utilities"), QStringLiteral("Utilities"), ShelfKind::custom, true, false,
            ShelfAccentColor::emerald },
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

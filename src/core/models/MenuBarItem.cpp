/*
 * Builds the raw identifier that names an item, saves and loads item assignments, and picks the
 * name an item is shown under. Loading an assignment calls the readers of its identifier, rule and
 * shortcut in turn, and a failure in any of them fails the whole assignment. Raw identifiers are
 * not saved in the JSON; they are built again whenever a StableItemID is constructed.
 */
#include "core/models/MenuBarItem.h"

#include "core/models/JsonFields.h"

using namespace Qt::Literals::StringLiterals;

namespace tuckbay {

namespace {

    // The first "::" must be the separator, so a bundle identifier that could put one before it (holding
    // "::" or ending in ':') is percent-escaped, as is one holding '%', so that an escaped identifier never
    // reads like another one left as it is. Every other identifier, a real one included, keeps its text:
    // saved layouts are keyed by it.
    QString rawValueOf(const QString& bundleIdentifier, const QString& itemKey)
    {
        const QString separator = QStringLiteral("::");
        if (!bundleIdentifier.contains(separator) && !bundleIdentifier.endsWith(QLatin1Char(':'))
            && !bundleIdentifier.contains(QLatin1Char('%')))
            return bundleIdentifier + separator + itemKey;
        // The '%' must be replaced first, or the '%' of each "%3A" would be escaped again into
        // "%253A". With the key "k", "a::b" gives "a%3A%3Ab::k". The item key stays unescaped, as
        // it follows the separator.
        QString escaped = bundleIdentifier;
        escaped.replace(QLatin1Char('%'), QStringLiteral("%25"))
            .replace(QLatin1Char(':'), QStringLiteral("%3A"));
        return escaped + separator + itemKey;
    }

} // namespace

// Members are initialised in the order the class declares them, so the raw value must stay
// declared after both parts and the hash after the raw value. The initialisers read the members
// because the parameters have already been moved from.
StableItemID::StableItemID(QString bundleIdentifier, QString itemKey)
    : m_bundleIdentifier(std::move(bundleIdentifier))
    , m_itemKey(std::move(itemKey))
    , m_rawValue(rawValueOf(m_bundleIdentifier, m_itemKey))
    , m_rawHash(rawIDHash(m_rawValue))
{
}

QJsonObject StableItemID::toJson() const
{
    return { { "bundleIdentifier", m_bundleIdentifier }, { "itemKey", m_itemKey } };
}

std::optional<StableItemID> StableItemID::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto bundleIdentifier = json::readString(object.value(u"bundleIdentifier"));
    const auto itemKey = json::readString(object.value(u"itemKey"));
    if (!value.isObject() || !bundleIdentifier || !itemKey)
        return std::nullopt;
    return StableItemID { *bundleIdentifier, *itemKey };
}

QJsonObject SavedItemAssignment::toJson() const
{
    QJsonObject object {
        { "id", id.toJson() },
        { "shelfID", shelfID },
        { "sortOrder", sortOrder },
        { "lastKnownAppName", lastKnownAppName },
        { "bundleIdentifier", bundleIdentifier },
    };
    // Unset fields get no key at all, which the reader takes as unset. An alias that is set but
    // empty is still written.
    if (customAlias)
        object.insert("customAlias", *customAlias);
    if (rule)
        object.insert("rule", rule->toJson());
    if (hotkey)
        object.insert("hotkey", hotkey->toJson());
    if (alwaysHidden)
        object.insert("alwaysHidden", true);
    return object;
}

std::optional<SavedItemAssignment> SavedItemAssignment::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto id = StableItemID::fromJson(object.value(u"id"));
    const auto shelfID = json::readString(object.value(u"shelfID"));
    const auto sortOrder = json::readInt64(object.value(u"sortOrder"));
    const auto lastKnownAppName = json::readString(object.value(u"lastKnownAppName"));
    const auto bundleIdentifier = json::readString(object.value(u"bundleIdentifier"));
    // The nullable readers return an optional within an optional: an empty outer one means the
    // value did not read, an empty inner one means the field is unset. The dereferences below
    // strip only the outer layer.
    const auto alias = json::readNullable(object, "customAlias"_L1, json::readString);
    const auto rule = json::readNullable(object, "rule"_L1, ItemRule::fromJson);
    const auto hotkey = json::readNullable(object, "hotkey"_L1, KeyCombination::fromJson);
    const auto alwaysHidden = json::readOptional(object, "alwaysHidden"_L1, false, json::readBool);
    if (!value.isObject() || !id || !shelfID || !sortOrder || !lastKnownAppName || !bundleIdentifier || !alias
        || !rule || !hotkey || !alwaysHidden)
        return std::nullopt;
    // The values go by position, so this order must follow the members of SavedItemAssignment.
    // Swapping the two neighbouring strings would still compile.
    return SavedItemAssignment { *id, *shelfID, *sortOrder, *alias, *lastKnownAppName, *bundleIdentifier,
        *rule, *hotkey, *alwaysHidden };
}

QString LiveMenuBarItem::displayName(const std::optional<QString>& alias) const
{
    if (alias) {
        // An alias of blanks alone falls through to the application name, and " Mail " shows as
        // "Mail".
        const QString trimmed = alias->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return appName;
}

} // namespace tuckbay

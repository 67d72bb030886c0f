/*
 * Builds item names and the starting layout file's bytes from a scenario's parsed values.
 */
#include "sim/Scenario.h"

#include <QJsonDocument>

namespace tuckbay::sim {

QString AppSpec::itemIDPrefix() const
{
    if (bundleIdentifier)
        return *bundleIdentifier;
    if (name)
        return QStringLiteral("pid.") + *name;
    return QStringLiteral("pid.") + QString::number(pid);
}

QString AppSpec::itemID(int index) const
{
    // An index out of range throws here. With pid 412, no bundle identifier and no name, a second
    // item without an identifier becomes pid.412::item-1.
    const ItemSpec& item = items.at(index);
    return itemIDPrefix() + QStringLiteral("::")
        + (item.identifier ? *item.identifier : QStringLiteral("item-") + QString::number(index));
}

std::optional<QByteArray> Scenario::layoutFileContents() const
{
    if (layoutFile.isNull())
        return std::nullopt;
    // A number, boolean or array yields empty contents, not nothing.
    return layoutFile.isObject() ? QJsonDocument(layoutFile.toObject()).toJson()
                                 : layoutFile.toString().toUtf8();
}

} // namespace tuckbay::sim

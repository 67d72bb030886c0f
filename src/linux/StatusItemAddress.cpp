#include "linux/StatusItemAddress.h"

#include <QRegularExpression>

namespace tuckbay::xdg {

namespace {
    // The bus's own limit on a name's length.
    constexpr qsizetype longestBusName = 255;
    // Paths have no limit of their own on the bus; an item's path longer than this is not a real one.
    constexpr qsizetype longestObjectPath = 1024;
}

QString StatusItemAddress::defaultPath()
{
    return QStringLiteral("/StatusNotifierItem");
}

std::optional<StatusItemAddress> StatusItemAddress::fromRegistration(
    const QString& argument, const QString& sender)
{
    const StatusItemAddress address = argument.startsWith(u'/')
        ? StatusItemAddress { sender, argument }
        : StatusItemAddress { argument, defaultPath() };
    if (!isValidBusName(address.service) || !isValidObjectPath(address.path))
        return std::nullopt;
    return address;
}

std::optional<StatusItemAddress> StatusItemAddress::fromEntry(const QString& entry)
{
    // A bus name never holds a slash, so the first one starts the path.
    const qsizetype slash = entry.indexOf(u'/');
    const StatusItemAddress address = slash < 0 ? StatusItemAddress { entry, defaultPath() }
                                                : StatusItemAddress { entry.left(slash), entry.mid(slash) };
    if (!isValidBusName(address.service) || !isValidObjectPath(address.path))
        return std::nullopt;
    return address;
}

bool StatusItemAddress::isValidBusName(const QString& name)
{
    // Unique names (":1.42") may start an element with a digit; well-known names may not.
    static const QRegularExpression unique(QStringLiteral("^:[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)+$"));
    static const QRegularExpression wellKnown(
        QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    return name.size() <= longestBusName
        && (unique.match(name).hasMatch() || wellKnown.match(name).hasMatch());
}

bool StatusItemAddress::isValidObjectPath(const QString& path)
{
    static const QRegularExpression valid(QStringLiteral("^(/|(/[A-Za-z0-9_]+)+)$"));
    return path.size() <= longestObjectPath && valid.match(path).hasMatch();
}

} // namespace tuckbay::xdg

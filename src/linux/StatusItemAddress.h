#pragma once

#include <QString>
#include <optional>

namespace tuckbay::xdg {

// Where one status item lives: a bus name and an object path on that name's connection. Watchers list an
// item as one string, the name followed by the path (":1.42/StatusNotifierItem",
// "org.kde.StatusNotifierItem-4077-1/StatusNotifierItem", ":1.42/org/ayatana/NotificationItem/app").
struct StatusItemAddress {
    QString service;
    QString path;

    // The path an item registered by its bus name alone lives at.
    static QString defaultPath();

    // The address a registration names: `argument` is a bus name (the item at the default path) or an
    // object path on `sender`'s connection. Nothing when either part is not valid D-Bus.
    static std::optional<StatusItemAddress> fromRegistration(const QString& argument, const QString& sender);
    // The address a watcher lists as `entry`; a bare bus name means the default path. Nothing when
    // either part is not valid D-Bus.
    static std::optional<StatusItemAddress> fromEntry(const QString& entry);

    // The string watchers list it as.
    QString entry() const { return service + path; }

    static bool isValidBusName(const QString& name);
    static bool isValidObjectPath(const QString& path);

    bool operator==(const StatusItemAddress&) const = default;
};

} // namespace tuckbay::xdg

#pragma once

#include <QString>
#include <optional>

namespace tuckbay {

// Where the program keeps Tuckbay's files: in the folder the user named, or in the standard places.
// What it makes there is the user's alone, whatever the umask: the layout and the settings name every
// application the user runs.
class DataFolder final {
public:
    // Empty `chosen`: the standard places. The application's name is set.
    explicit DataFolder(const QString& chosen);

    // Makes the folders and the settings file private, making them when missing; why the place cannot
    // hold Tuckbay's files otherwise, for the user.
    std::optional<QString> prepare() const;
    // Writes `contents` as the layout file unless there is one, or anything else in its place; why the
    // layout could not be written otherwise.
    std::optional<QString> seedLayout(const QByteArray& contents) const;

    // The folder that one instance holds at a time.
    const QString& path() const { return m_path; }
    const QString& settingsPath() const { return m_settingsPath; }
    const QString& layoutPath() const { return m_layoutPath; }

private:
    QString m_path;
    QString m_settingsPath;
    QString m_layoutPath;
};

} // namespace tuckbay

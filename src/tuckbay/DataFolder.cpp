/*
 * Works out where the settings and the layout live, then makes that place usable. The constructor
 * only computes paths; prepare() creates the folders and the settings file, and seedLayout() puts
 * a first layout into the prepared folder. Both return nothing on success and a text for the user
 * on failure.
 */
#include "tuckbay/DataFolder.h"

#include "core/common/PrivateFolder.h"
#include "core/storage/LayoutFile.h"
#include "core/storage/ShelfStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tuckbay {

namespace {

    QString settingsProblem(const QString& path, const QString& reason)
    {
        return QCoreApplication::translate("DataFolder", "Tuckbay cannot keep its settings in “%1”: %2")
            .arg(path, reason);
    }

} // namespace

// With `chosen` as "/data", m_path is "/data" and the settings are "/data/settings.ini".
DataFolder::DataFolder(const QString& chosen)
    : m_path(chosen.isEmpty() ? QFileInfo(ShelfStore::defaultStorageURL()).path() : chosen)
    , m_settingsPath(chosen.isEmpty() ? QSettings().fileName() : chosen + QStringLiteral("/settings.ini"))
    , m_layoutPath(chosen.isEmpty() ? ShelfStore::defaultStorageURL() : ShelfStore::layoutPathIn(chosen))
{
}

std::optional<QString> DataFolder::prepare() const
{
    // In the standard places the settings can lie in another folder than the layout, so both are
    // made; for a chosen folder the two are the same.
    for (const QString& folder : { m_path, QFileInfo(m_settingsPath).path() }) {
        if (const auto problem = makePrivateFolder(folder))
            return problem;
    }
    // The settings are rewritten with the permissions of the file they replace.
    const int fd = ::open(QFile::encodeName(m_settingsPath).constData(),
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return settingsProblem(m_settingsPath, qt_error_string(errno));
    // The type is read from the open descriptor, since the path could name something else by now.
    // O_NONBLOCK above keeps the open from waiting on a FIFO.
    struct stat info { };
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // The mode given to open() applies only to a file it creates; this narrows one that existed.
    if (regular)
        ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular)
        return settingsProblem(
            m_settingsPath, QCoreApplication::translate("DataFolder", "it is not a regular file"));
    return std::nullopt;
}

std::optional<QString> DataFolder::seedLayout(const QByteArray& contents) const
{
    LayoutFile layout(m_layoutPath, std::make_unique<FileOperations>());
    if (layout.read().status != LayoutFile::Contents::Status::missing)
        return std::nullopt;
    const std::optional<LayoutFile::WriteFailure> failure = layout.write(contents);
    // Only a seed that is not in place stops the start; one not yet flushed to the disk is there to read.
    if (!failure || failure->replaced)
        return std::nullopt;
    return failure->description;
}

} // namespace tuckbay

/*
 * Walks up to the nearest existing ancestor by recursion, then makes the missing folders from the
 * top down, stopping at the first problem.
 */
#include "core/common/PrivateFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace tuckbay {

std::optional<QString> makePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return std::nullopt;
        return QCoreApplication::translate("PrivateFolder", "“%1” is not a folder").arg(path);
    }
    // exists() follows links, so a dangling link gets this far and needs its own message.
    if (info.isSymLink())
        return QCoreApplication::translate("PrivateFolder", "“%1” is a link to something that does not exist")
            .arg(path);
    // A root is its own parent, which ends the recursion.
    if (const QString parent = info.path(); parent != path) {
        if (const auto problem = makePrivateFolder(parent))
            return problem;
    }
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0) {
        // Saved at once, since the calls below may overwrite errno.
        const int error = errno;
        // Something else may have made the folder since the check above.
        if (error == EEXIST && QFileInfo(path).isDir())
            return std::nullopt;
        return QCoreApplication::translate("PrivateFolder", "“%1” could not be made: %2")
            .arg(path, qt_error_string(error));
    }
    // A umask can take even the user's own bits away.
    ::chmod(name.constData(), 0700);
    return std::nullopt;
}

} // namespace tuckbay

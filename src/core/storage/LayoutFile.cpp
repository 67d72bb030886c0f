#include "core/storage/LayoutFile.h"

#include "core/common/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace tuckbay {

namespace {

    const QString temporarySuffix = QStringLiteral(".saving-");
    constexpr int temporaryRandomLength = 6; // mkostemp's XXXXXX
    constexpr int largestNameAttempt = 1000;

    QString errorText(int code)
    {
        return qt_error_string(code);
    }

    LayoutFile::Contents unreadable(const QString& problem)
    {
        return { LayoutFile::Contents::Status::unreadable, {}, problem };
    }

    LayoutFile::Contents failed(int error)
    {
        return { LayoutFile::Contents::Status::failed, {}, errorText(error) };
    }

    QString sizeLimit()
    {
        return LayoutFile::tr("%1 MB").arg(LayoutFile::maximumSize / (1024 * 1024));
    }

    QString tooLarge()
    {
        return LayoutFile::tr("it is larger than %1").arg(sizeLimit());
    }

    // Tries "<stem>", "<stem>-2", … until `claim` takes one; it answers 0 or an errno value, EEXIST to go on.
    template <typename Claim> LayoutFile::Placement claimFreeName(const QString& stem, const Claim& claim)
    {
        for (int attempt = 1;; ++attempt) {
            const QString candidate
                = attempt == 1 ? stem : stem + QLatin1Char('-') + QString::number(attempt);
            const int error = claim(QFile::encodeName(candidate));
            if (error == 0)
                return { candidate, {} };
            if (error != EEXIST || attempt == largestNameAttempt)
                return { {}, errorText(error) };
        }
    }

} // namespace

LayoutFile::LayoutFile(QString path, std::unique_ptr<FileOperations> operations)
    : m_path(std::move(path))
    , m_operations(std::move(operations))
{
}

LayoutFile::Contents LayoutFile::read() const
{
    const QByteArray name = QFile::encodeName(m_path);
    // Without O_NONBLOCK a FIFO in the layout's place would hold the launch until something writes to it.
    const int fd = m_operations->open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return openFailure(errno);
    const auto closing = qScopeGuard([fd] { ::close(fd); });

    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return failed(errno);
    // Devices and pipes never end, and a huge or sparse file would be read into memory whole.
    if (!S_ISREG(info.st_mode))
        return unreadable(tr("it is not a regular file"));
    if (info.st_size > maximumSize)
        return unreadable(tooLarge());

    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = m_operations->read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return failed(errno);
        if (count == 0)
            break;
        // It may grow after the size was checked.
        if (bytes.size() + count > maximumSize)
            return unreadable(tooLarge());
        bytes.append(buffer, count);
    }
    return { Contents::Status::read, bytes, {} };
}

LayoutFile::Contents LayoutFile::openFailure(int error) const
{
    const QByteArray name = QFile::encodeName(m_path);
    struct stat link { };
    switch (error) {
    case ENOENT:
        if (::lstat(name.constData(), &link) == 0)
            return unreadable(tr("it is a link to a file that does not exist"));
        return {};
    // A link that leads back to itself, or a socket: what is in the layout's place is no file to read.
    case ELOOP:
    case ENXIO:
        return unreadable(errorText(error));
    default:
        return failed(error);
    }
}

std::optional<LayoutFile::WriteFailure> LayoutFile::write(const QByteArray& bytes)
{
    // The next start would set such a file aside as unreadable.
    if (bytes.size() > maximumSize)
        return WriteFailure {
            tr("the layout would be larger than %1, which Tuckbay could not read back").arg(sizeLimit())
        };
    const QString target = writeTarget();
    const QString folder = QFileInfo(target).absolutePath();
    // The folders are the user's alone: the layout names every application they run.
    if (const auto error = makePrivateFolder(folder))
        return WriteFailure { *error };

    QByteArray temporary = QFile::encodeName(target + temporarySuffix + QString(temporaryRandomLength, u'X'));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return WriteFailure { errorText(errno) };
    ::fchmod(fd, 0600);

    std::optional<QString> error = writeDurably(fd, bytes);
    if (!error && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errorText(errno);
    if (error) {
        ::unlink(temporary.constData());
        return WriteFailure { *error };
    }
    // Until the folder is flushed, a power cut can bring back the old name and with it the old layout.
    if (const auto flushError = syncFolder(folder))
        return WriteFailure { *flushError, true };
    return std::nullopt;
}

LayoutFile::Placement LayoutFile::moveAside(const QString& tag)
{
    const QByteArray source = QFile::encodeName(m_path);
    return claimFreeName(m_path + QLatin1Char('.') + tag, [&](const QByteArray& candidate) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, candidate.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL)
            return errno;
        // File systems without exclusive renames (NFS) still create a new link exclusively.
        if (::link(source.constData(), candidate.constData()) != 0)
            return errno;
        if (::unlink(source.constData()) != 0) {
            const int error = errno;
            ::unlink(candidate.constData());
            return error;
        }
        return 0;
    });
}

LayoutFile::Placement LayoutFile::keepCopy(const QString& tag, const QByteArray& bytes)
{
    int fd = -1;
    const Placement placement
        = claimFreeName(m_path + QLatin1Char('.') + tag, [&](const QByteArray& candidate) {
              fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
              return fd < 0 ? errno : 0;
          });
    if (!placement.succeeded())
        return placement;
    if (const auto error = writeDurably(fd, bytes)) {
        QFile::remove(placement.path);
        return { {}, *error };
    }
    return placement;
}

void LayoutFile::removeStaleTemporaryFiles()
{
    const QFileInfo target(writeTarget());
    const QString prefix = target.fileName() + temporarySuffix;
    const QDir folder = target.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (name.size() == prefix.size() + temporaryRandomLength && name.startsWith(prefix))
            QFile::remove(folder.filePath(name));
    }
}

// A layout kept elsewhere through a link (a dotfiles folder) stays there: saves replace the link's target.
QString LayoutFile::writeTarget() const
{
    const QFileInfo info(m_path);
    return info.isSymLink() && info.isFile() ? info.canonicalFilePath() : m_path;
}

std::optional<QString> LayoutFile::writeDurably(int fd, const QByteArray& bytes)
{
    std::optional<QString> error = writeAll(fd, bytes);
    if (!error && m_operations->fdatasync(fd) != 0)
        error = errorText(errno);
    // Some file systems only report a failed write when the file is closed.
    if (m_operations->close(fd) != 0 && !error)
        error = errorText(errno);
    return error;
}

std::optional<QString> LayoutFile::writeAll(int fd, const QByteArray& bytes)
{
    // A short write is not yet a failure: the next call writes the rest or says why it cannot.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written
            = m_operations->write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errorText(errno);
        if (written == 0)
            return tr("nothing more could be written");
        done += written;
    }
    return std::nullopt;
}

std::optional<QString> LayoutFile::syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errorText(errno);
    const int result = m_operations->fsync(fd);
    const int error = errno;
    ::close(fd);
    return result == 0 ? std::nullopt : std::optional(errorText(error));
}

} // namespace tuckbay

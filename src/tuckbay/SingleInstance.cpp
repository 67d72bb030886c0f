/*
 * Keeps one process per data folder with a file lock, and lets later launches reach it through a
 * local socket. claim() takes the lock and then listens; a launch told heldByAnother calls
 * notifyHolder(), where the connection itself is the message and no bytes are sent. Both ends
 * derive the socket's path from the data folder, and both check the other's user id.
 */
#include "tuckbay/SingleInstance.h"

#include "core/common/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tuckbay {

namespace {

    constexpr int answerMilliseconds = 2000;
    // The instance may have locked the folder a moment ago and not listen yet.
    constexpr int retryMilliseconds = 50;
    const QString lockName = QStringLiteral("instance.lock");

    bool isPrivateFolder(const QString& path)
    {
        // The permissions must be exactly 0700, so 0750 is turned down and so is 0500. stat()
        // follows a link, so the folder behind it is what gets judged.
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
            && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
    }

    // Only this user's processes are trusted at either end of the channel.
    bool peerIsThisUser(qintptr socket)
    {
        // The kernel fills in these credentials for the connected socket; the peer does not send
        // them.
        ucred peer {};
        socklen_t size = sizeof peer;
        return ::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
            && peer.uid == ::geteuid();
    }

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Several launches may be waiting by the time this runs, so the queue is drained.
        // deleteLater() leaves the socket usable for the check below.
        while (QLocalSocket* knock = m_server.nextPendingConnection()) {
            knock->deleteLater();
            if (peerIsThisUser(knock->socketDescriptor()))
                emit reopened();
        }
    });
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::channelFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return runtime;
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Tuckbay/runtime");
    // makePrivateFolder() returns a problem on failure, so a true result means there is no folder.
    if (makePrivateFolder(fallback) || !isPrivateFolder(fallback))
        return {};
    return fallback;
}

QString SingleInstance::channelPath() const
{
    const QString folder = channelFolder();
    if (folder.isEmpty())
        return {};
    // The canonical path resolves links and relative parts, but is empty for a missing folder, so
    // the folder must exist first. The name is "tuckbay-" and 16 hex digits, 24 characters however
    // long the data folder's path is, which matters because socket paths have a small length
    // limit.
    const QByteArray canonical = QFile::encodeName(QFileInfo(m_dataFolder).canonicalFilePath());
    return folder + QStringLiteral("/tuckbay-")
        + QString::fromLatin1(
            QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex().left(16));
}

SingleInstance::Claim SingleInstance::claim()
{
    const QString path = m_dataFolder + QLatin1Char('/') + lockName;
    const int lock = ::open(QFile::encodeName(path).constData(),
        O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (lock < 0) {
        m_problem = tr("Tuckbay cannot keep its files in “%1”: %2").arg(m_dataFolder, qt_error_string(errno));
        return Claim::failed;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, the one error that means another
    // instance. errno is saved before close() can change it.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lock);
        if (error == EWOULDBLOCK)
            return Claim::heldByAnother;
        m_problem = tr("Tuckbay cannot lock “%1”: %2").arg(path, qt_error_string(error));
        return Claim::failed;
    }
    // The lock lasts while this descriptor stays open. The old socket is removed only once the
    // lock is held, so a losing launch leaves the running instance's socket alone.
    m_lock = lock;

    const QString channel = channelPath();
    // What a crashed instance left behind.
    QLocalServer::removeServer(channel);
    // Without a channel the claim still stands, because the lock alone decides who the instance
    // is.
    if (channel.isEmpty() || !m_server.listen(channel))
        qWarning("tuckbay: later launches cannot reach this one: %s", qPrintable(m_server.errorString()));
    return Claim::claimed;
}

bool SingleInstance::notifyHolder()
{
    const QString channel = channelPath();
    if (channel.isEmpty())
        return false;
    const QDeadlineTimer deadline(answerMilliseconds);
    // Tries at least once, with a new socket each time, pausing 50 ms between failures until 2000
    // ms have passed. A connection to another user's process ends the wait with false.
    do {
        QLocalSocket holder;
        holder.connectToServer(channel);
        if (holder.waitForConnected(int(deadline.remainingTime())))
            return peerIsThisUser(holder.socketDescriptor());
        QThread::msleep(retryMilliseconds);
    } while (!deadline.hasExpired());
    return false;
}

void SingleInstance::release()
{
    // Can run twice, by call and then from the destructor; -1 marks the lock as given up. The
    // socket closes first, so whoever takes the lock next does not lose its own channel to this
    // close.
    m_server.close();
    if (m_lock >= 0)
        ::close(m_lock); // and with it the lock
    m_lock = -1;
}

} // namespace tuckbay

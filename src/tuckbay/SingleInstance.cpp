#include "tuckbay/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace tuckbay {

namespace {

    constexpr int answerMilliseconds = 2000;

    // The same for every launch by this user on this data folder (none: the standard one); a hash keeps
    // paths out of the name.
    QString serverName(const QString& dataFolder)
    {
        const QByteArray folder
            = dataFolder.isEmpty() ? QByteArray() : QDir(dataFolder).absolutePath().toUtf8();
        return QStringLiteral("tuckbay-%1-%2")
            .arg(qEnvironmentVariable("USER"),
                QString::fromLatin1(
                    QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16)));
    }

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_name(serverName(dataFolder))
{
    // Only this user's processes may knock.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* knock = m_server.nextPendingConnection()) {
            knock->deleteLater();
            emit reopened();
        }
    });
}

bool SingleInstance::claim()
{
    QLocalSocket running;
    running.connectToServer(m_name);
    if (running.waitForConnected(answerMilliseconds)) {
        running.disconnectFromServer();
        return false;
    }
    // What a crashed instance left behind.
    QLocalServer::removeServer(m_name);
    if (!m_server.listen(m_name))
        qWarning("tuckbay: later launches will not find this one: %s", qPrintable(m_server.errorString()));
    return true;
}

void SingleInstance::release()
{
    m_server.close();
}

} // namespace tuckbay

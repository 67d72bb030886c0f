#include "core/updates/LoopbackHttpServer.h"

#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace tuckbay::test {

namespace {

    struct Identity {
        QSslCertificate certificate;
        QSslKey key;
    };

    // Made once per test program with the openssl command, valid for 127.0.0.1 only, and never written
    // anywhere but a temporary folder.
    Identity makeIdentity()
    {
        QTemporaryDir folder;
        const QString key = folder.filePath(QStringLiteral("key.pem"));
        const QString certificate = folder.filePath(QStringLiteral("cert.pem"));
        const std::optional<ChildResult> openssl = runChildProcess(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-subj"), QStringLiteral("/CN=Tuckbay test server"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                QStringLiteral("-out"), certificate });
        if (!openssl || openssl->exitCode != 0)
            ADD_FAILURE() << "openssl could not make the test certificate: "
                          << (openssl ? openssl->standardError.toStdString() : "it did not run");
        QFile keyFile(key);
        QFile certificateFile(certificate);
        keyFile.open(QIODevice::ReadOnly);
        certificateFile.open(QIODevice::ReadOnly);
        return { QSslCertificate(certificateFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Ec) };
    }

    const Identity& identity()
    {
        static const Identity made = makeIdentity();
        return made;
    }

    QByteArray reasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Transport transport)
    : m_transport(transport)
{
    if (transport == Transport::tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity().certificate);
        configuration.setPrivateKey(identity().key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients bring no certificate
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpServer::accept);
    if (!m_server->listen(QHostAddress::LocalHost))
        ADD_FAILURE() << "the loopback server cannot listen: " << m_server->errorString().toStdString();
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QUrl LoopbackHttpServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(m_transport == Transport::tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    url.setPath(path);
    return url;
}

void LoopbackHttpServer::serve(const QByteArray& path, std::optional<Response> response)
{
    m_routes.insert(path, std::move(response));
}

QSslConfiguration LoopbackHttpServer::trustingClientConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({ identity().certificate });
    return configuration;
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        connect(
            socket, &QTcpSocket::readyRead, this, [this, socket, buffer] { readRequest(socket, *buffer); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readRequest(socket, *buffer);
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket* socket, QByteArray& buffer)
{
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Request request { requestLine.value(0), requestLine.value(1), {} };
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    requests.append(request);
    emit requestReceived();

    const std::optional<Response> response = m_routes.value(request.path, Response { 404, "missing", {} });
    if (!response)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response->status) + ' '
        + reasonPhrase(response->status) + "\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(response->body.size()) + "\r\nConnection: close\r\n";
    if (!response->location.isEmpty())
        head += "Location: " + response->location + "\r\n";
    socket->write(head + "\r\n" + response->body);
    socket->disconnectFromHost();
}

bool runUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(10'000);
    QTimer wakeUp; // so that waiting for events ends even when none come
    wakeUp.start(100);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

} // namespace tuckbay::test

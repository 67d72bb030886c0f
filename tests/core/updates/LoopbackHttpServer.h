#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace tuckbay::test {

// A small HTTP/1.1 server on 127.0.0.1 for the update tests: over TLS with a self-signed certificate
// made for this test run, or in plain text. Every path answers what serve() set for it, 404 otherwise.
class LoopbackHttpServer final : public QObject {
    Q_OBJECT

public:
    enum class Transport { tls, plain };

    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location; // a Location header when not empty
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit LoopbackHttpServer(Transport transport = Transport::tls);
    ~LoopbackHttpServer() override;

    QUrl url(const QString& path) const;
    // None: the request is read and never answered.
    void serve(const QByteArray& path, std::optional<Response> response);

    // A client configuration that trusts this test run's certificate and nothing else.
    static QSslConfiguration trustingClientConfiguration();

    QList<Request> requests;

signals:
    void requestReceived();

private:
    void accept();
    void readRequest(QTcpSocket* socket, QByteArray& buffer);

    Transport m_transport;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QByteArray, std::optional<Response>> m_routes;
};

// Lets the event loop run, network events included, until `done` holds; false when it still does not
// after ten seconds of real time.
bool runUntil(const std::function<bool()>& done);

} // namespace tuckbay::test

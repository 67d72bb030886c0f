#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>

namespace tuckbay::test {

// A session bus of the test's own, started with it and stopped with it, so that no test meets the
// desktop's applications or another test's peers. Each connect() is a peer of its own on that bus, with
// its own unique name: the item, Tuckbay and a second host of one test can all live in one process.
class PrivateBus final {
public:
    PrivateBus();
    ~PrivateBus();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus could not be started; problem() then says why.
    const QString& address() const { return m_address; }
    const QString& problem() const { return m_problem; }

    // A new connection to the bus; `name` tells the test's peers apart and must be unique in the test.
    QDBusConnection connect(const QString& name);

private:
    QString m_address;
    QString m_problem;
    qint64 m_pid = 0;
    QStringList m_connections;
};

} // namespace tuckbay::test

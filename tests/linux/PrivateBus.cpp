/*
 * Runs a dbus-daemon for the length of one object's life and hands out named connections to it.
 * The constructor leaves either an address and process id or a problem text, so a caller checks
 * the address before connecting.
 */
#include "PrivateBus.h"

#include "support/ChildProcess.h"

#include <csignal>

namespace tuckbay::test {

PrivateBus::PrivateBus()
{
    // The daemon forks once it listens, after printing where and under which process.
    const auto started = runChildProcess(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--fork"), QStringLiteral("--nopidfile"),
            QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1") });
    if (!started || started->exitCode != 0) {
        m_problem = QStringLiteral("dbus-daemon (package dbus-daemon) did not start: %1")
                        .arg(started ? QString::fromLocal8Bit(started->standardError)
                                     : QStringLiteral("not found"));
        return;
    }
    const QList<QByteArray> lines = started->standardOutput.trimmed().split('\n');
    // toLongLong() gives 0 for text that is no number, so such a process id is refused here too.
    if (lines.size() != 2 || lines[1].toLongLong() <= 0) {
        m_problem = QStringLiteral("dbus-daemon printed no address and process: %1")
                        .arg(QString::fromLocal8Bit(started->standardOutput));
        return;
    }
    m_address = QString::fromLocal8Bit(lines[0].trimmed());
    m_pid = lines[1].toLongLong();
}

PrivateBus::~PrivateBus()
{
    // Qt keeps each named connection in its own table until it is dropped by name.
    for (const QString& name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    // After a failed start m_pid is still 0, and kill() with 0 would signal the test's whole
    // process group.
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
}

QDBusConnection PrivateBus::connect(const QString& name)
{
    m_connections.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

} // namespace tuckbay::test

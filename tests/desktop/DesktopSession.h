#pragma once

#include "linux/PrivateBus.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace tuckbay::test {

// A desktop session of the test's own: an X server, a session bus, and a home whose settings start empty,
// in which real applications run as child processes, as they would under a desktop that follows KDE's
// status items. The test's own Qt stays offscreen; it reaches the session through the bus alone.
class DesktopSession final {
public:
    DesktopSession();
    ~DesktopSession();

    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Empty when the session is ready; else why it is not.
    const QString& problem() const { return m_problem; }
    PrivateBus& bus() { return m_bus; }

    // Starts `program` in the session; false, with problem(), when it cannot be started.
    bool launch(const QString& program, const QStringList& arguments = {});
    // Kills `program`, which has no chance to withdraw its items, and waits for it to be gone.
    void kill(const QString& program);
    bool isRunning(const QString& program) const;
    // What `program` printed so far, for a failure's message.
    QString output(const QString& program);

private:
    QProcessEnvironment environment() const;
    void stop(QProcess& process);

    QTemporaryDir m_home;
    QProcess m_xserver;
    QString m_display;
    PrivateBus m_bus;
    QString m_problem;
    std::map<QString, std::unique_ptr<QProcess>> m_applications;
};

} // namespace tuckbay::test

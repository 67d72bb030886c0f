/*
 * Gives child programs a desktop apart from the user's: a private bus, an Xvfb server and a
 * temporary home. The constructor sets these up in turn and stops at the first failure with the
 * reason in m_problem, so problem() has to be checked before launch(). Started programs are kept
 * by name in m_applications, where the other methods look them up. The destructor stops them
 * before the X server they draw on.
 */
#include "DesktopSession.h"

#include <QDir>

namespace tuckbay::test {

namespace {

    // A watchdog for a process to start or end, never a measure of speed.
    constexpr int patienceMilliseconds = 20000;

} // namespace

DesktopSession::DesktopSession()
{
    if (!m_bus.problem().isEmpty()) {
        m_problem = m_bus.problem();
        return;
    }
    // The server picks a free display and names it once it takes clients; -noreset keeps it up between
    // applications.
    m_xserver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The display number comes on standard output, so errors are forwarded elsewhere and cannot
    // mix with it.
    m_xserver.start(QStringLiteral("Xvfb"),
        { "-displayfd", "1", "-noreset", "-screen", "0", "1280x800x24", "-nolisten", "tcp" });
    if (!m_xserver.waitForStarted(patienceMilliseconds)) {
        m_problem = QStringLiteral("Xvfb (package xvfb) did not start: %1").arg(m_xserver.errorString());
        return;
    }
    // Output may arrive in pieces, so this waits for a whole line. It also ends when a wait times
    // out or the server exits, which can leave the name empty.
    while (!m_xserver.canReadLine() && m_xserver.waitForReadyRead(patienceMilliseconds)) { }
    m_display = QString::fromLatin1(m_xserver.readLine()).trimmed();
    if (m_display.isEmpty()) {
        m_problem = QStringLiteral("Xvfb named no display");
        return;
    }
    // Xvfb writes a bare number, such as 99, while DISPLAY needs ":99".
    m_display.prepend(u':');
    // The same four names that environment() hands out as XDG folders.
    for (const char* folder : { "config", "data", "cache", "state" })
        QDir(m_home.path()).mkpath(QString::fromLatin1(folder));
}

DesktopSession::~DesktopSession()
{
    for (auto& [program, process] : m_applications)
        stop(*process);
    stop(m_xserver);
}

QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test runs offscreen; the applications run on the session's X server.
    for (const char* name : { "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DESKTOP_SESSION", "SESSION_MANAGER" })
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    // Without a desktop that publishes status items, Qt 5 falls back to the older XEmbed tray.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    // HOME alone is not enough: XDG variables inherited from the test's environment would take
    // precedence over it.
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    // No accessibility bus: it would be started on the session's bus and outlive the test's interest.
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    return environment;
}

bool DesktopSession::launch(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setWorkingDirectory(m_home.path());
    // Merged, so that output() returns error messages too.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, arguments);
    if (!process->waitForStarted(patienceMilliseconds)) {
        m_problem = QStringLiteral("%1 did not start: %2").arg(program, process->errorString());
        return false;
    }
    // Launching a program again replaces its entry, and QProcess's destructor kills the earlier
    // process if it still runs.
    m_applications[program] = std::move(process);
    return true;
}

void DesktopSession::kill(const QString& program)
{
    if (const auto found = m_applications.find(program); found != m_applications.end()) {
        // The entry stays in the map, so output() can still be read afterwards.
        found->second->kill();
        found->second->waitForFinished(patienceMilliseconds);
    }
}

bool DesktopSession::isRunning(const QString& program) const
{
    const auto found = m_applications.find(program);
    // QProcess notices an exit while the event loop runs or in a waitFor call, so a caller that
    // polls this has to let events through.
    return found != m_applications.end() && found->second->state() != QProcess::NotRunning;
}

QString DesktopSession::output(const QString& program)
{
    const auto found = m_applications.find(program);
    // Reading empties the buffer: a second call returns only what was printed since the first.
    return found == m_applications.end() ? QString()
                                         : QString::fromLocal8Bit(found->second->readAllStandardOutput());
}

void DesktopSession::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks first, so the program can clean up; kill() follows only if it has not ended within the
    // watchdog's time.
    process.terminate();
    if (!process.waitForFinished(patienceMilliseconds)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace tuckbay::test

/*
 * Drives the running program through a fixed list of stops, using timers on the event loop. The
 * constructor only fills the list. After start(), each next() pictures the stop whose action ran
 * one wait earlier, runs the following action and schedules itself again. The stops build on one
 * another, so their order matters: the search, for instance, types into the shelf that an earlier
 * stop opened. A picture that cannot be saved is reported and the tour goes on.
 */
#include "tuckbay/Tour.h"

#include "app/AppCoordinator.h"
#include "sim/SimulatedPlatform.h"
#include "tuckbay/AppDelegate.h"
#include "ui/onboarding/OnboardingView.h"
#include "ui/onboarding/OnboardingWindowController.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/shelf/ShelfPanelController.h"
#include "ui/shelf/ShelfRootView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tuckbay {

namespace {

    // Long enough for windows to show and animations to end on a slow machine.
    constexpr int settleMilliseconds = 1200;

} // namespace

Tour::Tour(AppDelegate& delegate, sim::SimulatedPlatform& platform, const QDir& pictures, QObject* parent)
    : QObject(parent)
    , m_delegate(delegate)
    , m_platform(platform)
    , m_pictures(pictures)
{
    AppCoordinator& coordinator = m_delegate.system().coordinator();
    // Onboarding's controller is null until it was first shown, and it may have no window, so both
    // are tested before closing.
    const auto closeOnboarding = [this] {
        if (ui::OnboardingWindowController* onboarding = m_delegate.onboardingController();
            onboarding && onboarding->window())
            onboarding->window()->close();
    };
    m_stops = {
        // Shown whether or not the layout says it was done before.
        { QStringLiteral("onboarding"), [&coordinator] { coordinator.requestShowOnboarding(); } },
        { QStringLiteral("shelf"),
            [this, closeOnboarding] {
                closeOnboarding();
                m_delegate.shelfPanelController()->openShelf();
            } },
        { QStringLiteral("edit-mode"), [this] { click(QStringLiteral("editButton")); } },
        { QStringLiteral("search"),
            [this] {
                // The same button as in the stop before, clicked again before the search text is
                // set.
                click(QStringLiteral("editButton"));
                m_delegate.shelfPanelController()
                    ->rootView()
                    ->findChild<QLineEdit*>(QStringLiteral("searchField"))
                    ->setText(QStringLiteral("e"));
            } },
        { QStringLiteral("settings-general"),
            [this, &coordinator] {
                // The shelf is closed once, for all three settings stops; the later two only
                // request another page.
                m_delegate.shelfPanelController()->closeShelf();
                coordinator.requestOpenSettings(QStringLiteral("General"));
            } },
        { QStringLiteral("settings-hiding"),
            [&coordinator] { coordinator.requestOpenSettings(QStringLiteral("Hiding")); } },
        { QStringLiteral("settings-permissions"),
            [&coordinator] { coordinator.requestOpenSettings(QStringLiteral("Permissions")); } },
        { QStringLiteral("context-menu"),
            [this] {
                // The settings window is hidden first, to keep it out of the last picture. The
                // right press is then posted at the middle of the trigger as simulated input, the
                // way a user would open the menu.
                m_delegate.settingsWindowController()->window()->hide();
                const QRectF trigger = *m_delegate.shelfPanelController()->triggerFrame();
                m_platform.hidEvents().post(
                    { MouseEventType::rightMouseDown, trigger.center(), MouseButton::right, 0 });
            } },
    };
}

void Tour::start()
{
    // Gives the windows opened at launch time to settle before the first action. With this object
    // as the context, the timer does not fire once the tour is destroyed.
    QTimer::singleShot(settleMilliseconds, this, &Tour::next);
}

void Tour::next()
{
    // m_next counts the actions already run, so it is the picture's number and one more than its
    // stop's index. At 1 the picture is "01-onboarding", at 8 it is "08-context-menu"; at 0 there
    // is nothing to picture yet.
    if (m_next > 0)
        picture(QStringLiteral("%1-%2").arg(m_next, 2, 10, QLatin1Char('0')).arg(m_stops[m_next - 1].name));
    // Tested after the picture is taken, so the last stop is saved before the program quits.
    if (m_next == m_stops.size()) {
        QCoreApplication::quit();
        return;
    }
    m_stops[m_next++].action();
    QTimer::singleShot(settleMilliseconds, this, &Tour::next);
}

void Tour::picture(const QString& name)
{
    const QString path = m_pictures.filePath(name + QStringLiteral(".png"));
    if (const auto problem = save(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), path))
        std::fprintf(stderr, "tuckbay: %s\n", qPrintable(*problem));
    else
        std::printf("%s\n", qPrintable(path));
    // Flushed per picture, so a reader on a pipe learns of each path as soon as the file is there.
    std::fflush(stdout);
}

std::optional<QString> Tour::save(const QImage& image, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A new file, so that nothing planted at the name (a link above all) is written through: what a
    // previous tour left goes first.
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return tr("cannot replace %1: %2").arg(path, qt_error_string(errno));
    // O_EXCL makes this fail if something, even a link, has appeared at the name since the unlink.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return tr("cannot write %1: %2").arg(path, qt_error_string(errno));
    // The file closes the descriptor when it goes out of scope. Flushing explicitly brings out a
    // late write error, such as a full disk, while it can still be returned.
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || !image.save(&file, "PNG")
        || !file.flush())
        return tr("cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

void Tour::click(const QString& objectName)
{
    // A name that matches no button is passed over, and the tour continues with the screen as it
    // is.
    if (auto* button = m_delegate.shelfPanelController()->rootView()->findChild<QAbstractButton*>(objectName))
        button->click();
}

} // namespace tuckbay

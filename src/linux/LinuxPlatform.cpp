#include "linux/LinuxPlatform.h"

#include "core/platform/Accessibility.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/ObjectRuntime.h"
#include "core/platform/Permissions.h"
#include "core/platform/ScreenCapture.h"
#include "linux/AutostartEntry.h"
#include "linux/DesktopScreens.h"
#include "linux/DesktopSystemState.h"
#include "linux/DesktopWorkspace.h"
#include "linux/TrayStatusItem.h"
#include "linux/X11HotKeys.h"

#include <QCoreApplication>
#include <QCursor>

namespace tuckbay::xdg {

namespace {

    // Reads and actions fail with apiDisabled, so a caller sees an error and not an empty success.
    class NoAccessibility final : public Accessibility {
    public:
        AXElement createApplication(qint32) override { return {}; }
        AXError setMessagingTimeout(const AXElement&, std::chrono::duration<double>) override
        {
            return AXError::apiDisabled;
        }
        AXAttributeResult copyAttributeValue(const AXElement&, const QString&) override
        {
            return { AXError::apiDisabled, {} };
        }
        AXError performAction(const AXElement&, const QString&) override { return AXError::apiDisabled; }
    };

    // True here says nothing about what the other ports can do: screen capture access counts as
    // granted, yet NoScreenCapture still delivers no image. Callers have to handle both answers.
    class GrantedPermissions final : public Permissions {
    public:
        bool isProcessTrusted() override { return true; }
        bool isProcessTrustedWithOptions(bool) override { return true; }
        bool preflightScreenCaptureAccess() override { return true; }
        bool requestScreenCaptureAccess() override { return true; }
    };

    // The pointer can be read; nothing is posted, clicks in other applications show as Tuckbay no
    // longer being active instead, and no other application's input or menus are seen.
    class PointerOnly final : public HIDEvents {
    public:
        std::optional<QPointF> cursorLocation() override { return QPointF(QCursor::pos()); }
        std::optional<MouseEvent> createMouseEvent(MouseEventType, QPointF, MouseButton) override
        {
            return std::nullopt;
        }
        void post(const MouseEvent&) override { }
        void warpCursor(QPointF) override { }
        // The callback is dropped and never called, here and in the other monitor methods. The
        // caller still gets a token of its own, which it can hand to removeMonitor as usual.
        MouseMonitorToken addGlobalMouseDownMonitor(std::function<void(const MouseEvent&)>) override
        {
            return MouseMonitorToken { ++m_lastToken };
        }
        MouseMonitorToken addGlobalMouseMovedMonitor(std::function<void(QPointF)>) override
        {
            return MouseMonitorToken { ++m_lastToken };
        }
        MouseMonitorToken addGlobalScrollMonitor(std::function<void(const ScrollEvent&)>) override
        {
            return MouseMonitorToken { ++m_lastToken };
        }
        bool isMenuBarMenuOpen() override { return false; }
        MouseMonitorToken addMenuBarMenuMonitor(std::function<void(bool)>) override
        {
            return MouseMonitorToken { ++m_lastToken };
        }
        // Nothing was registered, so there is nothing to undo, whatever the token.
        void removeMonitor(MouseMonitorToken) override { }

    private:
        // Shared by all the monitor methods, so no two kinds hand out the same token. It is raised
        // before use: the first token is 1, and 0 is not given out.
        quint64 m_lastToken = 0;
    };

    // The two tasks are coroutines that finish with nothing, so callers await them as they would a
    // real capture.
    class NoScreenCapture final : public ScreenCapture {
    public:
        quint32 mainDisplayID() override { return 0; }
        QCoro::Task<std::optional<ShareableContent>> shareableContent(ShareableContentFilter) override
        {
            co_return std::nullopt;
        }
        QCoro::Task<std::optional<QImage>> captureImage(CaptureConfiguration) override
        {
            co_return std::nullopt;
        }
    };

    // A caller that goes step by step stops at the first one, as no bundle loads and no class is
    // found. The later steps also answer false or nothing, should they be reached.
    class NoObjectRuntime final : public ObjectRuntime {
    public:
        bool loadBundle(const QString&) override { return false; }
        RuntimeClass lookUpClass(const QByteArray&) override { return nullptr; }
        RuntimeObject alloc(const RuntimeClass&) override { return nullptr; }
        bool instancesRespondToSelector(const RuntimeClass&, const QByteArray&) override { return false; }
        bool respondsToSelector(const RuntimeObject&, const QByteArray&) override { return false; }
        std::optional<QByteArray> methodArgumentType(
            const RuntimeClass&, const QByteArray&, unsigned) override
        {
            return std::nullopt;
        }
        RuntimeObject send(
            const RuntimeObject&, const QByteArray&, const std::vector<RuntimeArgument>&) override
        {
            return nullptr;
        }
    };

    // Makes status items that share one bus connection, screen list and clock. Screens and clock
    // are held by reference and must outlive this object.
    class TrayStatusBar final : public StatusBar {
    public:
        TrayStatusBar(QDBusConnection bus, Screens& screens, Clock& clock)
            : m_bus(std::move(bus))
            , m_screens(screens)
            , m_clock(clock)
        {
        }

        // The length is set before the item is handed over; from then on the caller owns it.
        std::unique_ptr<StatusItem> statusItemWithLength(double length) override
        {
            auto item = std::make_unique<TrayStatusItem>(m_bus, m_screens, m_clock);
            item->setLength(length);
            return item;
        }

    private:
        QDBusConnection m_bus;
        Screens& m_screens;
        Clock& m_clock;
    };

} // namespace

// Members are destroyed in reverse order, so statusBar, which refers to screens, has to stay
// declared after it. The two pointers are null until the LinuxPlatform constructor fills them,
// since they need its arguments.
struct LinuxPlatform::Services {
    NoAccessibility accessibility;
    GrantedPermissions permissions;
    PointerOnly hidEvents;
    DesktopScreens screens;
    NoScreenCapture screenCapture;
    NoObjectRuntime objectRuntime;
    X11HotKeys hotKeys;
    DesktopSystemState systemState;
    std::unique_ptr<TrayStatusBar> statusBar;
    std::unique_ptr<AutostartEntry> loginItems;
};

// The application object must exist by now, because applicationFilePath() depends on it. The clock
// must outlive the platform.
LinuxPlatform::LinuxPlatform(
    QDBusConnection bus, QDBusConnection itemBus, Clock& clock, QStringList autostartArguments)
    : m_bus(std::move(bus))
    , m_clock(clock)
    , m_services(std::make_unique<Services>())
    , m_workspace(std::make_unique<DesktopWorkspace>(
          RunningApplication { static_cast<qint32>(QCoreApplication::applicationPid()),
              QStringLiteral("tuckbay"), QStringLiteral("Tuckbay"), std::nullopt, std::nullopt }))
{
    // Done in the body because it needs the address of screens inside the finished Services. It
    // takes itemBus and not m_bus, which keeps Tuckbay's own item on its separate connection.
    m_services->statusBar = std::make_unique<TrayStatusBar>(std::move(itemBus), m_services->screens, m_clock);
    m_services->loginItems = std::make_unique<AutostartEntry>(AutostartEntry::standardFolder(),
        QCoreApplication::applicationFilePath(), std::move(autostartArguments));
}

// Defaulted here and not in the header, because the unique_ptr members can only delete Services
// and DesktopWorkspace where both types are complete.
LinuxPlatform::~LinuxPlatform() = default;

// The ports refer to objects this platform owns, so they must not be used after it is gone. They
// are matched by position: a new or moved port has to change here in the same order.
PlatformPorts LinuxPlatform::ports()
{
    return { m_services->accessibility, m_services->permissions, *m_workspace, m_services->hidEvents,
        m_services->screens, m_services->screenCapture, *m_services->statusBar, m_services->objectRuntime,
        *m_services->loginItems, m_services->hotKeys, m_clock, m_services->systemState };
}

} // namespace tuckbay::xdg

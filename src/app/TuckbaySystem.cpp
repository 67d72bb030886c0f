#include "app/TuckbaySystem.h"

#include "app/AppCoordinator.h"
#include "app/GlobalHotkeyManager.h"
#include "core/async/Clock.h"
#include "core/menubar/IconCaptureService.h"
#include "core/menubar/InteractionDispatcher.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/menubar/MenuBarHidingEngine.h"
#include "core/permissions/PermissionManager.h"
#include "core/storage/ShelfStore.h"
#include "core/updates/UpdateChecker.h"

namespace tuckbay {

TuckbaySystem::TuckbaySystem(const PlatformPorts& ports, TaskRunner& tasks, HttpClient& http,
    AlertPresenter& alerts, QSettings& userDefaults, const Settings& settings, QObject* parent)
    : QObject(parent)
    , m_store(new ShelfStore(
          settings.layoutFilePath, true, [&clock = ports.clock] { return clock.currentDateTime(); },
          std::make_unique<FileOperations>(), this))
    , m_permissions(new PermissionManager(ports, this))
    , m_menuBarController(settings.menuBar(ports, tasks))
    , m_hotkeyManager(new GlobalHotkeyManager(ports.hotKeys, this))
    , m_updateChecker(new UpdateChecker(settings.updateFeedURL, ports.workspace, http, alerts, this))
    , m_coordinator(new AppCoordinator(*m_store, *m_permissions, *m_menuBarController, *m_hotkeyManager,
          *m_updateChecker, ports.workspace, ports.clock, userDefaults, this))
{
}

std::unique_ptr<MenuBarControllerProtocol> TuckbaySystem::makeMacOSMenuBarController(
    const PlatformPorts& ports, TaskRunner& tasks)
{
    return std::make_unique<MacOSMenuBarController>(
        std::make_unique<MenuBarDiscoveryService>(
            ports.accessibility, ports.permissions, ports.workspace, ports.screens),
        std::make_unique<IconCaptureService>(ports.permissions, ports.screenCapture, ports.screens),
        std::make_unique<InteractionDispatcher>(
            ports.accessibility, ports.hidEvents, ports.workspace, ports.screens, ports.clock),
        std::make_unique<MenuBarHidingEngine>(ports), tasks);
}

// The coordinator goes first: it holds the controller, which is not a child.
TuckbaySystem::~TuckbaySystem()
{
    delete m_coordinator;
}

} // namespace tuckbay

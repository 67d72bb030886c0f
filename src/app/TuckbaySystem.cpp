#include "TuckbaySystem.h"

#include "AppCoordinator.h"
#include "GlobalHotkeyManager.h"
#include "menubar/IconCaptureService.h"
#include "menubar/InteractionDispatcher.h"
#include "menubar/MacOSMenuBarController.h"
#include "menubar/MenuBarDiscoveryService.h"
#include "menubar/MenuBarHidingEngine.h"
#include "permissions/PermissionManager.h"
#include "storage/ShelfStore.h"
#include "updates/UpdateChecker.h"

namespace tuckbay {

TuckbaySystem::TuckbaySystem(const PlatformPorts& ports, TaskRunner& tasks, HttpClient& http,
    AlertPresenter& alerts, const Settings& settings, QObject* parent)
    : QObject(parent)
    , m_store(new ShelfStore(settings.layoutFilePath, true, &QDateTime::currentDateTime,
          std::make_unique<FileOperations>(), this))
    , m_permissions(new PermissionManager(ports, this))
    , m_menuBarController(std::make_unique<MacOSMenuBarController>(
          std::make_unique<MenuBarDiscoveryService>(
              ports.accessibility, ports.permissions, ports.workspace, ports.screens),
          std::make_unique<IconCaptureService>(ports.permissions, ports.screenCapture, ports.screens),
          std::make_unique<InteractionDispatcher>(
              ports.accessibility, ports.hidEvents, ports.workspace, ports.clock),
          std::make_unique<MenuBarHidingEngine>(ports), tasks))
    , m_hotkeyManager(new GlobalHotkeyManager(ports.hotKeys, this))
    , m_updateChecker(new UpdateChecker(settings.updateFeedURL, ports.workspace, http, alerts, this))
    , m_coordinator(new AppCoordinator(*m_store, *m_permissions, *m_menuBarController, *m_hotkeyManager,
          *m_updateChecker, ports.workspace, ports.clock, this))
{
}

// The coordinator goes first: it holds the controller, which is not a child.
TuckbaySystem::~TuckbaySystem()
{
    delete m_coordinator;
}

} // namespace tuckbay

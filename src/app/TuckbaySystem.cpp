/*
 * Builds the long-lived objects and wires them together through references, ending with the
 * coordinator, which receives nearly all the others. Most are QObject children of the system, but
 * the menu bar controller is held by a unique_ptr, and that difference decides the order of
 * destruction. The controller comes from the factory in the settings, so another desktop's can
 * take its place without changes here.
 */
#include "app/TuckbaySystem.h"

#include "app/AppCoordinator.h"
#include "app/GlobalHotkeyManager.h"
#include "core/async/Clock.h"
#include "core/menubar/IconCaptureService.h"
#include "core/menubar/InteractionDispatcher.h"
#include "core/menubar/MacOSMenuBarController.h"
#include "core/menubar/MenuBarDiscoveryService.h"
#include "core/menubar/MenuBarHidingEngine.h"
#include "core/menubar/MenuBarReveal.h"
#include "core/menubar/MenuBarSpace.h"
#include "core/permissions/PermissionManager.h"
#include "core/rules/RuleEvaluator.h"
#include "core/storage/ShelfStore.h"
#include "core/updates/UpdateChecker.h"

namespace tuckbay {

namespace {

    // Read when the pointer moves while a reveal gesture is on: the bar's space as the system has it now,
    // and the items where the last discovery found them.
    MenuBarPlace menuBarPlace(const PlatformPorts& ports, const ShelfStore& store, QPointF point)
    {
        QList<QRectF> frames;
        for (const LiveMenuBarItem& item : store.liveItems()) {
            // An item that is not shown takes up no room in the bar, so its frame must not count
            // as occupied.
            if (item.isShownInMenuBar)
                frames.append(item.frame);
        }
        return MenuBarSpace::read(ports.accessibility, ports.workspace, ports.screens).placeAt(point, frames);
    }

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// The store must stay ahead of the reveal, whose callbacks copy its pointer, and the coordinator
// must stay last, since it dereferences the others.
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
    , m_rules(new RuleEvaluator(ports.systemState, ports.workspace, ports.clock, this))
    , m_reveal(new MenuBarReveal(
          ports.hidEvents, ports.clock, [store = m_store] { return store->settings(); },
          [ports, store = m_store](QPointF point) { return menuBarPlace(ports, *store, point); }, this))
    , m_coordinator(new AppCoordinator(*m_store, *m_permissions, *m_menuBarController, *m_hotkeyManager,
          *m_updateChecker, *m_rules, *m_reveal, ports.workspace, ports.clock, userDefaults, this))
{
}

std::unique_ptr<MenuBarControllerProtocol> TuckbaySystem::makeMacOSMenuBarController(
    const PlatformPorts& ports, TaskRunner& tasks)
{
    // The controller takes ownership of its four parts, while the task runner is only referred to.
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
    // Left to QObject, the coordinator would be deleted after the members, when the controller it
    // refers to is already gone. Deleting a child also takes it off its parent's list, so it is
    // not deleted twice.
    delete m_coordinator;
}

} // namespace tuckbay

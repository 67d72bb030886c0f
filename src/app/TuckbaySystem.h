#pragma once

#include "core/menubar/MenuBarControllerProtocol.h"
#include "core/platform/PlatformPorts.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace tuckbay {

class AlertPresenter;
class AppCoordinator;
class GlobalHotkeyManager;
class HttpClient;
class PermissionManager;
class ShelfStore;
class TaskRunner;
class UpdateChecker;
class RuleEvaluator;
class MenuBarReveal;

// Every long-lived object of Tuckbay, built in dependency order in this one place, so that the
// application and the scenario runner start exactly the same system. Nothing is shown and nothing
// touches other applications until the coordinator is started.
class TuckbaySystem final : public QObject {
    Q_OBJECT

public:
    // What differs between the application and a scenario run.
    struct Settings {
        // The store's default location when empty.
        std::optional<QString> layoutFilePath;
        QUrl updateFeedURL;
        // The menu bar whose items Tuckbay organises: the Mac's, reached through the ports, unless another
        // desktop's is given.
        std::function<std::unique_ptr<MenuBarControllerProtocol>(const PlatformPorts&, TaskRunner&)> menuBar
            = makeMacOSMenuBarController;
    };

    static std::unique_ptr<MenuBarControllerProtocol> makeMacOSMenuBarController(
        const PlatformPorts& ports, TaskRunner& tasks);

    // `http`, `alerts` and `userDefaults` must outlive the system; the ports and the task runner too.
    TuckbaySystem(const PlatformPorts& ports, TaskRunner& tasks, HttpClient& http, AlertPresenter& alerts,
        QSettings& userDefaults, const Settings& settings, QObject* parent = nullptr);
    ~TuckbaySystem() override;

    ShelfStore& store() { return *m_store; }
    PermissionManager& permissions() { return *m_permissions; }
    MenuBarControllerProtocol& menuBarController() { return *m_menuBarController; }
    GlobalHotkeyManager& hotkeyManager() { return *m_hotkeyManager; }
    UpdateChecker& updateChecker() { return *m_updateChecker; }
    RuleEvaluator& rules() { return *m_rules; }
    MenuBarReveal& reveal() { return *m_reveal; }
    AppCoordinator& coordinator() { return *m_coordinator; }

private:
    ShelfStore* m_store;
    PermissionManager* m_permissions;
    std::unique_ptr<MenuBarControllerProtocol> m_menuBarController;
    GlobalHotkeyManager* m_hotkeyManager;
    UpdateChecker* m_updateChecker;
    RuleEvaluator* m_rules;
    MenuBarReveal* m_reveal;
    AppCoordinator* m_coordinator;
};

} // namespace tuckbay

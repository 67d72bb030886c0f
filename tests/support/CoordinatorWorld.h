#pragma once

#include "app/AppCoordinator.h"
#include "app/GlobalHotkeyManager.h"
#include "core/menubar/MenuBarReveal.h"
#include "core/permissions/PermissionManager.h"
#include "core/rules/RuleEvaluator.h"
#include "core/storage/FileOperations.h"
#include "core/storage/ShelfStore.h"
#include "core/updates/UpdateChecker.h"
#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "support/SimFixture.h"

#include <QSettings>
#include <QTemporaryDir>
#include <type_traits>

namespace tuckbay {

// The coordinator with a real store, permission manager, hotkeys and update checker, over the test's own
// stand-in for the menu bar engine, on a simulated desktop's workspace and manual clock. The store's file
// and the user defaults lie in a folder of their own; nothing goes to the network.
template <typename Controller> struct CoordinatorWorld {
    explicit CoordinatorWorld(const QByteArray& scenario = sim::standardScenario)
        : sim(scenario)
    {
    }

    sim::SimFixture sim;
    PlatformPorts ports = sim.platform.ports();
    QTemporaryDir dir;
    ShelfStore store { dir.filePath("shelves.json"), false, [this] { return sim.clock.currentDateTime(); },
        std::make_unique<FileOperations>() };
    PermissionManager permissions { ports };
    Controller controller = makeController();
    GlobalHotkeyManager hotkeys { ports.hotKeys };
    OfflineHttpClient network;
    UnattendedAlertPresenter alerts;
    UpdateChecker updates { QUrl("https://updates.example.com/feed.json"), ports.workspace, network, alerts };
    QSettings userDefaults { dir.filePath("defaults.ini"), QSettings::IniFormat };
    RuleEvaluator rules { ports.systemState, ports.workspace, sim.clock };
    // Where the pointer is on the menu bar, as the test says: the reveal's own tests look at real places.
    MenuBarPlace pointerPlace = MenuBarPlace::outside;
    MenuBarReveal reveal { ports.hidEvents, sim.clock, [this] { return store.settings(); },
        [this](QPointF) { return pointerPlace; } };
    AppCoordinator coordinator { store, permissions, controller, hotkeys, updates, rules, reveal,
        ports.workspace, sim.clock, userDefaults };

private:
    // A stand-in that waits, waits on the desktop's clock.
    Controller makeController()
    {
        if constexpr (std::is_constructible_v<Controller, Clock&>)
            return Controller(sim.clock);
        else
            return Controller();
    }
};

} // namespace tuckbay

#pragma once

#include "core/platform/LoginItems.h"
#include "sim/Scenario.h"

namespace tuckbay::sim {

// The main application's login item as the scenario sets it. Registering keeps a status that waits for
// the user's approval, and fails when the scenario says so.
class SimLoginItems final : public LoginItems {
public:
    explicit SimLoginItems(const PermissionsSpec& spec);

    LoginItemStatus mainAppStatus() override;
    bool registerMainApp() override;
    bool unregisterMainApp() override;

private:
    LoginItemStatus m_status;
    const bool m_registerFails;
};

} // namespace tuckbay::sim

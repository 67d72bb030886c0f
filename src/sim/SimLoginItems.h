#pragma once

#include "Scenario.h"
#include "platform/LoginItems.h"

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

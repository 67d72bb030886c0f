/*
 * Holds one login item status in memory, seeded from the scenario. Unregistering also drops a
 * pending approval, so registering after it reaches enabled, unless the scenario makes registering
 * fail.
 */
#include "sim/SimLoginItems.h"

namespace tuckbay::sim {

SimLoginItems::SimLoginItems(const PermissionsSpec& spec)
    : m_status(spec.loginItem)
    , m_registerFails(spec.loginItemRegisterFails)
{
}

LoginItemStatus SimLoginItems::mainAppStatus()
{
    return m_status;
}

bool SimLoginItems::registerMainApp()
{
    if (m_registerFails)
        return false;
    if (m_status != LoginItemStatus::requiresApproval)
        m_status = LoginItemStatus::enabled;
    return true;
}

bool SimLoginItems::unregisterMainApp()
{
    m_status = LoginItemStatus::notRegistered;
    return true;
}

} // namespace tuckbay::sim

#pragma once

#include "core/platform/Accessibility.h"

namespace tuckbay::sim {

class SimulatedDesktop;
class SimPermissions;

// The accessibility service of the simulated desktop. Untrusted, every call answers "API disabled".
class SimAccessibility final : public Accessibility {
public:
    SimAccessibility(SimulatedDesktop& desktop, SimPermissions& permissions);

    AXElement createApplication(qint32 pid) override;
    AXError setMessagingTimeout(const AXElement& element, std::chrono::duration<double> timeout) override;
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override;
    AXError performAction(const AXElement& element, const QString& action) override;

private:
    SimulatedDesktop& m_desktop;
    SimPermissions& m_permissions;
};

} // namespace tuckbay::sim

/*
 * Puts the simulated desktop behind the accessibility interface. Calls on an element pass two
 * gates in the same order, the permission and then the element's class, before they reach the
 * desktop or, for a timeout, the element itself. Creating an application element passes neither
 * gate and does not ask the desktop whether the pid is running.
 */
#include "sim/SimAccessibility.h"

#include "sim/SimPermissions.h"
#include "sim/SimulatedDesktop.h"

namespace tuckbay::sim {

namespace {
    // A null handle or one of another class gives null, which the callers turn into
    // illegalArgument.
    const SimAXElement* simElement(const AXElement& element)
    {
        return dynamic_cast<const SimAXElement*>(element.get());
    }
}

SimAccessibility::SimAccessibility(SimulatedDesktop& desktop, SimPermissions& permissions)
    : m_desktop(desktop)
    , m_permissions(permissions)
{
}

AXElement SimAccessibility::createApplication(qint32 pid)
{
    return std::make_shared<SimAXElement>(SimAXElement::Kind::application, pid);
}

AXError SimAccessibility::setMessagingTimeout(const AXElement& element, std::chrono::duration<double> timeout)
{
    if (!m_permissions.isProcessTrusted())
        return AXError::apiDisabled;
    const SimAXElement* sim = simElement(element);
    if (!sim)
        return AXError::illegalArgument;
    // Stored in the element, not in the desktop; zero or less brings back the default of six
    // seconds.
    sim->setMessagingTimeout(timeout);
    return AXError::success;
}

AXAttributeResult SimAccessibility::copyAttributeValue(const AXElement& element, const QString& attribute)
{
    if (!m_permissions.isProcessTrusted())
        return { AXError::apiDisabled, {} };
    const SimAXElement* sim = simElement(element);
    if (!sim)
        return { AXError::illegalArgument, {} };
    return m_desktop.copyAttributeValue(*sim, attribute);
}

AXError SimAccessibility::performAction(const AXElement& element, const QString& action)
{
    if (!m_permissions.isProcessTrusted())
        return AXError::apiDisabled;
    const SimAXElement* sim = simElement(element);
    if (!sim)
        return AXError::illegalArgument;
    return m_desktop.performAction(*sim, action);
}

} // namespace tuckbay::sim

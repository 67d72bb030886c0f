#pragma once

#include "core/platform/ObjectRuntime.h"
#include "sim/Scenario.h"

namespace tuckbay::sim {

class SimulatedDesktop;

// The object runtime, with the private menu bar framework in the variant the scenario names: its
// configuration class (whose initialiser differs between variants) and its assertion class (with the
// one activation method the scenario names). An active assertion makes the desktop's menu bar keep to
// its lists. A message the real classes would not understand, or arguments of the wrong kind, answer nil
// here where the real runtime would stop the program.
class SimObjectRuntime final : public ObjectRuntime {
public:
    static constexpr auto frameworkPath = "/System/Library/PrivateFrameworks/MenuBarClientCore.framework";

    explicit SimObjectRuntime(SimulatedDesktop& desktop);

    bool loadBundle(const QString& path) override;
    RuntimeClass lookUpClass(const QByteArray& name) override;
    RuntimeObject alloc(const RuntimeClass& cls) override;
    bool instancesRespondToSelector(const RuntimeClass& cls, const QByteArray& selector) override;
    bool respondsToSelector(const RuntimeObject& object, const QByteArray& selector) override;
    std::optional<QByteArray> methodArgumentType(
        const RuntimeClass& cls, const QByteArray& selector, unsigned index) override;
    RuntimeObject send(const RuntimeObject& receiver, const QByteArray& selector,
        const std::vector<RuntimeArgument>& arguments) override;

private:
    class Class;
    class Configuration;
    class Assertion;

    RuntimeObject sendToConfiguration(const std::shared_ptr<Configuration>& configuration,
        const QByteArray& selector, const std::vector<RuntimeArgument>& arguments);
    RuntimeObject sendToAssertion(const std::shared_ptr<Assertion>& assertion, const QByteArray& selector,
        const std::vector<RuntimeArgument>& arguments);
    void activate(const std::shared_ptr<Assertion>& assertion, const RuntimeObject& configuration,
        const CompletionHandler& completion);

    SimulatedDesktop& m_desktop;
    const OsSpec m_os;
    bool m_loaded = false;
    std::shared_ptr<const Class> m_configurationClass;
    std::shared_ptr<const Class> m_assertionClass;
};

} // namespace tuckbay::sim

#pragma once

#include "core/platform/ObjectRuntime.h"
#include "sim/Scenario.h"

namespace tuckbay::sim {

class SimulatedDesktop;

// The object runtime, with the private menu bar framework in the variant the scenario names: its
// configuration class (whose initialiser differs between variants) and its assertion class (with or
// without an initialiser that takes the configuration, and with the activation methods the scenario
// names). An active assertion makes the desktop's menu bar keep to its lists.
//
// It is exact: a message the receiver does not understand, or arguments that are not of the kinds its
// method takes, would stop or derail the program on a real Mac. Here such a message is recorded as a
// "runtimeFault" event naming it and answers nil. Messaging nil answers nil, as it does there.
// Main thread only; completion handlers are called on the thread the scenario names.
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

    // Every message sent to an object, as "class selector", in order; faulty ones included.
    const QList<QByteArray>& messages() const { return m_messages; }

private:
    class Class;
    class Configuration;
    class Assertion;

    std::shared_ptr<const Class> classOf(const RuntimeObject& object) const;
    // Nothing when the message fits the method; otherwise what is wrong with it.
    static std::optional<QString> mismatch(
        const Class* cls, const QByteArray& selector, const std::vector<RuntimeArgument>& arguments);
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
    QList<QByteArray> m_messages;
};

} // namespace tuckbay::sim

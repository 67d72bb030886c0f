#include "sim/SimObjectRuntime.h"

#include "sim/SimulatedDesktop.h"

#include <QPointer>

namespace tuckbay::sim {

namespace {
    const QByteArray configurationInitialiser = "initWithAllowedSystemItems:allowedBundleIdentifiers:";
    const QByteArray setBundles = "setAllowedBundleIdentifiers:";
    const QByteArray setSystemItems = "setAllowedSystemItems:";

    // The allowed system items keep system items in the menu bar when they are a non-empty list, or -1.
    bool allowsSystemItems(const RuntimeArgument& argument)
    {
        if (const auto* list = std::get_if<QList<qint64>>(&argument))
            return !list->isEmpty();
        if (const auto* integer = std::get_if<qint64>(&argument))
            return *integer == -1;
        return false;
    }
}

class SimObjectRuntime::Class final : public RuntimeClassHandle {
public:
    Class(QByteArray name, QList<QByteArray> instanceMethods)
        : name(std::move(name))
        , instanceMethods(std::move(instanceMethods))
    {
    }

    const QByteArray name;
    const QList<QByteArray> instanceMethods;
};

class SimObjectRuntime::Configuration final : public RuntimeObjectHandle {
public:
    QStringList bundles;
    bool allowsSystemItems = false;
};

class SimObjectRuntime::Assertion final : public RuntimeObjectHandle {
public:
    explicit Assertion(SimulatedDesktop& desktop)
        : m_desktop(&desktop)
    {
    }

    // Releasing the assertion ends it, as invalidating it does.
    ~Assertion() override
    {
        if (m_desktop)
            m_desktop->invalidateAssertion(state);
    }

    // Shared with the desktop, which holds it weakly.
    const std::shared_ptr<AllowlistAssertion> state = std::make_shared<AllowlistAssertion>();

private:
    QPointer<SimulatedDesktop> m_desktop;
};

SimObjectRuntime::SimObjectRuntime(SimulatedDesktop& desktop)
    : m_desktop(desktop)
    , m_os(desktop.scenario().os)
{
    QList<QByteArray> configurationMethods = { "init", setBundles, setSystemItems };
    if (m_os.menuBarClientCore == ClientCoreVariant::objectParams
        || m_os.menuBarClientCore == ClientCoreVariant::intFirstParam)
        configurationMethods.append(configurationInitialiser);
    QList<QByteArray> assertionMethods = { "init", "initWithConfiguration:", "invalidate" };
    if (m_os.activation != QStringLiteral("none"))
        assertionMethods.append(m_os.activation.toLatin1());
    m_configurationClass = std::make_shared<Class>("MBAssessmentModeConfiguration", configurationMethods);
    m_assertionClass = std::make_shared<Class>("MBAssessmentModeAssertion", assertionMethods);
}

bool SimObjectRuntime::loadBundle(const QString& path)
{
    if (path != QLatin1String(frameworkPath) || m_os.menuBarClientCore == ClientCoreVariant::absent)
        return false;
    m_loaded = true;
    return true;
}

RuntimeClass SimObjectRuntime::lookUpClass(const QByteArray& name)
{
    if (!m_loaded || m_os.menuBarClientCore == ClientCoreVariant::classesMissing)
        return nullptr;
    for (const auto& cls : { m_configurationClass, m_assertionClass }) {
        if (cls->name == name)
            return cls;
    }
    return nullptr;
}

RuntimeObject SimObjectRuntime::alloc(const RuntimeClass& cls)
{
    if (cls == m_configurationClass)
        return std::make_shared<Configuration>();
    if (cls == m_assertionClass)
        return std::make_shared<Assertion>(m_desktop);
    return nullptr;
}

bool SimObjectRuntime::instancesRespondToSelector(const RuntimeClass& cls, const QByteArray& selector)
{
    const auto* simClass = dynamic_cast<const Class*>(cls.get());
    return simClass && simClass->instanceMethods.contains(selector);
}

bool SimObjectRuntime::respondsToSelector(const RuntimeObject& object, const QByteArray& selector)
{
    if (dynamic_cast<Configuration*>(object.get()))
        return instancesRespondToSelector(m_configurationClass, selector);
    if (dynamic_cast<Assertion*>(object.get()))
        return instancesRespondToSelector(m_assertionClass, selector);
    return false;
}

std::optional<QByteArray> SimObjectRuntime::methodArgumentType(
    const RuntimeClass& cls, const QByteArray& selector, unsigned index)
{
    if (!instancesRespondToSelector(cls, selector))
        return std::nullopt;
    const unsigned parameters = unsigned(selector.count(':'));
    if (index < 2)
        return index == 0 ? QByteArray("@") : QByteArray(":");
    if (index >= 2 + parameters)
        return std::nullopt;
    if (selector == configurationInitialiser && index == 2
        && m_os.menuBarClientCore == ClientCoreVariant::intFirstParam)
        return QByteArray("q");
    return QByteArray(
        selector.startsWith("activateWith") && selector.endsWith("Handler:") && index == 1 + parameters
            ? "@?"
            : "@");
}

RuntimeObject SimObjectRuntime::send(
    const RuntimeObject& receiver, const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    if (!respondsToSelector(receiver, selector))
        return nullptr;
    if (auto configuration = std::dynamic_pointer_cast<Configuration>(receiver))
        return sendToConfiguration(configuration, selector, arguments);
    return sendToAssertion(std::dynamic_pointer_cast<Assertion>(receiver), selector, arguments);
}

RuntimeObject SimObjectRuntime::sendToConfiguration(const std::shared_ptr<Configuration>& configuration,
    const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    if (selector == "init" && arguments.empty())
        return configuration;
    if (selector == setBundles && arguments.size() == 1
        && std::holds_alternative<QStringList>(arguments[0])) {
        configuration->bundles = std::get<QStringList>(arguments[0]);
        return nullptr;
    }
    if (selector == setSystemItems && arguments.size() == 1) {
        configuration->allowsSystemItems = allowsSystemItems(arguments[0]);
        return nullptr;
    }
    if (selector == configurationInitialiser && arguments.size() == 2) {
        const bool integerFirst = m_os.menuBarClientCore == ClientCoreVariant::intFirstParam;
        const bool firstFits = integerFirst ? std::holds_alternative<qint64>(arguments[0])
                                            : std::holds_alternative<QList<qint64>>(arguments[0]);
        if (!firstFits || !std::holds_alternative<QStringList>(arguments[1]))
            return nullptr;
        configuration->allowsSystemItems = allowsSystemItems(arguments[0]);
        configuration->bundles = std::get<QStringList>(arguments[1]);
        return configuration;
    }
    return nullptr;
}

RuntimeObject SimObjectRuntime::sendToAssertion(const std::shared_ptr<Assertion>& assertion,
    const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    auto objectAt = [&](size_t index) {
        const auto* object
            = index < arguments.size() ? std::get_if<RuntimeObject>(&arguments[index]) : nullptr;
        return object ? *object : nullptr;
    };
    auto handlerAt = [&](size_t index) {
        const auto* handler
            = index < arguments.size() ? std::get_if<CompletionHandler>(&arguments[index]) : nullptr;
        return handler ? *handler : CompletionHandler();
    };
    if (selector == "init" && arguments.empty())
        return assertion;
    if (selector == "initWithConfiguration:") {
        const auto configuration = std::dynamic_pointer_cast<Configuration>(objectAt(0));
        if (!configuration)
            return nullptr;
        assertion->state->bundles = configuration->bundles;
        assertion->state->allowsSystemItems = configuration->allowsSystemItems;
        return assertion;
    }
    if (selector == "invalidate") {
        m_desktop.invalidateAssertion(assertion->state);
        return nullptr;
    }
    if (selector == "activateWithConfiguration:completionHandler:")
        activate(assertion, objectAt(0), handlerAt(1));
    else if (selector == "activateWithConfiguration:")
        activate(assertion, objectAt(0), {});
    else if (selector == "activateWithCompletionHandler:")
        activate(assertion, nullptr, handlerAt(0));
    else if (selector == "activate")
        activate(assertion, nullptr, {});
    return nullptr;
}

void SimObjectRuntime::activate(const std::shared_ptr<Assertion>& assertion,
    const RuntimeObject& configuration, const CompletionHandler& completion)
{
    if (const auto given = std::dynamic_pointer_cast<Configuration>(configuration)) {
        assertion->state->bundles = given->bundles;
        assertion->state->allowsSystemItems = given->allowsSystemItems;
    }
    m_desktop.activateAssertion(assertion->state);
    if (!completion)
        return;
    // The system answers later, and an error leaves the assertion in force.
    QMetaObject::invokeMethod(
        &m_desktop, [completion, error = m_os.activationError] { completion(error); }, Qt::QueuedConnection);
}

} // namespace tuckbay::sim

/*
 * Answers Objective-C messages with C++ objects, checking each message against a table of
 * selectors and parameter kinds. The constructor builds two such tables from the scenario;
 * loadBundle must succeed before lookUpClass hands them out, alloc makes an object for one of
 * them, and send logs the message, checks it and dispatches on the receiver's type. The bundle
 * list and the system item flag travel from a configuration into the assertion's shared state, at
 * initialisation or at activation, and the desktop is then given that state.
 */
#include "sim/SimObjectRuntime.h"

#include "sim/SimulatedDesktop.h"

#include <QPointer>
#include <algorithm>
#include <thread>

namespace tuckbay::sim {

namespace {
    const QByteArray configurationInitialiser = "initWithAllowedSystemItems:allowedBundleIdentifiers:";
    const QByteArray setBundles = "setAllowedBundleIdentifiers:";
    const QByteArray setSystemItems = "setAllowedSystemItems:";

    // The kinds of argument, in the order of RuntimeArgument's alternatives.
    enum class Kind { integer, numbers, strings, object, block };

    Kind kindOf(const RuntimeArgument& argument)
    {
        // The variant's index counts from 0 as the enum does, so the two have to be reordered
        // together; otherwise arguments would be checked as the wrong kind.
        return Kind(argument.index());
    }

    QString kindName(Kind kind)
    {
        switch (kind) {
        case Kind::integer:
            return QStringLiteral("an integer");
        case Kind::numbers:
            return QStringLiteral("an array of numbers");
        case Kind::strings:
            return QStringLiteral("an array of strings");
        case Kind::object:
            return QStringLiteral("an object");
        case Kind::block:
            return QStringLiteral("a block");
        }
        // Reached only by a value outside the enum. With no default case above, compilers can warn
        // when a new kind has no name yet.
        return {};
    }

    // Objective-C type encodings: q is a 64-bit integer, @ an object and @? a block. Both array
    // kinds are objects at this level, so their codes don't tell numbers from strings.
    QByteArray typeCode(Kind kind)
    {
        if (kind == Kind::integer)
            return "q";
        return kind == Kind::block ? "@?" : "@";
    }

    // The parameters leave out the receiver and the selector, which every Objective-C method takes
    // first; methodArgumentType allows for them in its numbering.
    struct Method {
        QByteArray selector;
        std::vector<Kind> parameters;
    };

    Method activationMethod(const QString& selector)
    {
        if (selector == QStringLiteral("activateWithConfiguration:completionHandler:"))
            return { selector.toLatin1(), { Kind::object, Kind::block } };
        if (selector == QStringLiteral("activateWithConfiguration:"))
            return { selector.toLatin1(), { Kind::object } };
        if (selector == QStringLiteral("activateWithCompletionHandler:"))
            return { selector.toLatin1(), { Kind::block } };
        // Any other name becomes a method without parameters, so the scenario can name further
        // activation selectors. sendToAssertion handles those in its last branch.
        return { selector.toLatin1(), {} };
    }

    // The allowed system items keep system items in the menu bar when they are a non-empty list, or -1.
    bool allowsSystemItems(const RuntimeArgument& argument)
    {
        // Only emptiness counts, not the numbers in the list: [5] allows system items and [] does
        // not. As an integer, -1 allows them and 0 does not. Any other kind would make std::get
        // throw, so mismatch must have passed the argument first.
        if (const auto* list = std::get_if<QList<qint64>>(&argument))
            return !list->isEmpty();
        return std::get<qint64>(argument) == -1;
    }
}

class SimObjectRuntime::Class final : public RuntimeClassHandle {
public:
    Class(QByteArray name, std::vector<Method> methods)
        : name(std::move(name))
        , methods(std::move(methods))
    {
    }

    // The result points into the const vector, so it is good for as long as the Class lives. If a
    // selector is listed twice, the first entry wins.
    const Method* method(const QByteArray& selector) const
    {
        const auto it = std::ranges::find(methods, selector, &Method::selector);
        return it == methods.end() ? nullptr : &*it;
    }

    const QByteArray name;
    const std::vector<Method> methods;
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
        // The pointer turns null when the desktop is destroyed, so an assertion may outlive the
        // desktop.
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
    std::vector<Method> configurationMethods
        = { { "init", {} }, { setBundles, { Kind::strings } }, { setSystemItems, { Kind::numbers } } };
    // Decides whether the initialiser takes an integer or a list of numbers first. In the
    // remaining variants it isn't listed at all, so sending it is a fault and a configuration gets
    // its values through the two setters.
    const ClientCoreVariant variant = m_os.menuBarClientCore;
    if (variant == ClientCoreVariant::intFirstParam)
        configurationMethods.push_back({ configurationInitialiser, { Kind::integer, Kind::strings } });
    else if (variant == ClientCoreVariant::objectParams || variant == ClientCoreVariant::assertionInitOnly)
        configurationMethods.push_back({ configurationInitialiser, { Kind::numbers, Kind::strings } });
    std::vector<Method> assertionMethods = { { "init", {} }, { "invalidate", {} } };
    // Without this initialiser, a configuration can reach the assertion only as an argument of an
    // activation method.
    if (variant != ClientCoreVariant::assertionInitOnly)
        assertionMethods.push_back({ "initWithConfiguration:", { Kind::object } });
    for (const QString& activation : m_os.activations)
        assertionMethods.push_back(activationMethod(activation));
    m_configurationClass = std::make_shared<Class>("MBAssessmentModeConfiguration", configurationMethods);
    m_assertionClass = std::make_shared<Class>("MBAssessmentModeAssertion", assertionMethods);
}

bool SimObjectRuntime::loadBundle(const QString& path)
{
    // A failed call leaves m_loaded as it was, so it does not undo an earlier success.
    if (path != QLatin1String(frameworkPath) || m_os.menuBarClientCore == ClientCoreVariant::absent)
        return false;
    m_loaded = true;
    return true;
}

RuntimeClass SimObjectRuntime::lookUpClass(const QByteArray& name)
{
    // loadBundle still succeeds in the classesMissing variant, so a caller there finds the
    // framework but no class in it.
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
    // Handles are compared by identity, so a null handle or one from elsewhere gives no object.
    if (cls == m_configurationClass)
        return std::make_shared<Configuration>();
    if (cls == m_assertionClass)
        return std::make_shared<Assertion>(m_desktop);
    return nullptr;
}

bool SimObjectRuntime::instancesRespondToSelector(const RuntimeClass& cls, const QByteArray& selector)
{
    // The cast gives null for a null or foreign handle, which then counts as having no methods.
    const auto* simClass = dynamic_cast<const Class*>(cls.get());
    return simClass && simClass->method(selector);
}

std::shared_ptr<const SimObjectRuntime::Class> SimObjectRuntime::classOf(const RuntimeObject& object) const
{
    if (dynamic_cast<Configuration*>(object.get()))
        return m_configurationClass;
    if (dynamic_cast<Assertion*>(object.get()))
        return m_assertionClass;
    return nullptr;
}

bool SimObjectRuntime::respondsToSelector(const RuntimeObject& object, const QByteArray& selector)
{
    // A null object has no class, so it responds to no selector.
    return instancesRespondToSelector(classOf(object), selector);
}

std::optional<QByteArray> SimObjectRuntime::methodArgumentType(
    const RuntimeClass& cls, const QByteArray& selector, unsigned index)
{
    const auto* simClass = dynamic_cast<const Class*>(cls.get());
    const Method* method = simClass ? simClass->method(selector) : nullptr;
    if (!method)
        return std::nullopt;
    // Indexes count as in the Objective-C runtime: 0 is the receiver, 1 the selector, and declared
    // parameters start at 2. For the configuration initialiser with an integer first, index 2
    // gives q, 3 gives @ and 4 gives nothing.
    if (index < 2)
        return index == 0 ? QByteArray("@") : QByteArray(":");
    if (index - 2 >= method->parameters.size())
        return std::nullopt;
    return typeCode(method->parameters[index - 2]);
}

std::optional<QString> SimObjectRuntime::mismatch(
    const Class* cls, const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    const Method* method = cls ? cls->method(selector) : nullptr;
    if (!method)
        return QStringLiteral("unrecognised selector");
    // The loop below indexes the parameters by argument position, so the counts have to agree
    // before it runs.
    if (arguments.size() != method->parameters.size())
        return QStringLiteral("takes %1 arguments, got %2")
            .arg(method->parameters.size())
            .arg(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Only kinds are compared, so a null object passes as an object. Positions in the text
        // count from 1.
        if (kindOf(arguments[i]) != method->parameters[i])
            return QStringLiteral("argument %1 is %2 where the method takes %3")
                .arg(QString::number(i + 1), kindName(kindOf(arguments[i])), kindName(method->parameters[i]));
    }
    return std::nullopt;
}

RuntimeObject SimObjectRuntime::send(
    const RuntimeObject& receiver, const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    if (!receiver)
        return nullptr;
    const std::shared_ptr<const Class> cls = classOf(receiver);
    const QByteArray className = cls ? cls->name : QByteArray("unknown");
    // Messages to nil have returned by now and leave no entry.
    m_messages.append(className + ' ' + selector);
    if (const std::optional<QString> problem = mismatch(cls.get(), selector, arguments)) {
        m_desktop.events().record(QStringLiteral("runtimeFault"),
            { { QStringLiteral("receiver"), QString::fromLatin1(className) },
                { QStringLiteral("selector"), QString::fromLatin1(selector) },
                { QStringLiteral("problem"), *problem } });
        return nullptr;
    }
    if (auto configuration = std::dynamic_pointer_cast<Configuration>(receiver))
        return sendToConfiguration(configuration, selector, arguments);
    // The check fails for a receiver without a class, so what is not a configuration here is an
    // assertion and the cast succeeds.
    return sendToAssertion(std::dynamic_pointer_cast<Assertion>(receiver), selector, arguments);
}

// The arguments are of the method's kinds by now.
RuntimeObject SimObjectRuntime::sendToConfiguration(const std::shared_ptr<Configuration>& configuration,
    const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    if (selector == setBundles) {
        configuration->bundles = std::get<QStringList>(arguments[0]);
        // Setters answer nil, as methods without a result; initialisers answer the receiver, which
        // the caller goes on with.
        return nullptr;
    }
    if (selector == setSystemItems) {
        configuration->allowsSystemItems = allowsSystemItems(arguments[0]);
        return nullptr;
    }
    if (selector == configurationInitialiser) {
        configuration->allowsSystemItems = allowsSystemItems(arguments[0]);
        configuration->bundles = std::get<QStringList>(arguments[1]);
    }
    return configuration; // this initialiser or init
}

RuntimeObject SimObjectRuntime::sendToAssertion(const std::shared_ptr<Assertion>& assertion,
    const QByteArray& selector, const std::vector<RuntimeArgument>& arguments)
{
    // These read the arguments only when called. They must stay inside the branches, since an
    // argument exists only for selectors whose method takes it.
    auto objectAt = [&](size_t index) { return std::get<RuntimeObject>(arguments[index]); };
    auto handlerAt = [&](size_t index) { return std::get<CompletionHandler>(arguments[index]); };
    if (selector == "init")
        return assertion;
    if (selector == "initWithConfiguration:") {
        const auto configuration = std::dynamic_pointer_cast<Configuration>(objectAt(0));
        // A null object, or one of another class, passes the kind check and is caught here:
        // initialising answers nil and records no fault.
        if (!configuration)
            return nullptr;
        // The values are copied, so later changes to the configuration don't reach this assertion.
        assertion->state->bundles = configuration->bundles;
        assertion->state->allowsSystemItems = configuration->allowsSystemItems;
        return assertion;
    }
    if (selector == "invalidate")
        m_desktop.invalidateAssertion(assertion->state);
    else if (selector == "activateWithConfiguration:completionHandler:")
        activate(assertion, objectAt(0), handlerAt(1));
    else if (selector == "activateWithConfiguration:")
        activate(assertion, objectAt(0), {});
    else if (selector == "activateWithCompletionHandler:")
        activate(assertion, nullptr, handlerAt(0));
    else
        activate(assertion, nullptr, {});
    return nullptr;
}

void SimObjectRuntime::activate(const std::shared_ptr<Assertion>& assertion,
    const RuntimeObject& configuration, const CompletionHandler& completion)
{
    // Without a configuration the state keeps what initWithConfiguration: gave it, or its
    // defaults. One given here replaces both values.
    if (const auto given = std::dynamic_pointer_cast<Configuration>(configuration)) {
        assertion->state->bundles = given->bundles;
        assertion->state->allowsSystemItems = given->allowsSystemItems;
    }
    m_desktop.activateAssertion(assertion->state);
    if (!completion)
        return;
    // The system answers later, and an error leaves the assertion in force.
    QMetaObject::invokeMethod(
        &m_desktop,
        [completion, error = m_os.activationError, thread = m_os.completionThread] {
            // Runs from the event loop of the desktop's thread, after send has returned, and is
            // dropped if the desktop is destroyed first. The handler and the error are captured by
            // value because the caller's arguments may be gone by then.
            if (thread == CompletionThread::main) {
                completion(error);
                return;
            }
            // A thread of the system's own, waited for so that what the handler hands on to the main
            // thread is there when the ready tasks have run.
            std::thread(completion, error).join();
        },
        Qt::QueuedConnection);
}

} // namespace tuckbay::sim

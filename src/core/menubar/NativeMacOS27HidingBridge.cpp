/*
 * Hides menu bar items by handing the system a list of bundle identifiers that may stay visible,
 * through classes looked up by name at run time. The constructor loads the framework and settles
 * availability; applyAllowlist() then widens the requested set, builds a configuration, activates
 * an assertion with it and only afterwards invalidates the one before. clearHiding() ends the
 * current assertion without a successor. The active assertion and the set it was made from change
 * together, which is how a repeated request is recognised. Failures show up in the status message,
 * since applyAllowlist() returns nothing.
 */
#include "core/menubar/NativeMacOS27HidingBridge.h"

#include "core/common/AssignIfChanged.h"

#include <QCoreApplication>
#include <QPointer>
#include <numeric>

namespace tuckbay {

namespace {

    const QString frameworkPath
        = QStringLiteral("/System/Library/PrivateFrameworks/MenuBarClientCore.framework");
    const QByteArray configurationClassName = "MBAssessmentModeConfiguration";
    const QByteArray assertionClassName = "MBAssessmentModeAssertion";
    const QByteArray configurationInitialiser = "initWithAllowedSystemItems:allowedBundleIdentifiers:";

    const QString defaultOwnBundleIdentifier = QStringLiteral("com.quaywright.tuckbay");
    // Reads the constant above, which works because these namespace-scope objects are initialised
    // in the order they are defined; keep that order.
    const QStringList ownBundleIdentifiers
        = { defaultOwnBundleIdentifier, QStringLiteral("com.kestrel.tuckbay") };
    // Discovery's list of system bundles also names com.apple.MenuBarAgent; it is left out here on
    // purpose. MenuBarAgent is the agent that enforces this allowlist, not one whose items it lets through.
    const QStringList systemBundleIdentifiers = {
        QStringLiteral("com.apple.controlcenter"),
        QStringLiteral("com.apple.systemuiserver"),
        QStringLiteral("com.apple.TextInputMenuAgent"),
        QStringLiteral("com.apple.Spotlight"),
        QStringLiteral("com.apple.Siri"),
        QStringLiteral("com.apple.AirPlayUIAgent"),
        QStringLiteral("com.apple.notificationcenterui"),
    };

    QList<qint64> allSystemItems()
    {
        QList<qint64> items(256);
        std::iota(items.begin(), items.end(), 0);
        return items;
    }

    bool isObjectType(const std::optional<QByteArray>& typeCode)
    {
        // Objective-C type encodings begin with @ for objects, and more may follow, as in @? for a
        // block, hence the prefix test. An unknown type counts as not an object.
        return typeCode && typeCode->startsWith('@');
    }

} // namespace

NativeMacOS27HidingBridge::NativeMacOS27HidingBridge(ObjectRuntime& runtime,
    std::optional<QString> ownBundleIdentifier, bool enforceApplicationsPath, QString appBundlePath,
    QObject* parent)
    : QObject(parent)
    , m_runtime(runtime)
    , m_ownBundleIdentifier(std::move(ownBundleIdentifier))
    , m_enforceApplicationsPath(enforceApplicationsPath)
    , m_appBundlePath(std::move(appBundlePath))
{
    // Runs before a caller can connect to statusMessageChanged, so the first status has to be read
    // through statusMessage().
    loadFrameworkIfNeeded();
}

bool NativeMacOS27HidingBridge::isInstalledInApplications() const
{
    // A pure text test on a path that is fixed at construction, so the answer does not change
    // while the bridge lives. /Applications/Utilities/X.app passes; the same bundle under a home
    // folder does not, nor does a path with a trailing slash. Bundles nested inside Xcode.app are
    // excluded although they share the prefix.
    return (m_appBundlePath.startsWith(QLatin1String("/Applications/"))
               || m_appBundlePath.startsWith(QLatin1String("/System/Applications/")))
        && m_appBundlePath.endsWith(QLatin1String(".app"))
        && !m_appBundlePath.startsWith(QLatin1String("/Applications/Xcode.app"));
}

void NativeMacOS27HidingBridge::loadFrameworkIfNeeded()
{
    if (m_frameworkLoaded)
        return;
    // Set before the attempt, so a failed load is not tried again: the flag means tried, and
    // m_isAvailable holds the result.
    m_frameworkLoaded = true;

    if (!m_runtime.loadBundle(frameworkPath)) {
        m_isAvailable = false;
        setStatusMessage(tr("MenuBarClientCore.framework not found on this macOS version"));
        return;
    }
    RuntimeClass configClass = m_runtime.lookUpClass(configurationClassName);
    RuntimeClass assertionClass = m_runtime.lookUpClass(assertionClassName);
    if (!configClass || !assertionClass) {
        m_isAvailable = false;
        setStatusMessage(tr("MBAssessmentMode classes unavailable in MenuBarClientCore"));
        return;
    }
    m_configClass = std::move(configClass);
    m_assertionClass = std::move(assertionClass);
    m_isAvailable = true;

    m_requiresMoveToApplications = m_enforceApplicationsPath && !isInstalledInApplications();
    // Said at start, before anything was hidden: Tuckbay was most likely opened where it was downloaded.
    // applyAllowlist() words its refusal differently on purpose, so that the status line alone tells
    // whether hiding was ever asked for.
    setStatusMessage(m_requiresMoveToApplications
            ? tr("Paused — move Tuckbay.app to /Applications so macOS 27 keeps its icon visible")
            : tr("Ready (macOS 27 native MenuBarAgent allowlist)"));
}

void NativeMacOS27HidingBridge::applyAllowlist(
    const QSet<QString>& visibleBundleIDs, bool includeSystemBundles)
{
    loadFrameworkIfNeeded();
    if (!m_isAvailable || !m_configClass || !m_assertionClass)
        return;
    if (m_enforceApplicationsPath && !isInstalledInApplications()) {
        m_requiresMoveToApplications = true;
        // clearHiding() writes its own inactive status, so the refusal text has to come after it.
        clearHiding();
        // Not the start's "move" wording: this one says that a request to hide was refused.
        setStatusMessage(QStringLiteral(
            "Paused — install Tuckbay.app in /Applications so macOS 27 keeps its icon visible"));
        return;
    }
    m_requiresMoveToApplications = false;

    QSet<QString> allowed = visibleBundleIDs;
    // Both known identifiers are added below in any case, so the one passed to the constructor
    // makes a difference only when it is neither of them.
    allowed.insert(m_ownBundleIdentifier.value_or(defaultOwnBundleIdentifier));
    for (const QString& own : ownBundleIdentifiers)
        allowed.insert(own);
    if (includeSystemBundles) {
        for (const QString& system : systemBundleIdentifiers)
            allowed.insert(system);
    }
    // The set alone is not enough: without an active assertion nothing is in force, and even an
    // unchanged request has to go through.
    if (m_activeAssertion && allowed == m_lastAppliedBundleIDs)
        return;

    // A QSet iterates in no fixed order; sorting yields the same list for the same set.
    QStringList sortedAllowed(allowed.cbegin(), allowed.cend());
    sortedAllowed.sort();
    const RuntimeObject configuration = buildConfiguration(m_configClass, sortedAllowed);
    // Leaving here, or on a failed activation below, keeps the earlier assertion and its set
    // untouched, so the previous allowlist stays and the same request can be tried again.
    if (!configuration) {
        setStatusMessage(tr("Could not construct MBAssessmentModeConfiguration"));
        return;
    }
    const RuntimeObject assertion = activateAssertion(m_assertionClass, configuration);
    if (!assertion) {
        setStatusMessage(tr("Could not activate MBAssessmentModeAssertion"));
        return;
    }
    // The new assertion is in force before the old one ends, so hidden items never flash back.
    const RuntimeObject previous = std::exchange(m_activeAssertion, assertion);
    m_lastAppliedBundleIDs = allowed;
    if (previous)
        invalidate(previous);
    // Counts what the caller asked for, not what was allowed: 3 requested apps, the 2 own
    // identifiers and the 7 system bundles make 12 allowed entries when none coincide, yet the
    // text says 3.
    setStatusMessage(
        tr("Active — %n Always Visible app(s) shown in menu bar", "", int(visibleBundleIDs.size())));
}

void NativeMacOS27HidingBridge::clearHiding()
{
    if (m_activeAssertion)
        invalidate(std::exchange(m_activeAssertion, nullptr));
    m_lastAppliedBundleIDs.clear();
    // An unavailable bridge keeps the message that says why.
    if (m_isAvailable)
        setStatusMessage(tr("Inactive — all menu bar items visible"));
}

RuntimeObject NativeMacOS27HidingBridge::buildConfiguration(
    const RuntimeClass& configClass, const QStringList& allowedBundles)
{
    const QList<qint64> systemItems = allSystemItems();
    if (m_runtime.instancesRespondToSelector(configClass, configurationInitialiser)) {
        if (const RuntimeObject instance = m_runtime.alloc(configClass)) {
            // Arguments 0 and 1 of an Objective-C method are the receiver and the selector, so 2
            // and 3 are the two declared ones. Their types are checked first because an object
            // passed where an integer is expected, or the reverse, would be misread.
            const bool firstIsObject
                = isObjectType(m_runtime.methodArgumentType(configClass, configurationInitialiser, 2));
            const bool secondIsObject
                = isObjectType(m_runtime.methodArgumentType(configClass, configurationInitialiser, 3));
            RuntimeObject result;
            // Builds whose first parameter is a plain integer take -1 for "all system items".
            if (firstIsObject && secondIsObject)
                result = m_runtime.send(instance, configurationInitialiser, { systemItems, allowedBundles });
            else if (secondIsObject)
                result = m_runtime.send(instance, configurationInitialiser, { qint64(-1), allowedBundles });
            if (result)
                return result;
        }
    }
    // Also reached when the longer initialiser exists but its types did not match or it returned
    // nothing; this path allocates a fresh instance rather than reusing that one.
    if (m_runtime.instancesRespondToSelector(configClass, "init")) {
        if (const RuntimeObject instance = m_runtime.alloc(configClass)) {
            const RuntimeObject result = m_runtime.send(instance, "init", {});
            if (result && m_runtime.respondsToSelector(result, "setAllowedBundleIdentifiers:"))
                m_runtime.send(result, "setAllowedBundleIdentifiers:", { allowedBundles });
            if (result && m_runtime.respondsToSelector(result, "setAllowedSystemItems:"))
                m_runtime.send(result, "setAllowedSystemItems:", { systemItems });
            return result;
        }
    }
    return nullptr;
}

RuntimeObject NativeMacOS27HidingBridge::activateAssertion(
    const RuntimeClass& assertionClass, const RuntimeObject& configuration)
{
    RuntimeObject assertion;
    RuntimeObject instance;
    bool configured = false;
    if (m_runtime.instancesRespondToSelector(assertionClass, "initWithConfiguration:")
        && (instance = m_runtime.alloc(assertionClass))) {
        assertion = m_runtime.send(instance, "initWithConfiguration:", { configuration });
        configured = true;
    } else if (m_runtime.instancesRespondToSelector(assertionClass, "init")
        && (instance = m_runtime.alloc(assertionClass)))
        assertion = m_runtime.send(instance, "init", {});
    if (!assertion)
        return nullptr;

    // The system may answer on any thread; only the status text changes, on the main thread, and only
    // while this bridge still exists.
    const CompletionHandler completion = [self = QPointer(this)](const std::optional<QString>& error) {
        if (!error)
            return;
        // Queuing also fixes the order: even if the system answers during activation, the warning
        // arrives after applyAllowlist() has written its active status and is not overwritten by
        // it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, text = tr("Activation warning: %1").arg(*error)] {
                if (self)
                    self->setStatusMessage(text);
            },
            Qt::QueuedConnection);
    };
    // Selectors that take the configuration come first, since they work however the assertion was
    // initialised; within each pair the one that can report an error is preferred.
    if (m_runtime.respondsToSelector(assertion, "activateWithConfiguration:completionHandler:"))
        m_runtime.send(
            assertion, "activateWithConfiguration:completionHandler:", { configuration, completion });
    else if (m_runtime.respondsToSelector(assertion, "activateWithConfiguration:"))
        m_runtime.send(assertion, "activateWithConfiguration:", { configuration });
    // An assertion made without its configuration would allow nothing, Tuckbay's own items included.
    else if (!configured)
        return nullptr;
    else if (m_runtime.respondsToSelector(assertion, "activateWithCompletionHandler:"))
        m_runtime.send(assertion, "activateWithCompletionHandler:", { completion });
    else if (m_runtime.respondsToSelector(assertion, "activate"))
        m_runtime.send(assertion, "activate", {});
    else
        return nullptr;
    // A returned assertion means that an activation call was sent, not that the system accepted
    // it: a later error changes only the status text, and isHiding() stays true.
    return assertion;
}

void NativeMacOS27HidingBridge::invalidate(const RuntimeObject& assertion)
{
    if (m_runtime.respondsToSelector(assertion, "invalidate"))
        m_runtime.send(assertion, "invalidate", {});
}

void NativeMacOS27HidingBridge::setStatusMessage(const QString& message)
{
    assignIfChanged(this, m_statusMessage, message, &NativeMacOS27HidingBridge::statusMessageChanged);
}

} // namespace tuckbay

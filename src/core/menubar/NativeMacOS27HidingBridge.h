#pragma once

#include "core/platform/ObjectRuntime.h"

#include <QObject>
#include <QSet>

namespace tuckbay {

// Reaches the system's own menu bar allowlist (a private framework of macOS 27, loaded at run time and
// probed by selector before anything is called). Keeps exactly one active assertion, always allows
// Tuckbay itself, and refuses to act while Tuckbay does not live in an applications folder, where the
// system would stop showing Tuckbay's own status item. Every failure becomes the status message.
// Main thread only.
class NativeMacOS27HidingBridge final : public QObject {
    Q_OBJECT

public:
    // Loads the framework at once.
    NativeMacOS27HidingBridge(ObjectRuntime& runtime, std::optional<QString> ownBundleIdentifier,
        bool enforceApplicationsPath, QString appBundlePath, QObject* parent = nullptr);

    bool isAvailable() const { return m_isAvailable; }
    // An allowlist is in force.
    bool isHiding() const { return m_activeAssertion != nullptr; }
    bool requiresMoveToApplications() const { return m_requiresMoveToApplications; }
    const QString& statusMessage() const { return m_statusMessage; }
    bool isInstalledInApplications() const;

    void applyAllowlist(const QSet<QString>& visibleBundleIDs, bool includeSystemBundles);
    void clearHiding();

signals:
    void statusMessageChanged();

private:
    void loadFrameworkIfNeeded();
    RuntimeObject buildConfiguration(const RuntimeClass& configClass, const QStringList& allowedBundles);
    RuntimeObject activateAssertion(const RuntimeClass& assertionClass, const RuntimeObject& configuration);
    void invalidate(const RuntimeObject& assertion);
    void setStatusMessage(const QString& message);

    ObjectRuntime& m_runtime;
    bool m_frameworkLoaded = false;
    RuntimeClass m_configClass;
    RuntimeClass m_assertionClass;
    RuntimeObject m_activeAssertion;
    QSet<QString> m_lastAppliedBundleIDs;
    bool m_isAvailable = false;
    bool m_requiresMoveToApplications = false;
    QString m_statusMessage = tr("Not initialized");
    const std::optional<QString> m_ownBundleIdentifier;
    const bool m_enforceApplicationsPath;
    const QString m_appBundlePath;
};

} // namespace tuckbay

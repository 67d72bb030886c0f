#pragma once

#include "core/platform/Workspace.h"

#include <map>

namespace tuckbay::sim {

class SimulatedDesktop;
struct AppSpec;

// The running applications of the simulated desktop, with Tuckbay itself listed last.
class SimWorkspace final : public Workspace {
    Q_OBJECT

public:
    explicit SimWorkspace(SimulatedDesktop& desktop, QObject* parent = nullptr);

    QList<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> runningApplication(qint32 pid) override;
    RunningApplication currentApplication() override;
    std::optional<RunningApplication> menuBarOwningApplication() override;
    QString operatingSystemVersionString() override;
    bool activate(qint32 pid) override;
    bool openURL(const QUrl& url) override;
    QImage iconForFile(const QString& path) override;
    std::optional<QVariantMap> bundleInfoDictionary(const QString& bundlePath) override;

private:
    RunningApplication record(const AppSpec& app) const;

    SimulatedDesktop& m_desktop;
    // Made once on the main thread, so that readers on other threads only copy them.
    std::map<qint32, QImage> m_appIcons;
    QImage m_fileIcon;
};

} // namespace tuckbay::sim

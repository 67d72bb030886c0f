#pragma once

#include "core/platform/Workspace.h"

namespace tuckbay::xdg {

// The running applications as a Linux desktop's status items show them: an application runs while it
// publishes at least one item. Each item that arrives reads as a launch of its application and each one
// that leaves as a quit, so that the coordinator looks at the items again and applies the layout to them,
// as it does when a Mac application starts or ends. The tray's controller tells it what it sees.
class DesktopWorkspace final : public Workspace {
    Q_OBJECT

public:
    explicit DesktopWorkspace(RunningApplication own, QObject* parent = nullptr);

    // The application behind each item now, one entry per item; launches and quits are told for the
    // difference.
    void setItemApplications(const QList<RunningApplication>& applications);

    QList<RunningApplication> runningApplications() override { return m_applications; }
    std::optional<RunningApplication> runningApplication(qint32 pid) override;
    RunningApplication currentApplication() override { return m_own; }
    std::optional<RunningApplication> menuBarOwningApplication() override { return std::nullopt; }
    QString operatingSystemVersionString() override;
    bool activate(qint32) override { return false; }
    bool openURL(const QUrl& url) override;
    QImage iconForFile(const QString&) override { return {}; }
    std::optional<QVariantMap> bundleInfoDictionary(const QString&) override { return std::nullopt; }

private:
    const RunningApplication m_own;
    QList<RunningApplication> m_applications;
};

} // namespace tuckbay::xdg

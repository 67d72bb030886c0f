#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace tuckbay {

struct RunningApplication {
    qint32 processIdentifier = 0;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    std::optional<QString> bundlePath; // file path of the application bundle
    std::optional<QImage> icon;
};

// The running applications and what the system knows about application bundles. Launch and exit
// notifications are emitted on the main thread.
class Workspace : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // In the order the system lists them.
    virtual QList<RunningApplication> runningApplications() = 0;
    virtual std::optional<RunningApplication> runningApplication(qint32 pid) = 0;
    // This process itself: its pid, bundle identifier and bundle path.
    virtual RunningApplication currentApplication() = 0;
    // The application whose menus the menu bar shows, which need not be the active one: an application
    // without menus of its own leaves the menu bar to the one before it.
    virtual std::optional<RunningApplication> menuBarOwningApplication() = 0;

    // The human-readable version of the operating system, as process information gives it.
    virtual QString operatingSystemVersionString() = 0;

    // Answers whether the system accepted the request.
    virtual bool activate(qint32 pid) = 0;
    virtual bool openURL(const QUrl& url) = 0;

    virtual QImage iconForFile(const QString& path) = 0;
    // The bundle's information dictionary, or nothing when no bundle can be opened at that path.
    virtual std::optional<QVariantMap> bundleInfoDictionary(const QString& bundlePath) = 0;

signals:
    void didLaunchApplication(const tuckbay::RunningApplication& application);
    void didTerminateApplication(const tuckbay::RunningApplication& application);
};

} // namespace tuckbay

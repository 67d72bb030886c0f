#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace tuckbay {

struct BatteryState {
    int percent = 100; // 0 to 100
    bool onBattery = false; // false while on mains power

    friend bool operator==(const BatteryState&, const BatteryState&) = default;
};

struct NetworkInterface {
    QString name; // as the system names it: "en0", "utun3"
    QString displayName; // as a person knows it ("Wi-Fi"); the name when the system gives none

    friend bool operator==(const NetworkInterface&, const NetworkInterface&) = default;
};

struct FrontmostApplication {
    qint32 processIdentifier = 0;
    std::optional<QString> bundleIdentifier;

    friend bool operator==(const FrontmostApplication&, const FrontmostApplication&) = default;
};

// What the Mac is doing that an item's rule may watch. Each fact has its own change signal, emitted on the
// main thread only when the fact changed, so that a watcher reads a fact when it changes and never polls.
// Nothing for a fact the system does not know. Main thread only.
class SystemState : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Nothing when the Mac has no battery.
    virtual std::optional<BatteryState> battery() = 0;
    // The interfaces that are up, in the order the system lists them.
    virtual QList<NetworkInterface> networkInterfacesUp() = 0;
    // The name of the Focus mode that is on, or nothing when none is.
    virtual std::optional<QString> focusMode() = 0;
    virtual std::optional<FrontmostApplication> frontmostApplication() = 0;

signals:
    void batteryChanged();
    void networkInterfacesChanged();
    void focusModeChanged();
    void frontmostApplicationChanged();
};

} // namespace tuckbay

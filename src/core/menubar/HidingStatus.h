#pragma once

#include "core/models/AppSettings.h"

#include <QList>
#include <QObject>
#include <QString>

namespace tuckbay {

// What the windows show of the hiding in force, in the words of the desktop that hides: each backend
// offers the strategies it can carry out, under its own names.
class HidingStatus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The desktop, as Settings titles its hiding ("macOS 27").
    virtual QString desktopName() const = 0;
    virtual QList<MenuBarHidingStrategy> strategies() const = 0;
    virtual QString strategyName(MenuBarHidingStrategy strategy) const = 0;
    virtual QString strategySubtitle(MenuBarHidingStrategy strategy) const = 0;
    // What the hiding does now, or why it holds back.
    virtual QString statusSummary() const = 0;
    // Hiding holds back until Tuckbay is moved to an applications folder.
    virtual bool requiresMoveToApplications() const = 0;
    // The last word of the system service that hides, as it stands, without what the summary adds;
    // empty where the desktop hides by itself.
    virtual QString statusMessage() const = 0;

signals:
    void statusSummaryChanged();
    void requiresMoveToApplicationsChanged();
    void statusMessageChanged();
};

} // namespace tuckbay

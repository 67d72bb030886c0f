#pragma once

#include "app/TriggerFrameProvider.h"
#include "core/async/RepeatingTimer.h"
#include "core/platform/StatusBar.h"

#include <QObject>
#include <memory>

namespace tuckbay {

class AppCoordinator;
class Clock;
class Screens;

// Tuckbay's status item and the shelf's open and closed states, without the shelf panel: it follows the
// coordinator's requests so that the coordinator runs as it will with the real panel.
class HeadlessShelf final : public QObject, public TriggerFrameProvider {
    Q_OBJECT

public:
    static constexpr auto autosaveName = "com.kestrel.tuckbay.trigger";

    HeadlessShelf(AppCoordinator& coordinator, StatusBar& statusBar, Screens& screens, Clock& clock,
        QObject* parent = nullptr);
    ~HeadlessShelf() override;

    void openShelf();
    void closeShelf();
    void toggleShelf();
    void updateStatusBadge();
    // The status button's frame.
    std::optional<QRectF> triggerFrame() const override;

private:
    void setupStatusItem(StatusBar& statusBar, Clock& clock);
    void followCoordinator();
    static QImage makeMenuBarIcon();

    AppCoordinator& m_coordinator;
    Screens& m_screens;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<RepeatingTimer> m_badgeTimer;
};

} // namespace tuckbay

#pragma once

#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "sim/TuckbayDriver.h"
#include "tuckbay/AppDelegate.h"
#include "ui/shelf/ShelfPanelController.h"

#include <QSettings>
#include <QStringList>
#include <memory>

namespace tuckbay {

class TuckbaySystem;

// Tuckbay started on the simulated desktop as the application starts it, through its delegate, with the
// windows offscreen and no network, acting out a scenario's `tuckbay` steps with its own controls.
class SimulatedTuckbay final : public sim::TuckbayDriver {
public:
    SimulatedTuckbay(sim::SimulatedPlatform& platform, TaskRunner& tasks, const QString& layoutFilePath);
    ~SimulatedTuckbay() override;

    // The runner's starter.
    static std::unique_ptr<sim::TuckbayDriver> start(
        sim::SimulatedPlatform& platform, TaskRunner& tasks, const QString& layoutFilePath);

    void perform(const sim::step::Tuckbay& step) override;
    void writeOutput(QJsonObject& output) const override;

    // Until Tuckbay has quit.
    TuckbaySystem& system() { return m_delegate->system(); }
    AppDelegate& delegate() { return *m_delegate; }
    // Nothing once Tuckbay has quit.
    ui::ShelfPanelController* shelf() { return m_delegate ? m_delegate->shelfPanelController() : nullptr; }
    // Every notice posted, in order.
    const QStringList& toasts() const { return m_toasts; }

private:
    void quit();
    QJsonObject storeJson() const;
    QJsonObject coordinatorJson() const;

    sim::SimulatedPlatform& m_platform;
    OfflineHttpClient m_http;
    UnattendedAlertPresenter m_alerts;
    QSettings m_userDefaults; // beside the layout file
    // Gone once Tuckbay has quit, with its status item and windows; what it left is kept for the output.
    std::unique_ptr<AppDelegate> m_delegate;
    QJsonObject m_outputAtQuit;
    QStringList m_toasts;
};

} // namespace tuckbay

#pragma once

#include "scenario/OfflineHttpClient.h"
#include "scenario/UnattendedAlertPresenter.h"
#include "sim/TuckbayDriver.h"
#include "ui/shelf/ShelfPanelController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

namespace tuckbay {

class TuckbaySystem;

// Tuckbay started on the simulated desktop as the application starts it, with the shelf offscreen and
// no network, acting out a scenario's `tuckbay` steps through the same calls as its controls.
class SimulatedTuckbay final : public sim::TuckbayDriver {
public:
    SimulatedTuckbay(const PlatformPorts& ports, TaskRunner& tasks, const QString& layoutFilePath);
    ~SimulatedTuckbay() override;

    // The runner's starter.
    static std::unique_ptr<sim::TuckbayDriver> start(
        const PlatformPorts& ports, TaskRunner& tasks, const QString& layoutFilePath);

    void perform(const sim::step::Tuckbay& step) override;
    void writeOutput(QJsonObject& output) const override;

    TuckbaySystem& system() { return *m_system; }
    // Nothing once Tuckbay has quit.
    ui::ShelfPanelController* shelf() { return m_shelf; }
    // Every notice posted, in order.
    const QStringList& toasts() const { return m_toasts; }

private:
    void quit();
    void clickTile(const QString& rawID, bool secondary);
    void setSetting(const QString& key, const QJsonValue& value);
    void createShelf(const QString& name, const QString& accent);
    void setAlias(const QString& rawID, const QJsonValue& alias);
    QJsonObject storeJson() const;
    QJsonObject coordinatorJson() const;

    OfflineHttpClient m_http;
    UnattendedAlertPresenter m_alerts;
    std::unique_ptr<TuckbaySystem> m_system;
    QPointer<ui::ShelfPanelController> m_shelf;
    QStringList m_toasts;
    bool m_hasQuit = false;
};

} // namespace tuckbay

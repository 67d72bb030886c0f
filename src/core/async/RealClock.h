#pragma once

#include "core/async/Clock.h"

#include <QElapsedTimer>

namespace tuckbay {

// The application's clock: Qt timers on the main thread's event loop.
class RealClock final : public Clock {
    Q_OBJECT

public:
    explicit RealClock(QObject* parent = nullptr);
    ~RealClock() override;

    Duration now() const override;
    QDateTime currentDateTime() const override;

protected:
    QCoro::Task<bool> sleepFor(Duration duration, Cancellation cancellation) override;
    std::unique_ptr<RepeatingTimer> repeatEvery(Duration interval, std::function<void()> callback) override;
    void blockFor(Duration duration) override;

private:
    QElapsedTimer m_elapsed;
};

} // namespace tuckbay

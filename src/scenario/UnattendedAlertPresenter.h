#pragma once

#include "core/updates/AlertPresenter.h"

namespace tuckbay {

// Alerts with nobody in front of the screen: each is closed at once without a button.
class UnattendedAlertPresenter final : public AlertPresenter {
public:
    QCoro::Task<int> runModal(Alert alert) override;
};

} // namespace tuckbay

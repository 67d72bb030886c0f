#pragma once

#include "core/updates/AlertPresenter.h"

namespace tuckbay {

// Alerts as Qt message boxes, modal for the whole application. The box runs without a nested event
// loop: the awaiting task resumes when it closes.
class MessageBoxAlertPresenter final : public AlertPresenter {
public:
    QCoro::Task<int> runModal(Alert alert) override;
};

} // namespace tuckbay

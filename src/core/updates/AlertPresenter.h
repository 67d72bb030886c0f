#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

namespace tuckbay {

struct Alert {
    enum class Style { informational, warning };

    Style style = Style::informational;
    QString messageText;
    QString informativeText;
    // In order; the first is the default.
    QStringList buttons;
};

// The alert port: a modal dialog in front of everything else. Main thread only.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;

    // Brings the application to the front, shows the alert and answers, once it is dismissed, the index
    // of the button that ended it, or -1 when it was closed without one.
    virtual QCoro::Task<int> runModal(Alert alert) = 0;
};

} // namespace tuckbay

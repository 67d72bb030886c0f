#pragma once

#include "core/platform/AXElement.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <chrono>
#include <variant>
#include <vector>

namespace tuckbay {

// The result codes of the accessibility service. Callers treat every code but success as "absent".
enum class AXError {
    success,
    failure,
    illegalArgument,
    invalidUIElement,
    cannotComplete,
    attributeUnsupported,
    actionUnsupported,
    noValue,
    apiDisabled,
};

// A value read from an element. monostate stands for a successful read that carried nothing.
using AXValue = std::variant<std::monostate, QString, QPointF, QSizeF, AXElement, std::vector<AXElement>>;

struct AXAttributeResult {
    AXError error = AXError::success;
    AXValue value;

    bool isSuccess() const { return error == AXError::success; }
};

// Reads and acts on other applications' accessibility trees. Every call may come from any thread,
// and may block until the element's messaging timeout when the application does not answer.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    virtual AXElement createApplication(qint32 pid) = 0;
    // Later calls on this element give up after `timeout`.
    virtual AXError setMessagingTimeout(const AXElement& element, std::chrono::duration<double> timeout) = 0;
    virtual AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) = 0;
    virtual AXError performAction(const AXElement& element, const QString& action) = 0;
};

} // namespace tuckbay

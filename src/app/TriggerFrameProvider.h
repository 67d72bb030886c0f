#pragma once

#include <QRectF>
#include <optional>

namespace tuckbay {

// Where Tuckbay's own status item is, which the hiding engine needs and only the shelf's status item knows.
class TriggerFrameProvider {
public:
    virtual ~TriggerFrameProvider() = default;

    // With the origin at the top left of the primary display, y down, as discovery reports items; none
    // while the item has no place on screen.
    virtual std::optional<QRectF> triggerFrame() const = 0;
};

} // namespace tuckbay

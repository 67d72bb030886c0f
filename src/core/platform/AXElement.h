#pragma once

#include <memory>

namespace tuckbay {

// One element of another application's accessibility tree, as the accessibility backend made it.
// Backends subclass the handle; everything above the port only passes it back to the port.
class AXElementHandle {
public:
    virtual ~AXElementHandle() = default;
};

using AXElement = std::shared_ptr<const AXElementHandle>;

} // namespace tuckbay

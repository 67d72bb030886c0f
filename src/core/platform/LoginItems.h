#pragma once

namespace tuckbay {

enum class LoginItemStatus { notRegistered, enabled, requiresApproval, notFound };

// The main application's login item.
class LoginItems {
public:
    virtual ~LoginItems() = default;

    virtual LoginItemStatus mainAppStatus() = 0;
    // False when the system refused.
    virtual bool registerMainApp() = 0;
    virtual bool unregisterMainApp() = 0;
};

} // namespace tuckbay

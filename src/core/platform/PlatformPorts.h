#pragma once

namespace tuckbay {

class Accessibility;
class Clock;
class HIDEvents;
class HotKeys;
class LoginItems;
class ObjectRuntime;
class Permissions;
class ScreenCapture;
class Screens;
class StatusBar;
class SystemState;
class Workspace;

// Every macOS service Tuckbay uses, chosen in one place and handed to whoever needs some of them.
// The backend that fills it owns the services and outlives everything that holds the struct.
struct PlatformPorts {
    Accessibility& accessibility;
    Permissions& permissions;
    Workspace& workspace;
    HIDEvents& hidEvents;
    Screens& screens;
    ScreenCapture& screenCapture;
    StatusBar& statusBar;
    ObjectRuntime& objectRuntime;
    LoginItems& loginItems;
    HotKeys& hotKeys;
    Clock& clock;
    SystemState& systemState;
};

} // namespace tuckbay

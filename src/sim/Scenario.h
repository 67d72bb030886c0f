#pragma once

#include "core/models/KeyCombination.h"
#include "core/platform/HIDEvents.h"
#include "core/platform/LoginItems.h"
#include "core/platform/SystemState.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace tuckbay::sim {

// A desktop scenario as read from its file; every default here is the documented default.

// The camera housing at the top of a display: a gap in its menu bar where nothing shows. x is from the
// display's left edge.
struct NotchSpec {
    double x = 0;
    double width = 0;
};

struct DisplaySpec {
    double width = 1512;
    double height = 982;
    double menuBarHeight = 37;
    double scale = 2;
    std::optional<NotchSpec> notch;
};

// Which shape of the private menu bar framework the system has.
enum class ClientCoreVariant {
    absent,
    classesMissing,
    objectParams,
    intFirstParam,
    settersOnly,
    assertionInitOnly
};

// The thread on which the framework calls completion handlers.
enum class CompletionThread { main, background };

struct OsSpec {
    QString version = QStringLiteral("Version 27.0 (Build 27A5)");
    ClientCoreVariant menuBarClientCore = ClientCoreVariant::objectParams;
    // The assertion class's activation methods; none when empty.
    QStringList activations = { QStringLiteral("activateWithConfiguration:completionHandler:") };
    std::optional<QString> activationError;
    CompletionThread completionThread = CompletionThread::main;
};

struct PermissionsSpec {
    bool accessibility = true;
    bool screenRecording = true;
    bool grantOnPrompt = false;
    LoginItemStatus loginItem = LoginItemStatus::notRegistered;
    bool loginItemRegisterFails = false;
    bool hotkeyTaken = false;
};

// A combination another application holds; a Mac does not always say which one.
struct HeldHotkey {
    KeyCombination combination;
    std::optional<QString> holder;
};

struct TuckbaySpec {
    QString bundlePath = QStringLiteral("/Applications/Tuckbay.app");
    std::optional<QString> bundleIdentifier = QStringLiteral("com.quaywright.tuckbay");
    QString version = QStringLiteral("1.0.0");
};

struct ItemSpec {
    std::optional<QString> identifier;
    std::optional<QString> title;
    std::optional<QString> description;
    double width = 24;
    QString glyph = QStringLiteral("●");
    QColor color = QColor(0x3B, 0x82, 0xF6);
    bool pinned = false;
};

struct AppSpec {
    qint32 pid = 0;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> name;
    std::optional<QString> bundlePath;
    std::optional<QString> infoDisplayName;
    std::optional<QString> infoName;
    bool running = true;
    bool system = false;
    bool axResponsive = true;
    QStringList axActions = { QStringLiteral("AXPress"), QStringLiteral("AXShowMenu") };
    std::vector<ItemSpec> items;

    // How scenarios and the runner's output name the application's items.
    QString itemIDPrefix() const;
    QString itemID(int index) const;
};

struct NetworkInterfaceSpec {
    QString name;
    std::optional<QString> displayName; // the name stands for it without one
    bool up = true;
};

struct FocusSpec {
    QStringList modes = { QStringLiteral("Do Not Disturb"), QStringLiteral("Sleep"), QStringLiteral("Work") };
    std::optional<QString> on; // one of the modes, or nothing
};

enum class PermissionKind { accessibility, screenRecording };

namespace step {
    struct Wait {
        double seconds = 0;
    };
    struct Snapshot {
        QString label;
    };
    struct Launch {
        qint32 pid = 0;
    };
    struct Quit {
        qint32 pid = 0;
    };
    struct Grant {
        PermissionKind permission = PermissionKind::accessibility;
    };
    struct Revoke {
        PermissionKind permission = PermissionKind::accessibility;
    };
    struct Click {
        QPointF at;
        MouseButton button = MouseButton::left;
        bool command = false;
    };
    struct CommandDrag {
        QPointF from;
        QPointF to;
    };
    // A user's Command-drag of a status item, by its name, to stand just before another, or at the right
    // end without one.
    struct CommandDragItem {
        QString item;
        std::optional<QString> before;
    };
    // A person moving the pointer there with no button held.
    struct MovePointer {
        QPointF to;
    };
    // A person scrolling with the pointer there: it moves there first.
    struct Scroll {
        QPointF at;
        double deltaY = 0;
    };
    // A person closing the open status item menu without choosing anything (Escape).
    struct CloseMenu { };
    // The user presses a combination, Option-Command-M unless the step names another.
    struct PressHotkey {
        KeyCombination keys = KeyCombination::shelfToggleDefault();
    };
    // Nothing for a Mac without a battery.
    struct SetBattery {
        std::optional<BatteryState> battery;
    };
    struct SetNetworkInterface {
        QString name;
        bool up = true;
    };
    // Nothing turns Focus off.
    struct SetFocus {
        std::optional<QString> mode;
    };
    // Nothing brings the desktop's own application to the front.
    struct ActivateApp {
        std::optional<qint32> pid;
    };
    // A step acted out through Tuckbay's own controls, kept as written.
    struct Tuckbay {
        QJsonObject step;
    };
} // namespace step

using Step = std::variant<step::Wait, step::Snapshot, step::Launch, step::Quit, step::Grant, step::Revoke,
    step::Click, step::CommandDrag, step::CommandDragItem, step::MovePointer, step::Scroll, step::CloseMenu,
    step::PressHotkey, step::SetBattery, step::SetNetworkInterface, step::SetFocus, step::ActivateApp,
    step::Tuckbay>;

struct Scenario {
    std::vector<DisplaySpec> displays = { DisplaySpec {} };
    double appMenuWidth = 420;
    double rightInset = 8;
    double itemSpacing = 8;
    // Seconds before the window server shows an allowlist or status item length change; 0 for at once.
    double windowServerSettle = 0.05;
    OsSpec os;
    PermissionsSpec permissions;
    TuckbaySpec tuckbay;
    std::vector<AppSpec> apps;
    QStringList menuBarOrder;
    std::optional<BatteryState> battery; // nothing for a Mac without one
    std::vector<NetworkInterfaceSpec> networkInterfaces;
    FocusSpec focus;
    std::optional<qint32> frontmostApp; // a running application's pid; nothing for the desktop's own
    QJsonValue layoutFile = QJsonValue::Null; // an object, a string as it stands, or null
    std::vector<HeldHotkey> heldHotkeys;
    std::vector<Step> steps;

    // What Tuckbay's layout file starts with: an object as JSON, a string as it stands (so that damaged
    // files can be tried); nothing for null.
    std::optional<QByteArray> layoutFileContents() const;
};

} // namespace tuckbay::sim

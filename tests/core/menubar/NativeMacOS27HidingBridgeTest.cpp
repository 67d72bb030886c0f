/*
 * Drives the hiding bridge against a simulated desktop and checks what it asked of the private
 * framework, what it reports and which items stay on screen. A JSON scenario picks the framework's
 * shape, the fixture builds the bridge on the simulation's object runtime, and the tests apply or
 * clear an allowlist. Work reaches the simulation through settle(), so its events and item states
 * are read after that call. The same status text is followed through the ready, active, failed,
 * cleared and paused states.
 */
#include "core/menubar/NativeMacOS27HidingBridge.h"

#include "support/SimFixture.h"

#include <QCoreApplication>
#include <QThread>

using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// The activation argument is one method name or an array of names, which is why it is a
// QJsonValue. An empty activationError is written as JSON null, so the scenario holds no error
// text unless a test passes one.
QByteArray desktopWith(const QString& variant, const QJsonValue& activation,
    const QString& activationError = {}, const QString& completionThread = "main")
{
    return scenarioWith({ { "os",
        QJsonObject { { "menuBarClientCore", variant }, { "activation", activation },
            { "activationError", activationError.isEmpty() ? QJsonValue() : QJsonValue(activationError) },
            { "completionThread", completionThread } } } });
}

struct BridgeFixture : SimFixture {
    // The base class is built before the bridge member, so platform is ready when its object
    // runtime is passed on. The default path lies in /Applications; a path elsewhere puts the
    // bridge in its paused state.
    explicit BridgeFixture(const QByteArray& json, const QString& bundlePath = "/Applications/Tuckbay.app")
        : SimFixture(json)
        , bridge(platform.ports().objectRuntime, std::nullopt, true, bundlePath)
    {
    }

    // Holds one event for each allowlist change in the simulation. Clearing an active allowlist
    // counts as well as applying one.
    QJsonArray allowlists() const { return eventsOfType("allowlist"); }
    bool shown(const QString& id) const { return item(id)["shown"].toBool(); }
    // Every message reads as class name, space, selector, in the order sent, so a whole
    // conversation can be compared with one list.
    QStringList messages() const
    {
        QStringList sent;
        for (const QByteArray& message : platform.objectRuntime().messages())
            sent.append(QString::fromLatin1(message));
        return sent;
    }

    NativeMacOS27HidingBridge bridge;
};

// The 1 counts the bundles passed to applyAllowlist, not those the bridge adds by itself. The
// first test also compares against this text to tell whether a row ended up active.
const QString activeForOne = "Active — 1 Always Visible app(s) shown in menu bar";
const QString configuration = "MBAssessmentModeConfiguration ";
const QString assertion = "MBAssessmentModeAssertion ";
const QString byInitialiser = configuration + "initWithAllowedSystemItems:allowedBundleIdentifiers:";

} // namespace

// Each row is one shape of the private framework: the messages the bridge sends to apply an allowlist
// show which initialisers and which activation method it chose.
TEST(NativeMacOS27HidingBridge, EveryFrameworkVariantReachesItsPathAndStatus)
{
    const QJsonArray allActivations = { "activate", "activateWithCompletionHandler:",
        "activateWithConfiguration:", "activateWithConfiguration:completionHandler:" };
    const struct {
        const char* variant;
        QJsonValue activation;
        // Messages expected from applying the allowlist, in order. It stays empty where the
        // framework or its classes are absent, as there is nothing to send to.
        QStringList path;
        bool available;
        // Status after applying. In rows that are not available it is also the status before
        // applying and after clearing.
        QString status;
        bool systemItemsShown;
    } cases[] = {
        { "absent", "activateWithConfiguration:completionHandler:", {}, false,
            "MenuBarClientCore.framework not found on this macOS version", true },
        { "classesMissing", "activateWithConfiguration:completionHandler:", {}, false,
            "MBAssessmentMode classes unavailable in MenuBarClientCore", true },
        { "objectParams", "activateWithConfiguration:completionHandler:",
            { byInitialiser, assertion + "initWithConfiguration:",
                assertion + "activateWithConfiguration:completionHandler:" },
            true, activeForOne, true },
        { "intFirstParam", "activateWithConfiguration:",
            { byInitialiser, assertion + "initWithConfiguration:", assertion + "activateWithConfiguration:" },
            true, activeForOne, true },
        { "settersOnly", "activateWithCompletionHandler:",
            { configuration + "init",
                configuration + "setAllowedBundleIdentifiers:", configuration + "setAllowedSystemItems:",
                assertion + "initWithConfiguration:", assertion + "activateWithCompletionHandler:" },
            true, activeForOne, true },
        { "objectParams", "activate",
            { byInitialiser, assertion + "initWithConfiguration:", assertion + "activate" }, true,
            activeForOne, true },
        { "objectParams", "none", { byInitialiser, assertion + "initWithConfiguration:" }, true,
            "Could not activate MBAssessmentModeAssertion", true },
        { "assertionInitOnly", "activateWithConfiguration:completionHandler:",
            { byInitialiser, assertion + "init", assertion + "activateWithConfiguration:completionHandler:" },
            true, activeForOne, true },
        { "assertionInitOnly", QJsonArray { "activate", "activateWithConfiguration:" },
            { byInitialiser, assertion + "init", assertion + "activateWithConfiguration:" }, true,
            activeForOne, true },
        // No way for the configuration to reach the assertion: activating it would allow nothing.
        { "assertionInitOnly", QJsonArray { "activate", "activateWithCompletionHandler:" },
            { byInitialiser, assertion + "init" }, true, "Could not activate MBAssessmentModeAssertion",
            true },
        // Offered every activation, it takes the one that hands over the configuration and reports back.
        { "objectParams", allActivations,
            { byInitialiser, assertion + "initWithConfiguration:",
                assertion + "activateWithConfiguration:completionHandler:" },
            true, activeForOne, true },
        { "settersOnly", QJsonArray { "activate", "activateWithConfiguration:" },
            { configuration + "init",
                configuration + "setAllowedBundleIdentifiers:", configuration + "setAllowedSystemItems:",
                assertion + "initWithConfiguration:", assertion + "activateWithConfiguration:" },
            true, activeForOne, true },
        { "objectParams", QJsonArray { "activate", "activateWithCompletionHandler:" },
            { byInitialiser,
                assertion + "initWithConfiguration:", assertion + "activateWithCompletionHandler:" },
            true, activeForOne, true },
    };
    for (const auto& c : cases) {
        // Variants recur with different activations, so the trace needs both to name a row. The
        // activation is wrapped in an array because a QJsonDocument holds an object or an array,
        // not a bare string.
        SCOPED_TRACE(std::string(c.variant) + " "
            + QJsonDocument(QJsonArray { c.activation }).toJson(QJsonDocument::Compact).toStdString());
        BridgeFixture fixture(desktopWith(c.variant, c.activation));
        // Availability is settled at construction. A framework whose classes exist but which
        // offers no usable activation still says it is ready here; the failure shows up on
        // applying.
        EXPECT_EQ(fixture.bridge.isAvailable(), c.available);
        EXPECT_EQ(fixture.bridge.statusMessage(),
            c.available ? "Ready (macOS 27 native MenuBarAgent allowlist)" : c.status);

        fixture.bridge.applyAllowlist({ "com.example.beta" }, true);
        fixture.settle();
        // Comparing the whole list also rules out extra messages: with activation "none" the
        // conversation must end at initWithConfiguration:.
        EXPECT_EQ(fixture.messages(), c.path);
        EXPECT_EQ(fixture.bridge.statusMessage(), c.status);
        const bool active = c.status == activeForOne;
        EXPECT_EQ(fixture.allowlists().size(), active ? 1 : 0);
        // Alpha is not on the list, so it disappears exactly when the assertion took effect. Beta
        // is on the list and stays shown either way.
        EXPECT_EQ(fixture.shown("com.example.alpha::item-1"), !active);
        EXPECT_TRUE(fixture.shown("com.example.beta::b"));
        EXPECT_EQ(fixture.shown("com.apple.controlcenter::wifi"), c.systemItemsShown);

        fixture.bridge.clearHiding();
        fixture.settle();
        // An invalidate goes out just where an assertion is active. After a failed or impossible
        // activation, clearing must add no message.
        EXPECT_EQ(fixture.messages(), active ? c.path + QStringList { assertion + "invalidate" } : c.path);
        EXPECT_TRUE(fixture.shown("com.example.alpha::item-1"));
        // Clearing replaces the "Could not activate" text with the inactive one, but the reason
        // why the framework is unavailable stays.
        EXPECT_EQ(
            fixture.bridge.statusMessage(), c.available ? "Inactive — all menu bar items visible" : c.status);
        EXPECT_TRUE(fixture.eventsOfType("runtimeFault").isEmpty());
    }
}

// Checks what the bridge adds to the caller's list, and that the active assertion is left alone
// while the list is unchanged.
TEST(NativeMacOS27HidingBridge, AllowsItselfAndTheSystemAndReplacesAssertionsOnlyOnChange)
{
    BridgeFixture fixture(desktopWith("objectParams", "activateWithConfiguration:completionHandler:"));
    fixture.bridge.applyAllowlist({ "com.example.beta", "com.example.mute", "com.example.alpha" }, true);
    fixture.settle();
    ASSERT_EQ(fixture.allowlists().size(), 1);
    const QJsonArray bundles = fixture.allowlists()[0].toObject()["bundles"].toArray();
    for (const char* bundle : { "com.example.beta", "com.quaywright.tuckbay", "com.kestrel.tuckbay",
             "com.apple.controlcenter", "com.apple.notificationcenterui" })
        EXPECT_TRUE(bundles.contains(QString(bundle))) << bundle;
    EXPECT_FALSE(bundles.contains(QString("com.apple.MenuBarAgent")));
    // Three, though the list handed to the system is longer: the bridge's own identifiers and the
    // system's are not counted.
    EXPECT_EQ(fixture.bridge.statusMessage(), "Active — 3 Always Visible app(s) shown in menu bar");

    // The same list again must cause no new event, so the count stays at 1 after settling.
    fixture.bridge.applyAllowlist({ "com.example.beta", "com.example.mute", "com.example.alpha" }, true);
    fixture.settle();
    EXPECT_EQ(fixture.allowlists().size(), 1);

    // Clearing also drops the remembered list; otherwise the identical call below would be skipped
    // as unchanged. The status changes at once, before settle().
    fixture.bridge.clearHiding();
    EXPECT_EQ(fixture.bridge.statusMessage(), "Inactive — all menu bar items visible");
    fixture.bridge.applyAllowlist({ "com.example.beta", "com.example.mute", "com.example.alpha" }, true);
    fixture.settle();
    // Cleared, then applied anew.
    EXPECT_EQ(fixture.allowlists().size(), 3);
}

// The system may call the completion handler on any thread; the status changes on the main thread only.
TEST(NativeMacOS27HidingBridge, ActivationErrorsOnlyChangeTheStatusOnTheMainThread)
{
    for (const char* thread : { "main", "background" }) {
        SCOPED_TRACE(thread);
        BridgeFixture fixture(desktopWith(
            "objectParams", "activateWithConfiguration:completionHandler:", "Not permitted", thread));
        std::vector<QThread*> changedOn;
        // A direct connection runs the lambda on the thread that emits. With the default type, a
        // signal sent from a background thread would be queued to the bridge's thread, and the
        // check below would see the main thread whatever happened.
        QObject::connect(
            &fixture.bridge, &NativeMacOS27HidingBridge::statusMessageChanged, &fixture.bridge,
            [&] { changedOn.push_back(QThread::currentThread()); }, Qt::DirectConnection);
        fixture.bridge.applyAllowlist({ "com.example.beta" }, true);
        fixture.settle();
        EXPECT_EQ(fixture.bridge.statusMessage(), "Activation warning: Not permitted");
        // An activation error is reported as a warning and does not undo the hiding: alpha stays
        // hidden while the status shows the message.
        EXPECT_FALSE(fixture.shown("com.example.alpha::item-1"));
        // Exactly two changes are expected, both on the application's thread, even when the
        // completion handler ran in the background.
        EXPECT_EQ(changedOn, std::vector<QThread*>(2, QCoreApplication::instance()->thread()));
    }
}

TEST(NativeMacOS27HidingBridge, PausesOutsideTheApplicationsFolders)
{
    // Being somewhere below /Applications is not enough: a bundle nested in another app is
    // refused, and so is a path without the .app ending. A plain prefix test would accept both.
    const struct {
        const char* path;
        bool installed;
    } cases[] = {
        { "/Applications/Tuckbay.app", true },
        { "/System/Applications/Tuckbay.app", true },
        { "/Applications/Xcode.app/Contents/Tuckbay.app", false },
        { "/Users/sam/Downloads/Tuckbay.app", false },
        { "/Applications/Tuckbay", false },
    };
    for (const auto& c : cases) {
        BridgeFixture fixture(
            desktopWith("objectParams", "activateWithConfiguration:completionHandler:"), c.path);
        EXPECT_EQ(fixture.bridge.isInstalledInApplications(), c.installed) << c.path;
        EXPECT_EQ(fixture.bridge.requiresMoveToApplications(), !c.installed) << c.path;
    }

    // The paused text differs before and after an attempt to apply: "move … to" at first, "install
    // … in" afterwards. In both states no allowlist is sent, so alpha stays visible.
    BridgeFixture outside(desktopWith("objectParams", "activateWithConfiguration:completionHandler:"),
        "/Users/sam/Downloads/Tuckbay.app");
    EXPECT_EQ(outside.bridge.statusMessage(),
        "Paused — move Tuckbay.app to /Applications so macOS 27 keeps its icon visible");
    outside.bridge.applyAllowlist({ "com.example.beta" }, true);
    outside.settle();
    EXPECT_EQ(outside.bridge.statusMessage(),
        "Paused — install Tuckbay.app in /Applications so macOS 27 keeps its icon visible");
    EXPECT_TRUE(outside.allowlists().isEmpty());
    EXPECT_TRUE(outside.shown("com.example.alpha::item-1"));
}

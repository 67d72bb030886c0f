/*
 * Runs a client of the simulated private framework against scenarios in which the framework, its
 * classes or its selectors differ, and checks which items the menu bar keeps. FrameworkClient
 * probes the runtime, builds a configuration and activates an assertion with the selectors it
 * finds; the fixture's desktop and event log then show the outcome. A change takes effect once the
 * window server's settle time has passed, so the tests settle or advance the clock before they
 * look. The assertion object has to be held meanwhile, because releasing it ends the assertion.
 */
#include "support/SimFixture.h"

#include <gmock/gmock.h>
#include <thread>

using namespace std::chrono_literals;
using namespace tuckbay;
using namespace tuckbay::sim;

namespace {

// Beta is left out, which makes com.example.beta::b the item that the tests watch disappear.
const QStringList allowed = { "com.example.alpha", "com.quaywright.tuckbay" };

// Gives the numbers 0 to 255. As the default of FrameworkClient::activate they keep system items
// such as wifi on the bar.
QList<qint64> allSystemItems()
{
    QList<qint64> items;
    for (qint64 i = 0; i < 256; ++i)
        items.append(i);
    return items;
}

// The variant decides which classes and initialisers the framework offers, and activation which
// activating selectors the assertion class has. Without an activationError the key is still
// written, as JSON null.
QByteArray desktopWith(const QString& variant,
    const QString& activation = "activateWithConfiguration:completionHandler:",
    const QString& bundlePath = "/Applications/Tuckbay.app", const QString& activationError = {})
{
    return scenarioWith(
        { { "os",
              QJsonObject { { "menuBarClientCore", variant }, { "activation", activation },
                  { "activationError",
                      activationError.isEmpty() ? QJsonValue() : QJsonValue(activationError) } } },
            { "tuckbay", QJsonObject { { "bundlePath", bundlePath } } } });
}

// Drives the private framework the way a client that probes before calling does.
struct FrameworkClient {
    explicit FrameworkClient(ObjectRuntime& runtime)
        : runtime(runtime)
    {
    }

    // Has to succeed before the other methods are used, since they hand the two classes to the
    // runtime. It fails when the bundle is not there and also when the bundle loads but lacks one
    // of the classes.
    bool load()
    {
        if (!runtime.loadBundle("/System/Library/PrivateFrameworks/MenuBarClientCore.framework"))
            return false;
        configClass = runtime.lookUpClass("MBAssessmentModeConfiguration");
        assertionClass = runtime.lookUpClass("MBAssessmentModeAssertion");
        return configClass && assertionClass;
    }

    // Prefers the two-argument initialiser and falls back to init and the setters, either because
    // the class lacks it or because it returned nothing. The selector is probed first, since
    // sending one that the class does not have is logged as a runtime fault.
    RuntimeObject configuration(const QStringList& bundles, const QList<qint64>& systemItems)
    {
        const QByteArray initialiser = "initWithAllowedSystemItems:allowedBundleIdentifiers:";
        if (runtime.instancesRespondToSelector(configClass, initialiser)) {
            // Indices 0 and 1 are the receiver and the selector, so index 2 is the first declared
            // argument. A type starting with '@' is an object and gets the list; any other type
            // gets the integer -1, and systemItems then has no influence on this initialiser. The
            // optional can be dereferenced because the class was just found to respond.
            const bool firstIsObject
                = runtime.methodArgumentType(configClass, initialiser, 2)->startsWith('@');
            const RuntimeArgument first
                = firstIsObject ? RuntimeArgument(systemItems) : RuntimeArgument(qint64(-1));
            if (RuntimeObject result
                = runtime.send(runtime.alloc(configClass), initialiser, { first, bundles }))
                return result;
        }
        RuntimeObject object = runtime.send(runtime.alloc(configClass), "init", {});
        runtime.send(object, "setAllowedBundleIdentifiers:", { bundles });
        runtime.send(object, "setAllowedSystemItems:", { systemItems });
        return object;
    }

    // Tries the activating selectors from the one that carries both configuration and handler down
    // to the bare one, uses the first that the object has, and returns null if it has none. The
    // configuration can go in at creation, at activation or at both; if neither step takes it, the
    // assertion allows nothing. The caller must keep the result for as long as the assertion is to
    // last.
    RuntimeObject activate(const QStringList& bundles, const QList<qint64>& systemItems = allSystemItems())
    {
        const RuntimeObject config = configuration(bundles, systemItems);
        const bool takesConfiguration
            = runtime.instancesRespondToSelector(assertionClass, "initWithConfiguration:");
        RuntimeObject assertion = takesConfiguration
            ? runtime.send(runtime.alloc(assertionClass), "initWithConfiguration:", { config })
            : runtime.send(runtime.alloc(assertionClass), "init", {});
        // Captures this, so the client has to stay where it is until the handler has run. With a
        // background completion thread it runs off the test's thread, and its results count only
        // once settle has returned.
        const CompletionHandler completion = [this](const std::optional<QString>& error) {
            errors.push_back(error);
            if (onCompletion)
                onCompletion();
        };
        if (runtime.respondsToSelector(assertion, "activateWithConfiguration:completionHandler:"))
            runtime.send(assertion, "activateWithConfiguration:completionHandler:", { config, completion });
        else if (runtime.respondsToSelector(assertion, "activateWithConfiguration:"))
            runtime.send(assertion, "activateWithConfiguration:", { config });
        else if (runtime.respondsToSelector(assertion, "activateWithCompletionHandler:"))
            runtime.send(assertion, "activateWithCompletionHandler:", { completion });
        else if (runtime.respondsToSelector(assertion, "activate"))
            runtime.send(assertion, "activate", {});
        else
            return nullptr;
        return assertion;
    }

    // Belongs to the fixture's platform, so the fixture has to outlive the client.
    ObjectRuntime& runtime;
    // Both classes stay null until load has looked them up, and may be null after a failed load.
    RuntimeClass configClass;
    RuntimeClass assertionClass;
    // One entry for each call of the handler, so an activation without a handler adds none.
    std::vector<std::optional<QString>> errors;
    // Optional hook, called on the handler's own thread after the error has been recorded.
    std::function<void()> onCompletion;
};

// The parameter is the variant name that desktopWith stores under menuBarClientCore. The
// expectations are the same for each variant, because the client's probing has to even out the
// differences.
class FrameworkVariantTest : public testing::TestWithParam<QString> { };

TEST_P(FrameworkVariantTest, AnActiveAssertionKeepsTheMenuBarToItsLists)
{
    SimFixture fixture(desktopWith(GetParam()));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    const RuntimeObject assertion = client.activate(allowed);
    ASSERT_TRUE(assertion);
    fixture.settle();
    // Items that are not allowed are still listed here; they lose their space on the bar, not
    // their entry in the order.
    EXPECT_THAT(fixture.order(),
        testing::ElementsAre("com.example.alpha::a1", "com.example.alpha::item-1", "com.example.beta::b",
            "com.example.mute::m", "com.apple.controlcenter::wifi", "com.apple.controlcenter::clock"));
    EXPECT_EQ(fixture.item("com.example.beta::b")["present"], false);
    EXPECT_EQ(fixture.item("com.example.beta::b")["shown"], false);
    // Removed items take no space: alpha moves right to the system items.
    EXPECT_EQ(fixture.item("com.example.alpha::item-1")["x"], 876);
    // In the default layout a1 starts at x = 782, under the app menus that end at 790. The space
    // freed by beta lets it slide right until it is clear of them.
    EXPECT_EQ(fixture.item("com.example.alpha::a1")["shown"], true);
    EXPECT_EQ(fixture.item("com.apple.controlcenter::wifi")["present"], true);

    const QJsonArray allowlist = fixture.eventsOfType("allowlist");
    ASSERT_EQ(allowlist.size(), 1);
    EXPECT_EQ(allowlist[0]["bundles"], QJsonArray({ "com.example.alpha", "com.quaywright.tuckbay" }));

    fixture.platform.ports().objectRuntime.send(assertion, "invalidate", {});
    fixture.settle();
    EXPECT_EQ(fixture.item("com.example.beta::b")["shown"], true);
    // An empty bundle list could also come from an assertion that allows nothing, so cleared is
    // what marks the end of an assertion.
    const QJsonValue cleared = fixture.eventsOfType("allowlist").last();
    EXPECT_EQ(cleared["bundles"], QJsonArray());
    EXPECT_EQ(cleared["cleared"], true);
}

// The variant assertionInitOnly passes as well because the default activation takes the
// configuration itself; with the bare activate it would never arrive.
INSTANTIATE_TEST_SUITE_P(AllowlistTest, FrameworkVariantTest,
    testing::Values("objectParams", "intFirstParam", "settersOnly", "assertionInitOnly"));

TEST(AllowlistTest, TheFrameworkMayBeAbsentOrLackItsClasses)
{
    SimFixture absent(desktopWith("absent"));
    EXPECT_FALSE(absent.platform.ports().objectRuntime.loadBundle(SimObjectRuntime::frameworkPath));

    // Here the bundle loads but the class lookups come back null. load answers false in either
    // case, and the two checks after it tell this case from an absent framework.
    SimFixture classesMissing(desktopWith("classesMissing"));
    FrameworkClient client(classesMissing.platform.ports().objectRuntime);
    EXPECT_FALSE(client.load());
    EXPECT_TRUE(client.runtime.loadBundle(SimObjectRuntime::frameworkPath));
    EXPECT_FALSE(client.configClass);
}

TEST(AllowlistTest, TheInitialiserTakesOnlyTheArgumentKindsOfItsVariantAndRefusesOthersAsAFault)
{
    const QByteArray initialiser = "initWithAllowedSystemItems:allowedBundleIdentifiers:";
    // Each row holds a variant, the type of its first argument and the fault expected when the
    // other kind is passed. In Objective-C's type encoding '@' is an object and 'q' a 64-bit
    // integer.
    for (const auto& [variant, firstType, wrongKind] :
        { std::tuple { "objectParams", "@", "an integer where the method takes an array of numbers" },
            std::tuple { "intFirstParam", "q", "an array of numbers where the method takes an integer" } }) {
        SCOPED_TRACE(variant);
        SimFixture fixture(desktopWith(variant));
        FrameworkClient client(fixture.platform.ports().objectRuntime);
        ASSERT_TRUE(client.load());
        ObjectRuntime& runtime = client.runtime;
        EXPECT_EQ(runtime.methodArgumentType(client.configClass, initialiser, 2), QByteArray(firstType));
        EXPECT_EQ(runtime.methodArgumentType(client.configClass, initialiser, 3), QByteArray("@"));
        const bool integerFirst = QByteArray(firstType) == "q";
        EXPECT_TRUE(runtime.send(runtime.alloc(client.configClass), initialiser,
            { integerFirst ? RuntimeArgument(qint64(-1)) : RuntimeArgument(allSystemItems()), allowed }));
        EXPECT_TRUE(fixture.eventsOfType("runtimeFault").isEmpty());

        // The kinds are swapped: the send must return null and log a single fault instead of
        // carrying on with a value of the wrong type.
        EXPECT_FALSE(runtime.send(runtime.alloc(client.configClass), initialiser,
            { integerFirst ? RuntimeArgument(allSystemItems()) : RuntimeArgument(qint64(-1)), allowed }));
        const QJsonArray faults = fixture.eventsOfType("runtimeFault");
        ASSERT_EQ(faults.size(), 1);
        EXPECT_EQ(faults[0]["receiver"], "MBAssessmentModeConfiguration");
        EXPECT_EQ(faults[0]["selector"], QString(initialiser));
        // The fault text counts declared arguments from 1, while methodArgumentType also counts
        // the receiver and the selector, so its index 2 is argument 1 here.
        EXPECT_EQ(faults[0]["problem"], QString("argument 1 is ") + wrongKind);
    }
    SimFixture settersOnly(desktopWith("settersOnly"));
    FrameworkClient client(settersOnly.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    EXPECT_FALSE(client.runtime.instancesRespondToSelector(client.configClass, initialiser));
    // A method that does not exist has no argument types, so callers must probe for the selector
    // before they dereference the answer.
    EXPECT_EQ(client.runtime.methodArgumentType(client.configClass, initialiser, 2), std::nullopt);
}

TEST(AllowlistTest, EveryMessageTheClassesCannotTakeIsAFaultButMessagingNilIsNot)
{
    SimFixture fixture(desktopWith("assertionInitOnly"));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    ObjectRuntime& runtime = client.runtime;
    const RuntimeObject configuration = runtime.send(runtime.alloc(client.configClass), "init", {});
    const RuntimeObject assertion = runtime.send(runtime.alloc(client.assertionClass), "init", {});
    // In this variant the assertion class has init but no initialiser that takes a configuration.
    EXPECT_FALSE(runtime.send(assertion, "initWithConfiguration:", { configuration }));
    runtime.send(configuration, "setAllowedBundleIdentifiers:", {});
    runtime.send(configuration, "setAllowedSystemItems:", { qint64(-1) });
    runtime.send(assertion, "activateWithConfiguration:completionHandler:", { configuration, allowed });
    runtime.send(nullptr, "activate", {});

    QStringList problems;
    // These selectors end in a colon and the separator adds another, hence the double colons in
    // the expected texts.
    for (const QJsonValue& fault : fixture.eventsOfType("runtimeFault"))
        problems.append(fault["selector"].toString() + ": " + fault["problem"].toString());
    EXPECT_EQ(problems,
        QStringList({ "initWithConfiguration:: unrecognised selector",
            "setAllowedBundleIdentifiers:: takes 1 arguments, got 0",
            "setAllowedSystemItems:: argument 1 is an integer where the method takes an array of numbers",
            "activateWithConfiguration:completionHandler:: argument 2 is an array of strings where the "
            "method "
            "takes a block" }));
    // Counts two init calls and the four sends that faulted; alloc is not a message in this log.
    EXPECT_EQ(fixture.platform.objectRuntime().messages().size(), 6); // nil received nothing
    fixture.settle();
    // A faulted activation must have no effect, so even after settling there is no allowlist
    // event.
    EXPECT_TRUE(fixture.eventsOfType("allowlist").isEmpty());
}

TEST(AllowlistTest, SystemItemsGoWhenNoSystemItemsAreAllowed)
{
    SimFixture fixture(desktopWith("objectParams"));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    // The explicit empty list replaces the default of 256 numbers. System items follow this list
    // and application items the bundle list, which is why wifi goes and a1 stays.
    const RuntimeObject assertion = client.activate(allowed, {});
    fixture.settle();
    EXPECT_EQ(fixture.item("com.apple.controlcenter::wifi")["present"], false);
    EXPECT_EQ(fixture.item("com.example.alpha::a1")["present"], true);
}

TEST(AllowlistTest, TuckbaysOwnItemsNeedTheirBundleAllowedAndAnApplicationsFolder)
{
    // Tuckbay's bundle is allowed in the first activation of each row, so there the path alone
    // decides: both Applications folders qualify and a Downloads folder does not.
    for (const auto& [path, kept] : { std::pair { "/Applications/Tuckbay.app", true },
             std::pair { "/System/Applications/Tuckbay.app", true },
             std::pair { "/Users/kim/Downloads/Tuckbay.app", false } }) {
        SCOPED_TRACE(path);
        SimFixture fixture(desktopWith("objectParams", "activate", path));
        const std::unique_ptr<StatusItem> trigger
            = fixture.platform.ports().statusBar.statusItemWithLength(22);
        // The desktop lists this item as tuckbay::trigger, the id looked up below.
        trigger->setAutosaveName("com.kestrel.tuckbay.trigger");
        FrameworkClient client(fixture.platform.ports().objectRuntime);
        ASSERT_TRUE(client.load());
        const RuntimeObject withTuckbay = client.activate(allowed);
        fixture.settle();
        EXPECT_EQ(fixture.item("tuckbay::trigger")["present"], kept);
        // A removed item has no frame on the screen, so its owner can notice the loss from the
        // status item itself.
        EXPECT_EQ(trigger->buttonScreenFrame().has_value(), kept);
        // The first assertion is still held, but the newer one takes over. Its list lacks
        // Tuckbay's bundle, so the trigger goes whatever the path.
        const RuntimeObject withoutTuckbay = client.activate({ "com.example.alpha" });
        fixture.settle();
        EXPECT_EQ(fixture.item("tuckbay::trigger")["present"], false);
    }
}

TEST(AllowlistTest, ANewAssertionReplacesTheOldOneWithoutClearing)
{
    SimFixture fixture(desktopWith("objectParams"));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    RuntimeObject first = client.activate(allowed);
    const RuntimeObject second = client.activate({ "com.example.beta" });
    // The second activation has already replaced this one, so ending it must not clear the list
    // now in force.
    client.runtime.send(first, "invalidate", {});
    fixture.settle();
    EXPECT_EQ(fixture.item("com.example.beta::b")["present"], true);
    EXPECT_EQ(fixture.item("com.example.alpha::a1")["present"], false);
    EXPECT_EQ(fixture.eventsOfType("allowlist").size(), 2); // two activations, no clearing
    // Releasing the assertion object ends it as well.
    first.reset();
    // This assertion is the one in force, so ending it does clear the list, and the log gains a
    // third event after the two activations.
    client.runtime.send(second, "invalidate", {});
    fixture.settle();
    EXPECT_EQ(fixture.eventsOfType("allowlist").at(2)["cleared"], true);
}

TEST(AllowlistTest, AnActivationErrorArrivesLaterThroughTheHandlerOnItsThreadAndTheAssertionStays)
{
    for (const bool background : { false, true }) {
        SCOPED_TRACE(background ? "background" : "main");
        QJsonObject scenario = QJsonDocument::fromJson(desktopWith("objectParams")).object();
        // Assigning os replaces the whole object, so the variant and the activation written by
        // desktopWith are dropped and the test relies on what the scenario falls back to for them.
        scenario["os"] = QJsonObject { { "activationError", "The operation couldn’t be completed." },
            { "completionThread", background ? "background" : "main" } };
        SimFixture fixture(QJsonDocument(scenario).toJson());
        FrameworkClient client(fixture.platform.ports().objectRuntime);
        ASSERT_TRUE(client.load());
        std::thread::id calledOn;
        client.onCompletion = [&] { calledOn = std::this_thread::get_id(); };
        const RuntimeObject assertion = client.activate(allowed);
        // Nothing is recorded yet, because the handler is not called from inside the activating
        // send.
        EXPECT_TRUE(client.errors.empty());
        fixture.settle();
        ASSERT_EQ(client.errors.size(), 1u);
        EXPECT_EQ(client.errors[0], QString("The operation couldn’t be completed."));
        // The thread ids must match in the main round and differ in the background round, so one
        // comparison serves both.
        EXPECT_EQ(calledOn == std::this_thread::get_id(), !background);
        // The error is only a report: beta is removed all the same, so a client must not take it
        // to mean that no assertion is active.
        EXPECT_EQ(fixture.item("com.example.beta::b")["present"], false);
    }
}

TEST(AllowlistTest, TheAssertionClassHasOnlyTheNamedActivations)
{
    const QStringList all = { "activateWithConfiguration:completionHandler:", "activateWithConfiguration:",
        "activateWithCompletionHandler:", "activate" };
    // The setting may be one selector, a list of selectors or none; "none" and the empty array
    // both leave the class without an activation.
    for (const QJsonValue activation :
        QJsonArray { "activateWithConfiguration:", "activateWithCompletionHandler:", "activate", "none",
            QJsonArray { "activate", "activateWithConfiguration:" }, QJsonArray {} }) {
        QStringList named;
        if (activation.isArray())
            named = activation.toVariant().toStringList();
        else if (activation.toString() != "none")
            named = { activation.toString() };
        SCOPED_TRACE(named.join(", ").toStdString());
        QJsonObject scenario = QJsonDocument::fromJson(desktopWith("objectParams")).object();
        scenario["os"] = QJsonObject { { "activation", activation } };
        SimFixture fixture(QJsonDocument(scenario).toJson());
        FrameworkClient client(fixture.platform.ports().objectRuntime);
        ASSERT_TRUE(client.load());
        // Probes all four selectors in both directions, so one that is offered without being named
        // fails the test too.
        for (const QString& method : all)
            EXPECT_EQ(client.runtime.instancesRespondToSelector(client.assertionClass, method.toLatin1()),
                named.contains(method))
                << method.toStdString();
        const RuntimeObject assertion = client.activate(allowed);
        EXPECT_EQ(bool(assertion), !named.isEmpty());
        fixture.settle();
        EXPECT_EQ(fixture.item("com.example.beta::b")["present"], named.isEmpty());
        EXPECT_EQ(fixture.eventsOfType("allowlist").size(), named.isEmpty() ? 0 : 1);
        // Only this setting makes the client pass a handler. The two-argument form is not among
        // the settings, and where two selectors are named the client picks
        // activateWithConfiguration:, which takes none.
        EXPECT_EQ(client.errors.size(), named == QStringList { "activateWithCompletionHandler:" } ? 1u : 0u);
    }
}

TEST(AllowlistTest, AnAssertionThatNeverGotItsConfigurationAllowsNothing)
{
    SimFixture fixture(desktopWith("assertionInitOnly", "activate"));
    const std::unique_ptr<StatusItem> trigger = fixture.platform.ports().statusBar.statusItemWithLength(22);
    trigger->setAutosaveName("com.kestrel.tuckbay.trigger");
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    // The client builds a configuration, but neither init nor activate accepts one, so it never
    // reaches the assertion. The activation still succeeds, with nothing allowed.
    const RuntimeObject assertion = client.activate(allowed);
    ASSERT_TRUE(assertion);
    fixture.settle();
    // The whole bar empties, including the system items and Tuckbay's own trigger.
    for (const QJsonValue& item : fixture.platform.desktop().menuBarJson())
        EXPECT_EQ(item["present"], false) << item["id"].toString().toStdString();
    EXPECT_EQ(fixture.eventsOfType("allowlist").at(0)["bundles"], QJsonArray());
}

// What the beta application's extras bar lists, what a click on beta opens, whether the picture shows it.
struct BetaAsSeen {
    size_t accessibleItems;
    bool clickOpensItsMenu;
    bool pictured;

    // Compares all three fields at once, so a moment in which the tree, the click and the picture
    // disagree equals neither betaShown nor betaRemoved.
    bool operator==(const BetaAsSeen&) const = default;

    // Looking has side effects: it clicks at a fixed point, which can open a menu and add to the
    // event log.
    static BetaAsSeen in(SimFixture& fixture)
    {
        Accessibility& ax = fixture.platform.ports().accessibility;
        // The values are used unchecked, so the application has to answer with an extras bar even
        // while its item is removed; the bar then has 0 children.
        const AXAttributeResult bar = ax.copyAttributeValue(ax.createApplication(102), "AXExtrasMenuBar");
        const AXAttributeResult children
            = ax.copyAttributeValue(std::get<AXElement>(bar.value), "AXChildren");
        fixture.click({ 853, 12 }); // beta's place while it is shown
        // The log covers the whole run. The newest opening is compared, so those from earlier
        // looks do not matter once this click opens another menu.
        const QJsonArray opened = fixture.eventsOfType("menuOpened");
        const MenuBarPicture picture = fixture.platform.desktop().picture();
        return { std::get<std::vector<AXElement>>(children.value).size(),
            !opened.isEmpty() && opened.last()["id"] == "com.example.beta::b",
            std::ranges::any_of(
                picture.items, [](const auto& item) { return item.id == "com.example.beta::b"; }) };
    }
};

const BetaAsSeen betaShown { 1, true, true };
const BetaAsSeen betaRemoved { 0, false, false };

TEST(AllowlistTest, TheMenuBarShowsAChangeOnceTheWindowServerHasSettled)
{
    SimFixture fixture(desktopWith("objectParams"));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    const RuntimeObject assertion = client.activate(allowed);
    // The settle time is 50 ms: at 49 ms none of the three views has changed, and 1 ms later all
    // of them have.
    fixture.clock.advance(49ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaShown);
    EXPECT_TRUE(fixture.eventsOfType("allowlist").isEmpty());
    fixture.clock.advance(1ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaRemoved);
    ASSERT_EQ(fixture.eventsOfType("allowlist").size(), 1);
    // Event times are in seconds, so 50 ms reads 0.05. The invalidation is sent at that moment and
    // shows 50 ms later, at 0.1.
    EXPECT_EQ(fixture.eventsOfType("allowlist").at(0)["t"], 0.05);

    client.runtime.send(assertion, "invalidate", {});
    fixture.clock.advance(49ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaRemoved);
    fixture.clock.advance(1ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaShown);
    EXPECT_EQ(fixture.eventsOfType("allowlist").at(1)["t"], 0.1);
    EXPECT_EQ(fixture.eventsOfType("allowlist").at(1)["cleared"], true);
}

TEST(AllowlistTest, ChangesShowInTheOrderTheyWereMadeAndAtOnceWithoutASettleTime)
{
    SimFixture fixture(desktopWith("objectParams"));
    FrameworkClient client(fixture.platform.ports().objectRuntime);
    ASSERT_TRUE(client.load());
    RuntimeObject assertion = client.activate(allowed);
    // Each change waits its own 50 ms: the activation made at 0 shows at 50 ms and the release
    // made at 20 ms shows at 70 ms. The release does not cancel the pending activation, so beta is
    // gone in between.
    fixture.clock.advance(20ms);
    assertion.reset(); // releasing it ends it, as invalidating does
    fixture.clock.advance(30ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaRemoved);
    fixture.clock.advance(20ms);
    EXPECT_EQ(BetaAsSeen::in(fixture), betaShown);

    QJsonObject immediate = QJsonDocument::fromJson(desktopWith("objectParams")).object();
    // With no settle time the change is visible without any step of the clock, and its event
    // carries the time 0.
    immediate["windowServerSettle"] = 0;
    SimFixture atOnce(QJsonDocument(immediate).toJson());
    FrameworkClient atOnceClient(atOnce.platform.ports().objectRuntime);
    ASSERT_TRUE(atOnceClient.load());
    // Held in a variable, since dropping the result would end the assertion before the check.
    const RuntimeObject atOnceAssertion = atOnceClient.activate(allowed);
    EXPECT_EQ(BetaAsSeen::in(atOnce), betaRemoved);
    EXPECT_EQ(atOnce.eventsOfType("allowlist").at(0)["t"], 0);
}

} // namespace

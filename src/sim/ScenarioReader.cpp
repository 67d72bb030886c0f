/*
 * Turns a JSON description of a simulated desktop into a Scenario, or into one error text that
 * says where the problem lies. The reading functions follow the nesting of the JSON: they take a
 * value together with its place, a path such as "apps[2].pid", and hand a longer place down to the
 * values inside. A problem is thrown as a ScenarioError and caught in read(), so the first one
 * found ends the reading and the caller gets it as a value. Checks that span several parts of the
 * scenario wait for checkReferences, which runs once everything has been read. readFile adds the
 * file access and puts the path in front of errors from the content.
 */
#include "sim/ScenarioReader.h"

#include "core/platform/MacKeyCodes.h"
#include "core/storage/LayoutFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <map>

namespace tuckbay::sim {

namespace {

    // Carries a problem from any depth of the reading up to read(), which joins the two strings as
    // "place: problem". It is neither thrown nor caught outside this source file, so callers of
    // ScenarioReader don't have to know it.
    struct ScenarioError {
        QString place;
        QString problem;
    };

    // Being [[noreturn]] lets a check stand as a plain if in front of the code that relies on it.
    // Callers may treat a value as valid after the check without an else branch or a dummy return.
    [[noreturn]] void fail(const QString& place, const QString& problem)
    {
        throw ScenarioError { place, problem };
    }

    QString typeName(const QJsonValue& value)
    {
        return ScenarioReader::typeName(value.type());
    }

    // The expected text is dropped into a sentence, so it needs its own article: "an array" and
    // "got a number" give "expected an array, got a number".
    [[noreturn]] void wrongType(const QString& place, const QString& expected, const QJsonValue& value)
    {
        fail(place, QStringLiteral("expected %1, got %2").arg(expected, typeName(value)));
    }

    // Extends a path by an object key. The top level has an empty place, so its keys come out as
    // "apps" and not ".apps", while a nested one gives "apps[2].pid".
    QString member(const QString& place, const QString& key)
    {
        return place.isEmpty() ? key : place + QLatin1Char('.') + key;
    }

    // Extends a path by a zero-based array index, so the third application is "apps[2]".
    QString element(const QString& place, qsizetype index)
    {
        return place + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    }

    // Checks both the type and the keys. Without the key check a misspelt optional key would
    // silently leave its default in force. A new key must therefore be added to the caller's list
    // as well as read, or every scenario that uses it is rejected.
    QJsonObject object(const QJsonValue& value, const QString& place, const QStringList& knownKeys)
    {
        // The empty place stands for the root, which has no path of its own to show in a message.
        if (!value.isObject())
            wrongType(
                place.isEmpty() ? QStringLiteral("top level") : place, QStringLiteral("an object"), value);
        const QJsonObject result = value.toObject();
        // QJsonObject iterates in key order, so with several unknown keys the alphabetically first
        // is reported, not the first one written in the file.
        for (auto it = result.begin(); it != result.end(); ++it) {
            if (!knownKeys.contains(it.key()))
                fail(member(place, it.key()), QStringLiteral("unknown key"));
        }
        return result;
    }

    QJsonArray array(const QJsonValue& value, const QString& place)
    {
        if (!value.isArray())
            wrongType(place, QStringLiteral("an array"), value);
        return value.toArray();
    }

    // Nothing is converted: the string "5" is refused here and does not become 5. The stricter
    // number readers below build on this, so they report a wrong type before a wrong range.
    double number(const QJsonValue& value, const QString& place)
    {
        if (!value.isDouble())
            wrongType(place, QStringLiteral("a number"), value);
        return value.toDouble();
    }

    // For sizes and scales, where 0 is as meaningless as a negative value. Where 0 is a legitimate
    // value, nonNegativeNumber is used instead.
    double positiveNumber(const QJsonValue& value, const QString& place)
    {
        const double result = number(value, place);
        if (result <= 0)
            fail(place, QStringLiteral("must be greater than 0"));
        return result;
    }

    double nonNegativeNumber(const QJsonValue& value, const QString& place)
    {
        const double result = number(value, place);
        if (result < 0)
            fail(place, QStringLiteral("must not be negative"));
        return result;
    }

    // JSON numbers arrive as doubles, so wholeness and range have to be tested separately: 3.0
    // passes as 3, while 3.5, 0 and 2147483648 are refused.
    qint32 pid(const QJsonValue& value, const QString& place)
    {
        const double result = number(value, place);
        // This must come before the cast, because converting a double that does not fit into
        // qint32 is undefined behaviour.
        if (result != std::floor(result) || result < 1 || result > std::numeric_limits<qint32>::max())
            fail(place, QStringLiteral("expected a positive whole number"));
        return static_cast<qint32>(result);
    }

    bool boolean(const QJsonValue& value, const QString& place)
    {
        if (!value.isBool())
            wrongType(place, QStringLiteral("a boolean"), value);
        return value.toBool();
    }

    QString string(const QJsonValue& value, const QString& place)
    {
        if (!value.isString())
            wrongType(place, QStringLiteral("a string"), value);
        return value.toString();
    }

    // Lets a scenario say null explicitly. Used through optionalKey this gives three cases: an
    // absent key keeps the default, null clears the value, and a string sets it.
    std::optional<QString> optionalString(const QJsonValue& value, const QString& place)
    {
        if (value.isNull())
            return std::nullopt;
        if (!value.isString())
            wrongType(place, QStringLiteral("a string or null"), value);
        return value.toString();
    }

    // Translates a name in the JSON to an enum value. Callers spell out the Enum argument because
    // it cannot be deduced from the braced list of names they pass.
    template <typename Enum>
    Enum oneOf(const QJsonValue& value, const QString& place, const std::map<QString, Enum>& names)
    {
        const QString text = string(value, place);
        const auto found = names.find(text);
        if (found == names.end()) {
            // The list of choices is built only for the error. It comes from a std::map, so the
            // names appear in alphabetical order whatever order the caller wrote them in.
            QStringList choices;
            for (const auto& [name, unused] : names)
                choices.append(QLatin1Char('"') + name + QLatin1Char('"'));
            fail(place,
                QStringLiteral("\"%1\" is not one of %2").arg(text, choices.join(QStringLiteral(", "))));
        }
        return found->second;
    }

    // A point is an array of exactly two numbers. A bad coordinate is reported at its own index: a
    // string as the second one in the first step's click gives "steps[0].click[1]".
    QPointF point(const QJsonValue& value, const QString& place)
    {
        const QJsonArray coordinates = array(value, place);
        if (coordinates.size() != 2)
            fail(place, QStringLiteral("expected a point [x, y]"));
        return { number(coordinates[0], element(place, 0)), number(coordinates[1], element(place, 1)) };
    }

    // Reads the key when present; the default stays otherwise.
    template <typename T, typename Read>
    void optionalKey(
        const QJsonObject& object, const QString& place, const QString& key, T& target, Read read)
    {
        // Presence is what counts here, not the value. A key set to null still goes to the reader,
        // which either accepts null, as optionalString does, or rejects it as a wrong type.
        if (object.contains(key))
            target = read(object.value(key), member(place, key));
    }

    // Only establishes that the key exists and hands back the raw value. The caller still passes
    // it to a typed reader, with the same member() place, so a missing key and a bad value are
    // reported at the same path.
    QJsonValue requiredKey(const QJsonObject& object, const QString& place, const QString& key)
    {
        if (!object.contains(key))
            fail(member(place, key), QStringLiteral("missing"));
        return object.value(key);
    }

    constexpr int largestDisplaySide = 16384; // pixels, on either side
    constexpr int largestMenuBarPixels = 16 * 1024 * 1024; // 64 MB as one captured image

    // Null for none. Both keys are required: a notch of a default size would be a guess about some
    // particular machine.
    std::optional<NotchSpec> readNotch(const QJsonValue& value, const QString& place)
    {
        if (value.isNull())
            return std::nullopt;
        // The key check comes before the two required keys are looked up, so a misspelt "width" is
        // reported as an unknown key and not as a missing one.
        const QJsonObject json = object(value, place, { QStringLiteral("x"), QStringLiteral("width") });
        const QString x = QStringLiteral("x");
        const QString width = QStringLiteral("width");
        // The notch may start at the very left edge, so x may be 0, but its width may not. Whether
        // it fits the display is left to readDisplay, which knows the display's width.
        return NotchSpec { nonNegativeNumber(requiredKey(json, place, x), member(place, x)),
            positiveNumber(requiredKey(json, place, width), member(place, width)) };
    }

    // Reads each field on its own first and compares them afterwards. The comparisons must see the
    // final values, because a given value can clash with a default that the scenario never
    // mentions.
    DisplaySpec readDisplay(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("menuBarHeight"),
                QStringLiteral("scale"), QStringLiteral("notch") });
        DisplaySpec display;
        optionalKey(json, place, QStringLiteral("width"), display.width, positiveNumber);
        optionalKey(json, place, QStringLiteral("height"), display.height, positiveNumber);
        optionalKey(json, place, QStringLiteral("menuBarHeight"), display.menuBarHeight, positiveNumber);
        optionalKey(json, place, QStringLiteral("scale"), display.scale, positiveNumber);
        optionalKey(json, place, QStringLiteral("notch"), display.notch, readNotch);
        // A notch may touch the right edge but not cross it. On a display 1000 points wide, x 800
        // with width 200 ends at 1000 and passes; x 900 with the same width ends at 1100 and
        // fails.
        if (display.notch && display.notch->x + display.notch->width > display.width)
            fail(member(place, QStringLiteral("notch")),
                QStringLiteral("reaches past the display's right edge"));
        // The comparison includes equality, so at least some of the display has to remain below
        // the menu bar.
        if (display.menuBarHeight >= display.height)
            fail(member(place, QStringLiteral("menuBarHeight")),
                QStringLiteral("must be less than the height"));
        // The display is drawn and its menu bar captured in pixels, so a hostile size would exhaust memory.
        for (const auto& [key, points] : { std::pair(QStringLiteral("width"), display.width),
                 std::pair(QStringLiteral("height"), display.height) }) {
            // The limit applies to pixels, so the scale counts: 8192 points at scale 2 are exactly
            // 16384 and pass, while 8193 give 16386 and fail. The error names the side that is too
            // long.
            if (points * display.scale > largestDisplaySide)
                fail(member(place, key),
                    QStringLiteral("%1 points at scale %2 is more than %3 pixels")
                        .arg(points)
                        .arg(display.scale)
                        .arg(largestDisplaySide));
        }
        // The side limit alone would still allow a menu bar nearly as tall as a display of 16384
        // by 16384 pixels, so the area has its own limit. The scale is applied twice, once for
        // each direction. At the full width of 16384 pixels, the bar may be at most 1024 pixels
        // high.
        if (display.width * display.menuBarHeight * display.scale * display.scale > largestMenuBarPixels)
            fail(member(place, QStringLiteral("menuBarHeight")),
                QStringLiteral("a menu bar of more than %1 pixels").arg(largestMenuBarPixels));
        return display;
    }

    // The names accepted for "activation". "none" is deliberately not among them, since it means
    // an empty list and is allowed only where a single string is given. Error messages show the
    // names in this order.
    const QStringList activationMethods = {
        QStringLiteral("activateWithConfiguration:completionHandler:"),
        QStringLiteral("activateWithConfiguration:"),
        QStringLiteral("activateWithCompletionHandler:"),
        QStringLiteral("activate"),
    };

    // Takes the allowed names as an argument because they differ between the two forms that
    // activations() accepts.
    QString activationMethod(const QJsonValue& value, const QString& place, const QStringList& choices)
    {
        const QString method = string(value, place);
        if (!choices.contains(method))
            fail(place,
                QStringLiteral("\"%1\" is not one of %2").arg(method, choices.join(QStringLiteral(", "))));
        return method;
    }

    // One method's name, "none", or a list of several.
    QStringList activations(const QJsonValue& value, const QString& place)
    {
        if (value.isString()) {
            // "none" is added to the choices here, so the error for a bad single name also offers
            // it.
            const QString method
                = activationMethod(value, place, activationMethods + QStringList { QStringLiteral("none") });
            // "none" and an empty array both end up as an empty list, so code that uses the result
            // has one case for having no method.
            return method == QStringLiteral("none") ? QStringList() : QStringList { method };
        }
        if (!value.isArray())
            wrongType(place, QStringLiteral("a string or an array"), value);
        QStringList methods;
        const QJsonArray list = value.toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Inside an array "none" is refused, as it would contradict any other entry beside it.
            const QString method = activationMethod(list[i], element(place, i), activationMethods);
            // Refuses repeats while keeping the methods in the order written, which a set would
            // lose.
            if (methods.contains(method))
                fail(element(place, i), QStringLiteral("\"%1\" is listed twice").arg(method));
            methods.append(method);
        }
        return methods;
    }

    OsSpec readOs(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("version"), QStringLiteral("menuBarClientCore"), QStringLiteral("activation"),
                QStringLiteral("activationError"), QStringLiteral("completionThread") });
        OsSpec os;
        optionalKey(json, place, QStringLiteral("version"), os.version, string);
        // optionalKey calls its reader with a value and a place only, so the lambda is there to
        // supply the table of names. The same pattern is used for the other enums read in this
        // way. A new enumerator can be used in scenarios once it has an entry in its table.
        optionalKey(json, place, QStringLiteral("menuBarClientCore"), os.menuBarClientCore,
            [](const QJsonValue& v, const QString& p) {
                return oneOf<ClientCoreVariant>(v, p,
                    { { QStringLiteral("absent"), ClientCoreVariant::absent },
                        { QStringLiteral("classesMissing"), ClientCoreVariant::classesMissing },
                        { QStringLiteral("objectParams"), ClientCoreVariant::objectParams },
                        { QStringLiteral("intFirstParam"), ClientCoreVariant::intFirstParam },
                        { QStringLiteral("settersOnly"), ClientCoreVariant::settersOnly },
                        { QStringLiteral("assertionInitOnly"), ClientCoreVariant::assertionInitOnly } });
            });
        optionalKey(json, place, QStringLiteral("activation"), os.activations, activations);
        // Unlike "version", this may be null, which stands for having no error text.
        optionalKey(json, place, QStringLiteral("activationError"), os.activationError, optionalString);
        optionalKey(json, place, QStringLiteral("completionThread"), os.completionThread,
            [](const QJsonValue& v, const QString& p) {
                return oneOf<CompletionThread>(v, p,
                    { { QStringLiteral("main"), CompletionThread::main },
                        { QStringLiteral("background"), CompletionThread::background } });
            });
        return os;
    }

    // The string is handed to MacKeyCodes::parse, and a result without a value becomes an error
    // that shows the expected notation. Hotkeys in steps and in "heldHotkeys" both come through
    // here, so they share one notation.
    KeyCombination keyCombination(const QJsonValue& value, const QString& place)
    {
        const std::optional<KeyCombination> combination = MacKeyCodes::parse(string(value, place));
        if (!combination)
            fail(place,
                QStringLiteral("expected modifier glyphs (⌃⌥⇧⌘, in that order) and one key, as \"⌥⌘M\""));
        return *combination;
    }

    // Each combination, as a Mac writes it, with the name of the application that holds it.
    std::vector<HeldHotkey> readHeldHotkeys(const QJsonValue& value, const QString& place)
    {
        // The type is checked by hand instead of through object(), because the keys here are key
        // combinations written by the scenario's author and not a fixed set of names.
        if (!value.isObject())
            wrongType(place, QStringLiteral("an object"), value);
        const QJsonObject json = value.toObject();
        std::vector<HeldHotkey> held;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const QString keyPlace = member(place, it.key());
            // The holder is read before the combination, so an entry with both wrong reports the
            // holder. Both problems carry the same place, which ends in the combination as
            // written.
            const QString holder = string(it.value(), keyPlace);
            if (holder.isEmpty())
                fail(keyPlace, QStringLiteral("the application's name must not be empty"));
            // The key itself is data, so it is wrapped in a QJsonValue and goes through the same
            // reader as a combination given as a value.
            held.push_back({ keyCombination(it.key(), keyPlace), holder });
        }
        return held;
    }

    PermissionsSpec readPermissions(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("accessibility"), QStringLiteral("screenRecording"),
                QStringLiteral("grantOnPrompt"), QStringLiteral("loginItem"),
                QStringLiteral("loginItemRegisterFails"), QStringLiteral("hotkeyTaken") });
        // Each spec starts from its type's defaults and the keys present overwrite single fields,
        // so an empty object is valid and changes nothing.
        PermissionsSpec permissions;
        optionalKey(json, place, QStringLiteral("accessibility"), permissions.accessibility, boolean);
        optionalKey(json, place, QStringLiteral("screenRecording"), permissions.screenRecording, boolean);
        optionalKey(json, place, QStringLiteral("grantOnPrompt"), permissions.grantOnPrompt, boolean);
        optionalKey(json, place, QStringLiteral("loginItem"), permissions.loginItem,
            [](const QJsonValue& v, const QString& p) {
                return oneOf<LoginItemStatus>(v, p,
                    { { QStringLiteral("notRegistered"), LoginItemStatus::notRegistered },
                        { QStringLiteral("enabled"), LoginItemStatus::enabled },
                        { QStringLiteral("requiresApproval"), LoginItemStatus::requiresApproval },
                        { QStringLiteral("notFound"), LoginItemStatus::notFound } });
            });
        optionalKey(json, place, QStringLiteral("loginItemRegisterFails"), permissions.loginItemRegisterFails,
            boolean);
        optionalKey(json, place, QStringLiteral("hotkeyTaken"), permissions.hotkeyTaken, boolean);
        return permissions;
    }

    TuckbaySpec readTuckbay(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("bundlePath"), QStringLiteral("bundleIdentifier"), QStringLiteral("version") });
        TuckbaySpec tuckbay;
        optionalKey(json, place, QStringLiteral("bundlePath"), tuckbay.bundlePath, string);
        // Of the three keys, this is the one that accepts null, meaning there is no identifier.
        // The path and the version must be strings when given.
        optionalKey(
            json, place, QStringLiteral("bundleIdentifier"), tuckbay.bundleIdentifier, optionalString);
        optionalKey(json, place, QStringLiteral("version"), tuckbay.version, string);
        return tuckbay;
    }

    // All keys are optional, and null is accepted for the identifier, title and description. That
    // the resulting item names differ across the whole scenario can't be seen from one item, so
    // checkReferences tests it.
    ItemSpec readItem(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("identifier"), QStringLiteral("title"), QStringLiteral("description"),
                QStringLiteral("width"), QStringLiteral("glyph"), QStringLiteral("color"),
                QStringLiteral("pinned") });
        ItemSpec item;
        optionalKey(json, place, QStringLiteral("identifier"), item.identifier, optionalString);
        optionalKey(json, place, QStringLiteral("title"), item.title, optionalString);
        optionalKey(json, place, QStringLiteral("description"), item.description, optionalString);
        // A width of 0 is accepted, unlike the width of a display or a notch.
        optionalKey(json, place, QStringLiteral("width"), item.width, nonNegativeNumber);
        optionalKey(json, place, QStringLiteral("glyph"), item.glyph, string);
        optionalKey(
            json, place, QStringLiteral("color"), item.color, [](const QJsonValue& v, const QString& p) {
                // QColor reports text it cannot parse by returning an invalid colour and not by
                // failing, so the validity has to be tested before the colour is kept.
                const QColor color = QColor::fromString(string(v, p));
                if (!color.isValid())
                    fail(p, QStringLiteral("not a colour such as \"#3B82F6\""));
                return color;
            });
        optionalKey(json, place, QStringLiteral("pinned"), item.pinned, boolean);
        return item;
    }

    // Reads one application with its items. The pid is the one key that must be given, since steps
    // and "frontmostApp" refer to applications by it. That no two applications share a pid is
    // tested later in checkReferences.
    AppSpec readApp(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place,
            { QStringLiteral("pid"), QStringLiteral("bundleIdentifier"), QStringLiteral("name"),
                QStringLiteral("bundlePath"), QStringLiteral("infoDisplayName"), QStringLiteral("infoName"),
                QStringLiteral("running"), QStringLiteral("system"), QStringLiteral("axResponsive"),
                QStringLiteral("axActions"), QStringLiteral("items") });
        AppSpec app;
        app.pid = pid(requiredKey(json, place, QStringLiteral("pid")), member(place, QStringLiteral("pid")));
        optionalKey(json, place, QStringLiteral("bundleIdentifier"), app.bundleIdentifier, optionalString);
        optionalKey(json, place, QStringLiteral("name"), app.name, optionalString);
        optionalKey(json, place, QStringLiteral("bundlePath"), app.bundlePath, optionalString);
        optionalKey(json, place, QStringLiteral("infoDisplayName"), app.infoDisplayName, optionalString);
        optionalKey(json, place, QStringLiteral("infoName"), app.infoName, optionalString);
        optionalKey(json, place, QStringLiteral("running"), app.running, boolean);
        optionalKey(json, place, QStringLiteral("system"), app.system, boolean);
        optionalKey(json, place, QStringLiteral("axResponsive"), app.axResponsive, boolean);
        // A given list replaces the default as a whole; it is not added to it. An empty array
        // therefore means no actions at all.
        optionalKey(json, place, QStringLiteral("axActions"), app.axActions,
            [](const QJsonValue& v, const QString& p) {
                QStringList actions;
                const QJsonArray list = array(v, p);
                for (qsizetype i = 0; i < list.size(); ++i)
                    actions.append(string(list[i], element(p, i)));
                return actions;
            });
        optionalKey(
            json, place, QStringLiteral("items"), app.items, [](const QJsonValue& v, const QString& p) {
                std::vector<ItemSpec> items;
                const QJsonArray list = array(v, p);
                // The index goes into the place, so a problem in the second item of the first
                // application is reported under "apps[0].items[1]".
                for (qsizetype i = 0; i < list.size(); ++i)
                    items.push_back(readItem(list[i], element(p, i)));
                return items;
            });
        return app;
    }

    // Serves both the scenario's "battery" and the setBattery step. Null means no battery; an
    // object must give both keys, so a half-described battery is refused instead of being
    // completed with defaults.
    std::optional<BatteryState> readBattery(const QJsonValue& value, const QString& place)
    {
        if (value.isNull())
            return std::nullopt;
        const QJsonObject json
            = object(value, place, { QStringLiteral("percent"), QStringLiteral("onBattery") });
        const QString percentPlace = member(place, QStringLiteral("percent"));
        const double percent = number(requiredKey(json, place, QStringLiteral("percent")), percentPlace);
        // Both ends are included: 0 and 100 pass, while 55.5 and 101 do not. After this test the
        // conversion to int below loses nothing.
        if (percent != std::floor(percent) || percent < 0 || percent > 100)
            fail(percentPlace, QStringLiteral("expected a whole number from 0 to 100"));
        return BatteryState { int(percent),
            boolean(requiredKey(json, place, QStringLiteral("onBattery")),
                member(place, QStringLiteral("onBattery"))) };
    }

    // For names that other parts of the scenario refer to, where an empty string could not point
    // at anything.
    QString nonEmptyString(const QJsonValue& value, const QString& place)
    {
        const QString result = string(value, place);
        if (result.isEmpty())
            fail(place, QStringLiteral("must not be empty"));
        return result;
    }

    // The name is required because setNetworkInterface steps find the interface by it. Uniqueness
    // is checked in checkReferences, where all interfaces are known.
    NetworkInterfaceSpec readNetworkInterface(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(
            value, place, { QStringLiteral("name"), QStringLiteral("displayName"), QStringLiteral("up") });
        NetworkInterfaceSpec interface;
        interface.name = nonEmptyString(
            requiredKey(json, place, QStringLiteral("name")), member(place, QStringLiteral("name")));
        optionalKey(json, place, QStringLiteral("displayName"), interface.displayName, optionalString);
        optionalKey(json, place, QStringLiteral("up"), interface.up, boolean);
        return interface;
    }

    FocusSpec readFocus(const QJsonValue& value, const QString& place)
    {
        const QJsonObject json = object(value, place, { QStringLiteral("modes"), QStringLiteral("on") });
        FocusSpec focus;
        optionalKey(
            json, place, QStringLiteral("modes"), focus.modes, [](const QJsonValue& v, const QString& p) {
                QStringList modes;
                const QJsonArray list = array(v, p);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    const QString mode = nonEmptyString(list[i], element(p, i));
                    // Repeats are refused while the order written is kept. The error points at the
                    // later of the two entries.
                    if (modes.contains(mode))
                        fail(element(p, i), QStringLiteral("\"%1\" is listed twice").arg(mode));
                    modes.append(mode);
                }
                return modes;
            });
        // Null means that no mode is on. Whether a given name is among the modes is not tested
        // here but in checkReferences, with the same test that setFocus steps get.
        optionalKey(json, place, QStringLiteral("on"), focus.on, optionalString);
        return focus;
    }

    // Null stands for no application and skips the pid checks. It is used for "frontmostApp" and
    // for activateApp, so both can say that nothing is in front.
    std::optional<qint32> optionalPid(const QJsonValue& value, const QString& place)
    {
        return value.isNull() ? std::nullopt : std::optional(pid(value, place));
    }

    // Shared by grant and revoke, so the two steps accept the same permissions.
    PermissionKind permissionKind(const QJsonValue& value, const QString& place)
    {
        return oneOf<PermissionKind>(value, place,
            { { QStringLiteral("accessibility"), PermissionKind::accessibility },
                { QStringLiteral("screenRecording"), PermissionKind::screenRecording } });
    }

    // Tuckbay's actions are the driver's to read and check; the simulated desktop only keeps them.
    step::Tuckbay readTuckbayStep(const QJsonObject& json, const QString& place)
    {
        // Called only for its check: it throws if the value is not a string, and the result is not
        // needed because the whole object is kept.
        string(json.value(QStringLiteral("tuckbay")), member(place, QStringLiteral("tuckbay")));
        return { json };
    }

    // The keys that tell what a step does; a step must have exactly one of them. A new kind needs
    // an entry here and a branch in readStep. With the entry alone it would fall through to the
    // end of that function and be read as closeMenu. A companion key such as "button" must not be
    // listed, or its step would count as having two kinds.
    const QStringList stepKinds = { QStringLiteral("wait"), QStringLiteral("snapshot"),
        QStringLiteral("launch"), QStringLiteral("quit"), QStringLiteral("grant"), QStringLiteral("revoke"),
        QStringLiteral("click"), QStringLiteral("commandDrag"), QStringLiteral("commandDragItem"),
        QStringLiteral("movePointer"), QStringLiteral("scroll"), QStringLiteral("closeMenu"),
        QStringLiteral("pressHotkey"), QStringLiteral("setBattery"), QStringLiteral("setNetworkInterface"),
        QStringLiteral("setFocus"), QStringLiteral("activateApp"), QStringLiteral("tuckbay") };

    // Finds the step's kind from its keys and then builds the matching alternative of Step. Only
    // the step itself is checked; whether the pids, items and names it mentions exist is left to
    // checkReferences.
    Step readStep(const QJsonValue& value, const QString& place)
    {
        if (!value.isObject())
            wrongType(place, QStringLiteral("an object"), value);
        const QJsonObject json = value.toObject();
        QStringList kinds;
        // Keys that are not kinds are passed over for now, because which companions are allowed
        // depends on the kind. The object() calls further down reject the wrong ones.
        for (const QString& key : json.keys()) {
            if (stepKinds.contains(key))
                kinds.append(key);
        }
        // No kind and several kinds get different messages. Since keys() is sorted, {"wait": 1,
        // "quit": 5} is reported as having both "quit" and "wait". With three or more kinds the
        // first two are named.
        if (kinds.size() != 1) {
            fail(place,
                kinds.isEmpty()
                    ? QStringLiteral("unknown step (expected one of %1)")
                          .arg(stepKinds.join(QStringLiteral(", ")))
                    : QStringLiteral("one step may not have both \"%1\" and \"%2\"").arg(kinds[0], kinds[1]));
        }
        const QString kind = kinds.front();
        const QString kindPlace = member(place, kind);
        const QJsonValue argument = json.value(kind);
        // Must stay ahead of the object() calls, because a tuckbay step may carry keys that this
        // reader does not know.
        if (kind == QStringLiteral("tuckbay"))
            return readTuckbayStep(json, place);
        if (kind == QStringLiteral("click")) {
            // Called for its key check alone; json already holds the object it returns. The other
            // kinds with companion keys do the same.
            object(json, place, { kind, QStringLiteral("button"), QStringLiteral("command") });
            step::Click click;
            click.at = point(argument, kindPlace);
            optionalKey(json, place, QStringLiteral("button"), click.button,
                [](const QJsonValue& v, const QString& p) {
                    return oneOf<MouseButton>(v, p,
                        { { QStringLiteral("left"), MouseButton::left },
                            { QStringLiteral("right"), MouseButton::right } });
                });
            // "button" and "command" are optional and keep the defaults of step::Click, so
            // {"click": [10, 20]} is a complete step.
            optionalKey(json, place, QStringLiteral("command"), click.command, boolean);
            return click;
        }
        if (kind == QStringLiteral("pressHotkey")) {
            object(json, place, { kind, QStringLiteral("keys") });
            // This kind has no argument of its own, so the key must be exactly true. false, 1 and
            // "true" are all refused, which keeps {"pressHotkey": false} from pressing the key
            // after all.
            if (argument != QJsonValue(true))
                wrongType(kindPlace, QStringLiteral("true"), argument);
            step::PressHotkey press;
            // Without "keys" the step keeps the default of step::PressHotkey.
            optionalKey(json, place, QStringLiteral("keys"), press.keys, keyCombination);
            return press;
        }
        if (kind == QStringLiteral("commandDragItem")) {
            object(json, place, { kind, QStringLiteral("before") });
            // Starts without a target, so leaving out "before" and setting it to null have the
            // same effect.
            step::CommandDragItem drag { string(argument, kindPlace), std::nullopt };
            optionalKey(json, place, QStringLiteral("before"), drag.before, optionalString);
            return drag;
        }
        if (kind == QStringLiteral("scroll")) {
            const QString dy = QStringLiteral("dy");
            object(json, place, { kind, dy });
            // Braced initialisers are evaluated from left to right, so a bad point is reported
            // before a missing "dy". "dy" may be negative, as it is read without a range check.
            return step::Scroll { point(argument, kindPlace),
                number(requiredKey(json, place, dy), member(place, dy)) };
        }
        if (kind == QStringLiteral("setNetworkInterface")) {
            object(json, place, { kind, QStringLiteral("up") });
            // The argument is the interface's name. "up" is required, because the step would
            // otherwise not say which way to switch.
            return step::SetNetworkInterface { nonEmptyString(argument, kindPlace),
                boolean(
                    requiredKey(json, place, QStringLiteral("up")), member(place, QStringLiteral("up"))) };
        }
        // The kinds from here on have no companion keys, so one check covers them all. A kind that
        // takes further keys has to be handled above this line.
        object(json, place, { kind });
        if (kind == QStringLiteral("movePointer"))
            return step::MovePointer { point(argument, kindPlace) };
        if (kind == QStringLiteral("setBattery"))
            return step::SetBattery { readBattery(argument, kindPlace) };
        if (kind == QStringLiteral("setFocus"))
            return step::SetFocus { optionalString(argument, kindPlace) };
        if (kind == QStringLiteral("activateApp"))
            return step::ActivateApp { optionalPid(argument, kindPlace) };
        // Zero is allowed, a negative wait is not.
        if (kind == QStringLiteral("wait"))
            return step::Wait { nonNegativeNumber(argument, kindPlace) };
        if (kind == QStringLiteral("snapshot")) {
            const QString label = string(argument, kindPlace);
            // Snapshots are told apart by their labels, which also have to be unique;
            // checkReferences compares them across all steps.
            if (label.isEmpty())
                fail(kindPlace, QStringLiteral("the label must not be empty"));
            return step::Snapshot { label };
        }
        if (kind == QStringLiteral("launch"))
            return step::Launch { pid(argument, kindPlace) };
        if (kind == QStringLiteral("quit"))
            return step::Quit { pid(argument, kindPlace) };
        if (kind == QStringLiteral("grant"))
            return step::Grant { permissionKind(argument, kindPlace) };
        if (kind == QStringLiteral("revoke"))
            return step::Revoke { permissionKind(argument, kindPlace) };
        if (kind == QStringLiteral("commandDrag")) {
            const QJsonArray points = array(argument, kindPlace);
            // Expects a start and an end, each a point of its own. A bad number in the second
            // point is reported like "steps[3].commandDrag[1][0]".
            if (points.size() != 2)
                fail(kindPlace, QStringLiteral("expected two points [[x1, y1], [x2, y2]]"));
            return step::CommandDrag { point(points[0], element(kindPlace, 0)),
                point(points[1], element(kindPlace, 1)) };
        }
        // What is left is closing a menu.
        if (argument != QJsonValue(true))
            wrongType(kindPlace, QStringLiteral("true"), argument);
        return step::CloseMenu {};
    }

    // What the parts cannot check alone: unique pids, item and interface names, names the order and steps
    // refer to (items, interfaces, Focus modes), and launches, quits and activations that make sense at
    // the point where they happen.
    void checkReferences(const Scenario& scenario)
    {
        // The running state by pid, starting from what the applications declare and changed by the
        // launch and quit steps walked below. It also serves as the list of known pids, so it must
        // be complete before "frontmostApp" or any step is checked.
        std::map<qint32, bool> running;
        QSet<QString> itemIDs;
        for (size_t a = 0; a < scenario.apps.size(); ++a) {
            const AppSpec& app = scenario.apps[a];
            const QString place = element(QStringLiteral("apps"), qsizetype(a));
            // emplace leaves an existing entry alone and reports false, so a single call both
            // records the application and detects a repeated pid.
            if (!running.emplace(app.pid, app.running).second)
                fail(member(place, QStringLiteral("pid")),
                    QStringLiteral("pid %1 is listed twice").arg(app.pid));
            for (int i = 0; i < int(app.items.size()); ++i) {
                // Item names must be unique across all applications, not just within one, because
                // "menuBarOrder" and commandDragItem refer to an item by its name alone.
                if (itemIDs.contains(app.itemID(i)))
                    fail(element(member(place, QStringLiteral("items")), i),
                        QStringLiteral("another item is already named \"%1\"").arg(app.itemID(i)));
                itemIDs.insert(app.itemID(i));
            }
        }
        QSet<QString> ordered;
        // Each entry must name an existing item and appear once. The reverse is not demanded: an
        // item missing from the order is no error here.
        for (qsizetype i = 0; i < scenario.menuBarOrder.size(); ++i) {
            const QString& id = scenario.menuBarOrder[i];
            const QString place = element(QStringLiteral("menuBarOrder"), i);
            if (!itemIDs.contains(id))
                fail(place, QStringLiteral("no application has an item named \"%1\"").arg(id));
            if (ordered.contains(id))
                fail(place, QStringLiteral("\"%1\" is listed twice").arg(id));
            ordered.insert(id);
        }
        // Collected before the steps are walked, so that setNetworkInterface can be checked
        // against it.
        QSet<QString> interfaces;
        for (size_t i = 0; i < scenario.networkInterfaces.size(); ++i) {
            const QString& name = scenario.networkInterfaces[i].name;
            if (interfaces.contains(name))
                fail(member(
                         element(QStringLiteral("networkInterfaces"), qsizetype(i)), QStringLiteral("name")),
                    QStringLiteral("\"%1\" is listed twice").arg(name));
            interfaces.insert(name);
        }
        // No mode at all passes. The starting mode and every setFocus step go through this, so a
        // mode has to be declared in focus.modes before it can be turned on.
        const auto checkFocusMode = [&](const std::optional<QString>& mode, const QString& place) {
            if (mode && !scenario.focus.modes.contains(*mode))
                fail(place, QStringLiteral("\"%1\" is not one of focus.modes").arg(*mode));
        };
        checkFocusMode(scenario.focus.on, QStringLiteral("focus.on"));
        // Checks against the running state as it stands at the moment of the call and, unlike
        // checkPid below, does not change it. No pid means no application in front and passes.
        const auto checkFrontmost = [&](const std::optional<qint32>& pid, const QString& place) {
            if (!pid)
                return;
            const auto app = running.find(*pid);
            if (app == running.end())
                fail(place, QStringLiteral("no application has pid %1").arg(*pid));
            if (!app->second)
                fail(place, QStringLiteral("application %1 is not running at this step").arg(*pid));
        };
        // Must run before the loop over the steps, because "frontmostApp" describes the start and
        // the loop changes the running state.
        checkFrontmost(scenario.frontmostApp, QStringLiteral("frontmostApp"));
        QSet<QString> labels;
        // Walks the steps in order, as if playing them. Take application 5, which starts out not
        // running: launch 5 and quit 5 pass in turn, but an activateApp 5 after them fails at
        // "steps[2].activateApp", since by then it is no longer running.
        for (size_t s = 0; s < scenario.steps.size(); ++s) {
            const QString place = element(QStringLiteral("steps"), qsizetype(s));
            const Step& step = scenario.steps[s];
            // mustRun is the state the application has to be in before the step: false for a
            // launch, true for a quit. An unknown pid and a wrong state get different messages.
            auto checkPid = [&](qint32 pid, const QString& kind, bool mustRun) {
                const auto app = running.find(pid);
                if (app == running.end())
                    fail(member(place, kind), QStringLiteral("no application has pid %1").arg(pid));
                if (app->second != mustRun)
                    fail(member(place, kind),
                        mustRun ? QStringLiteral("application %1 is not running at this step").arg(pid)
                                : QStringLiteral("application %1 is already running at this step").arg(pid));
                // Records the step's effect for the steps that follow. Without it a second launch
                // of the same application would pass, and a quit after a launch would be refused.
                app->second = !mustRun;
            };
            if (const auto* launch = std::get_if<step::Launch>(&step))
                checkPid(launch->pid, QStringLiteral("launch"), false);
            else if (const auto* quit = std::get_if<step::Quit>(&step))
                checkPid(quit->pid, QStringLiteral("quit"), true);
            else if (const auto* drag = std::get_if<step::CommandDragItem>(&step)) {
                // Both names get the same test, paired with the key to blame. A missing "before"
                // becomes an empty string, which the test lets through as having no target.
                for (const auto& [key, id] : { std::pair(QStringLiteral("commandDragItem"), drag->item),
                         std::pair(QStringLiteral("before"), drag->before.value_or(QString())) }) {
                    // Tuckbay's own items are named once it has made them.
                    if (!id.isEmpty() && !itemIDs.contains(id) && !id.startsWith(QStringLiteral("tuckbay::")))
                        fail(member(place, key), QStringLiteral("no status item is named \"%1\"").arg(id));
                }
            } else if (const auto* interface = std::get_if<step::SetNetworkInterface>(&step)) {
                // A step can switch only an interface listed in "networkInterfaces"; it cannot
                // introduce a new one.
                if (!interfaces.contains(interface->name))
                    fail(member(place, QStringLiteral("setNetworkInterface")),
                        QStringLiteral("no network interface is named \"%1\"").arg(interface->name));
            } else if (const auto* focus = std::get_if<step::SetFocus>(&step)) {
                checkFocusMode(focus->mode, member(place, QStringLiteral("setFocus")));
            } else if (const auto* activate = std::get_if<step::ActivateApp>(&step)) {
                checkFrontmost(activate->pid, member(place, QStringLiteral("activateApp")));
            } else if (const auto* snapshot = std::get_if<step::Snapshot>(&step)) {
                // Labels are shared by the whole scenario, so a repeat is refused however far
                // apart the two snapshots are. The later one is reported.
                if (labels.contains(snapshot->label))
                    fail(member(place, QStringLiteral("snapshot")),
                        QStringLiteral("the label \"%1\" is already used").arg(snapshot->label));
                labels.insert(snapshot->label);
            }
        }
    }

    // Reads the top level, whose place is the empty string. "apps" is the only required key, so
    // {"apps": []} is a valid scenario with defaults for everything else, while {} fails with
    // "apps: missing".
    Scenario readScenario(const QJsonValue& root)
    {
        const QJsonObject json = object(root, QString(),
            { QStringLiteral("displays"), QStringLiteral("appMenuWidth"), QStringLiteral("rightInset"),
                QStringLiteral("itemSpacing"), QStringLiteral("windowServerSettle"), QStringLiteral("os"),
                QStringLiteral("permissions"), QStringLiteral("tuckbay"), QStringLiteral("apps"),
                QStringLiteral("menuBarOrder"), QStringLiteral("battery"),
                QStringLiteral("networkInterfaces"), QStringLiteral("focus"), QStringLiteral("frontmostApp"),
                QStringLiteral("layoutFile"), QStringLiteral("heldHotkeys"), QStringLiteral("steps") });
        Scenario scenario;
        optionalKey(json, QString(), QStringLiteral("displays"), scenario.displays,
            [](const QJsonValue& v, const QString& p) {
                std::vector<DisplaySpec> displays;
                const QJsonArray list = array(v, p);
                // Leaving "displays" out keeps the default, but an empty list is an error, so a
                // given list has at least one display.
                if (list.isEmpty())
                    fail(p, QStringLiteral("there must be at least one display"));
                for (qsizetype i = 0; i < list.size(); ++i)
                    displays.push_back(readDisplay(list[i], element(p, i)));
                return displays;
            });
        optionalKey(
            json, QString(), QStringLiteral("appMenuWidth"), scenario.appMenuWidth, nonNegativeNumber);
        optionalKey(json, QString(), QStringLiteral("rightInset"), scenario.rightInset, nonNegativeNumber);
        optionalKey(json, QString(), QStringLiteral("itemSpacing"), scenario.itemSpacing, nonNegativeNumber);
        optionalKey(json, QString(), QStringLiteral("windowServerSettle"), scenario.windowServerSettle,
            nonNegativeNumber);
        optionalKey(json, QString(), QStringLiteral("os"), scenario.os, readOs);
        optionalKey(json, QString(), QStringLiteral("permissions"), scenario.permissions, readPermissions);
        optionalKey(json, QString(), QStringLiteral("tuckbay"), scenario.tuckbay, readTuckbay);
        // Required, yet the array may be empty. The applications are appended one by one, in the
        // order written, and that order gives the index in their error places.
        const QJsonArray apps
            = array(requiredKey(json, QString(), QStringLiteral("apps")), QStringLiteral("apps"));
        for (qsizetype i = 0; i < apps.size(); ++i)
            scenario.apps.push_back(readApp(apps[i], element(QStringLiteral("apps"), i)));
        optionalKey(json, QString(), QStringLiteral("menuBarOrder"), scenario.menuBarOrder,
            [](const QJsonValue& v, const QString& p) {
                QStringList ids;
                const QJsonArray list = array(v, p);
                for (qsizetype i = 0; i < list.size(); ++i)
                    ids.append(string(list[i], element(p, i)));
                return ids;
            });
        optionalKey(json, QString(), QStringLiteral("battery"), scenario.battery, readBattery);
        optionalKey(json, QString(), QStringLiteral("networkInterfaces"), scenario.networkInterfaces,
            [](const QJsonValue& v, const QString& p) {
                std::vector<NetworkInterfaceSpec> interfaces;
                const QJsonArray list = array(v, p);
                for (qsizetype i = 0; i < list.size(); ++i)
                    interfaces.push_back(readNetworkInterface(list[i], element(p, i)));
                return interfaces;
            });
        optionalKey(json, QString(), QStringLiteral("focus"), scenario.focus, readFocus);
        optionalKey(json, QString(), QStringLiteral("frontmostApp"), scenario.frontmostApp, optionalPid);
        // Kept as raw JSON, with only its type checked. What the layout contains is not looked at
        // here, so a scenario may hold one that is malformed.
        optionalKey(json, QString(), QStringLiteral("layoutFile"), scenario.layoutFile,
            [](const QJsonValue& v, const QString& p) {
                if (!v.isObject() && !v.isString() && !v.isNull())
                    wrongType(p, QStringLiteral("an object, a string or null"), v);
                return v;
            });
        optionalKey(json, QString(), QStringLiteral("heldHotkeys"), scenario.heldHotkeys, readHeldHotkeys);
        optionalKey(json, QString(), QStringLiteral("steps"), scenario.steps,
            [](const QJsonValue& v, const QString& p) {
                std::vector<Step> steps;
                const QJsonArray list = array(v, p);
                for (qsizetype i = 0; i < list.size(); ++i)
                    steps.push_back(readStep(list[i], element(p, i)));
                return steps;
            });
        // Comes last because steps, the item order and the Focus mode refer to other parts, which
        // may stand anywhere in the JSON. A scenario is returned only after it has passed.
        checkReferences(scenario);
        return scenario;
    }

    // Turns the parser's byte offset into a position to look up in an editor, both parts counted
    // from 1. Columns count bytes, so a character of several bytes in UTF-8 advances the column by
    // more than one.
    QString lineAndColumn(const QByteArray& json, int offset)
    {
        const QByteArray before = json.left(offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
        return QStringLiteral("line %1, column %2").arg(line).arg(column);
    }

} // namespace

// Supplies the wording for "got ..." in type errors, article included. The switch has no default,
// so a compiler that warns about unhandled enumerators can point here if one is added.
QString ScenarioReader::typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        // Undefined is what QJsonObject::value returns for an absent key, hence "nothing" below.
        break;
    }
    return QStringLiteral("nothing");
}

// Reads a scenario from text already in memory. The result holds either a scenario or an error.
// The error starts with a line and column if the text is not JSON, and with a place such as
// "apps[2].pid" if it is JSON but not a valid scenario.
ScenarioReader::Result ScenarioReader::read(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return { std::nullopt,
            QStringLiteral("%1: not JSON: %2")
                .arg(lineAndColumn(json, parseError.offset), parseError.errorString()) };
    try {
        // An array at the root is passed on as well, so readScenario rejects it in the usual
        // wording: "top level: expected an object, got an array".
        return { readScenario(
                     document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array())),
            {} };
    } catch (const ScenarioError& error) {
        return { std::nullopt, error.place + QStringLiteral(": ") + error.problem };
    }
}

// Loads the file through LayoutFile, whose status separates a missing file from one that cannot be
// read. Both errors already contain the path, and the bytes are not interpreted here.
ScenarioReader::Bytes ScenarioReader::readBytes(const QString& path)
{
    // Not const, so that the bytes can be moved out below instead of being copied.
    LayoutFile::Contents contents = LayoutFile(path, std::make_unique<FileOperations>()).read();
    switch (contents.status) {
    case LayoutFile::Contents::Status::read:
        return { std::move(contents.bytes), {} };
    case LayoutFile::Contents::Status::missing:
        return { std::nullopt, QStringLiteral("%1: cannot be read: it does not exist").arg(path) };
    case LayoutFile::Contents::Status::unreadable:
        break;
    }
    return { std::nullopt, QStringLiteral("%1: cannot be read: %2").arg(path, contents.problem) };
}

ScenarioReader::Result ScenarioReader::readFile(const QString& path)
{
    const Bytes bytes = readBytes(path);
    // Returned as it is, since readBytes has already put the path into the message.
    if (!bytes.bytes)
        return { std::nullopt, bytes.error };
    Result result = read(*bytes.bytes);
    // read() knows nothing of the file, so the path is added here and the full text reads like
    // "demo.json: apps[2].pid: missing". A successful result is passed on unchanged.
    if (!result.scenario)
        result.error = path + QStringLiteral(": ") + result.error;
    return result;
}

} // namespace tuckbay::sim

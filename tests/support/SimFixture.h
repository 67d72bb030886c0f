/*
 * Puts one simulated desktop under a clock that the test moves by hand. The JSON text is read into
 * a Scenario, and the platform is built from that and the clock. Some helpers post mouse events
 * into the platform, others read back its menu bar and its event log. Posting does not move the
 * clock, so a test that acts on the desktop calls settle() before it looks at the outcome.
 */
#pragma once

#include "core/async/ManualClock.h"
#include "core/async/TaskRunner.h"
#include "sim/ScenarioReader.h"
#include "sim/SimulatedPlatform.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace tuckbay::sim {

// A 1000 × 700 display at scale 2 with a 24-point menu bar and the app menus up to x = 790. Laid out:
//   alpha::a1 [782, 802) not shown · alpha::item-1 [810, 830) · beta::b [838, 868) · mute::m [876, 896)
//   · controlcenter::wifi [904, 924) · controlcenter::clock [932, 992) pinned
inline const QByteArray standardScenario = R"({
  "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 2}],
  "appMenuWidth": 790,
  "apps": [
    {"pid": 101, "bundleIdentifier": "com.example.alpha", "name": "Alpha", "bundlePath": "/Applications/Alpha.app",
     "infoDisplayName": "Alpha Pro", "infoName": null,
     "items": [{"identifier": "a1", "title": "A", "description": "Alpha One", "width": 20, "color": "#FF0000"},
               {"description": "Alpha Two", "width": 20, "color": "#00FF00"}]},
    {"pid": 102, "bundleIdentifier": "com.example.beta", "name": "Beta", "axActions": ["AXShowMenu"],
     "items": [{"identifier": "b", "width": 30, "color": "#0000FF"}]},
    {"pid": 103, "bundleIdentifier": "com.example.mute", "name": "Mute", "axResponsive": false,
     "items": [{"identifier": "m", "width": 20}]},
    {"pid": 104, "name": "Nameless", "items": []},
    {"pid": 105, "bundleIdentifier": "com.example.late", "name": "Late", "running": false,
     "items": [{"identifier": "l", "width": 20}]},
    {"pid": 200, "bundleIdentifier": "com.apple.controlcenter", "name": "Control Centre", "system": true,
     "items": [{"identifier": "wifi", "width": 20}, {"identifier": "clock", "width": 60, "pinned": true}]}
  ]
})";

// The standard scenario with each key of `patch` set in its place: "permissions", "os" and "tuckbay",
// which the standard leaves to their defaults, or "displays" to replace its display.
inline QByteArray scenarioWith(const QJsonObject& patch)
{
    // Each value is replaced whole and not merged: a patch with "displays" must describe the
    // display in full, its height and scale included, while "apps" stays as it was.
    QJsonObject scenario = QJsonDocument::fromJson(standardScenario).object();
    for (auto key = patch.begin(); key != patch.end(); ++key)
        scenario.insert(key.key(), key.value());
    // Goes back to text so that a patched scenario passes through the same reader as the standard
    // one.
    return QJsonDocument(scenario).toJson();
}

inline Scenario readScenario(const QByteArray& json)
{
    ScenarioReader::Result result = ScenarioReader::read(json);
    // ADD_FAILURE and not an ASSERT, which cannot be used in a function that returns a value. The
    // test is marked as failed and goes on with a default Scenario.
    if (!result.scenario)
        ADD_FAILURE() << "bad test scenario: " << result.error.toStdString();
    return result.scenario.value_or(Scenario {});
}

// One simulated desktop on virtual time.
struct SimFixture {
    explicit SimFixture(const QByteArray& json = standardScenario)
        : scenario(readScenario(json))
    {
    }

    // The ids in the order the desktop lists its menu bar, for comparing a whole arrangement at
    // once.
    QStringList order() const
    {
        QStringList ids;
        for (const QJsonValue& item : platform.desktop().menuBarJson())
            ids.append(item[QStringLiteral("id")].toString());
        return ids;
    }

    // The first entry with this id. An unknown id gives an empty object, whose fields read as
    // undefined, so a check on one of them fails without a crash.
    QJsonObject item(const QString& id) const
    {
        for (const QJsonValue& item : platform.desktop().menuBarJson()) {
            if (item[QStringLiteral("id")].toString() == id)
                return item.toObject();
        }
        return {};
    }

    // Keeps the order of the log, so the last match is the latest event of its type.
    QJsonArray eventsOfType(const QString& type) const
    {
        QJsonArray matching;
        for (const QJsonValue& event : platform.events().events()) {
            if (event[QStringLiteral("type")].toString() == type)
                matching.append(event);
        }
        return matching;
    }

    void post(MouseEventType type, QPointF at, quint64 flags = 0)
    {
        // The button follows from the type: right down and right up carry the right button, and
        // everything else, drags included, the left.
        const MouseButton button
            = type == MouseEventType::rightMouseDown || type == MouseEventType::rightMouseUp
            ? MouseButton::right
            : MouseButton::left;
        platform.hidEvents().post({ type, at, button, flags });
    }

    // Press and release at one point with the same flags and no time between them. A button other
    // than the left is posted as the right.
    void click(QPointF at, MouseButton button = MouseButton::left, quint64 flags = 0)
    {
        const bool left = button == MouseButton::left;
        post(left ? MouseEventType::leftMouseDown : MouseEventType::rightMouseDown, at, flags);
        post(left ? MouseEventType::leftMouseUp : MouseEventType::rightMouseUp, at, flags);
    }

    // Lets the window server show what was changed until now.
    void settle() { clock.advance(Clock::Seconds(scenario.windowServerSettle)); }

    // The command flag is on all three events, as if the key were held throughout. The pointer
    // jumps from start to end in a single drag event, with no points between.
    void commandDrag(QPointF from, QPointF to)
    {
        post(MouseEventType::leftMouseDown, from, commandEventFlag);
        post(MouseEventType::leftMouseDragged, to, commandEventFlag);
        post(MouseEventType::leftMouseUp, to, commandEventFlag);
    }

    // The order matters: members are built from top to bottom, and the clock needs the task
    // runner, the platform both the scenario and the clock. They are destroyed in reverse, so the
    // platform goes before what it was built on.
    TaskRunner tasks;
    ManualClock clock { tasks };
    Scenario scenario;
    // Mutable so that the const queries above can use it as a non-const object.
    mutable SimulatedPlatform platform { scenario, clock };
};

} // namespace tuckbay::sim

/*
 * Builds the scenario and layout JSON for the end-to-end tests and runs the whole application on
 * it in virtual time. A test calls start() first: it puts the layout into the scenario, has it
 * parsed, creates the runner and lets the first two seconds pass. User actions then go in mostly
 * as runner steps, while the lookups read the application's store and coordinator or the simulated
 * menu bar and event log. All helpers share the one runner, so none of them works before start().
 */
#pragma once

#include "app/AppCoordinator.h"
#include "app/TuckbaySystem.h"
#include "core/storage/ShelfStore.h"
#include "scenario/SimulatedTuckbay.h"
#include "sim/ScenarioReader.h"
#include "sim/ScenarioRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace tuckbay::e2e {

// A 1512-point display whose app menus reach x = 700. Anvil, Beacon and Cobalt run; Dynamo and an
// application without a bundle identifier can be launched.
inline QJsonObject desktop()
{
    // Malformed text gives an empty object here, not an error. An application without a "running"
    // key runs from the start, as the fixture's tests rely on for Anvil, Beacon and Cobalt.
    return QJsonDocument::fromJson(R"({
  "displays": [{"width": 1512, "height": 982, "menuBarHeight": 37, "scale": 2}],
  "appMenuWidth": 700,
  "apps": [
    {"pid": 401, "bundleIdentifier": "com.example.anvil", "name": "Anvil", "items": [{"identifier": "a", "width": 24}]},
    {"pid": 402, "bundleIdentifier": "com.example.beacon", "name": "Beacon", "items": [{"identifier": "b", "width": 24}]},
    {"pid": 403, "bundleIdentifier": "com.example.cobalt", "name": "Cobalt", "items": [{"identifier": "c", "width": 30}]},
    {"pid": 404, "bundleIdentifier": "com.example.dynamo", "name": "Dynamo", "running": false,
     "items": [{"identifier": "d", "width": 24}]},
    {"pid": 405, "bundleIdentifier": null, "name": "Nameless", "running": false,
     "items": [{"identifier": "n", "width": 24}]},
    {"pid": 500, "bundleIdentifier": "com.apple.controlcenter", "name": "Control Centre", "system": true,
     "items": [{"identifier": "clock", "width": 80, "pinned": true}]}
  ],
  "menuBarOrder": ["com.example.anvil::a", "com.example.beacon::b", "com.example.cobalt::c"]
})")
        .object();
}

// These ids join a bundle identifier and an item identifier from desktop() with "::", so both
// places must change together.
inline const QString anvil = QStringLiteral("com.example.anvil::a");
inline const QString beacon = QStringLiteral("com.example.beacon::b");
inline const QString cobalt = QStringLiteral("com.example.cobalt::c");
inline const QString dynamo = QStringLiteral("com.example.dynamo::d");

// A layout file with the built-in shelves and a custom one ("dev"), the given settings, and each
// listed item on the listed shelf.
inline QJsonObject layout(const QJsonObject& settings, const std::map<QString, QString>& shelfOf = {})
{
    const auto shelf = [](const char* id, const char* name, const char* kind, const char* accent) {
        return QJsonObject { { "id", id }, { "name", name }, { "kind", kind }, { "showLabels", true },
            { "isCollapsed", false }, { "accent", accent } };
    };
    QJsonObject assignments;
    // One counter runs across all shelves. The map iterates in key order, so the order in which a
    // test lists its items has no effect: Beacon listed before Anvil still gives Anvil 0 and
    // Beacon 1.
    int sortOrder = 0;
    for (const auto& [rawID, shelfID] : shelfOf) {
        // "com.example.anvil::a" splits into the bundle "com.example.anvil" and the item key "a";
        // the last dotted part, "anvil", becomes the last known name, in lower case unlike the
        // scenario's "Anvil".
        const QString bundle = rawID.section("::", 0, 0);
        assignments.insert(rawID,
            QJsonObject {
                { "id",
                    QJsonObject { { "bundleIdentifier", bundle }, { "itemKey", rawID.section("::", 1) } } },
                { "shelfID", shelfID }, { "sortOrder", sortOrder++ },
                { "lastKnownAppName", bundle.section('.', -1) }, { "bundleIdentifier", bundle } });
    }
    return { { "schemaVersion", 2 },
        { "shelves",
            QJsonArray { shelf("always-visible", "Always Visible", "alwaysVisible", "blue"),
                shelf("hidden", "Hidden", "hidden", "slate"), shelf("dev", "Dev", "custom", "sky") } },
        { "assignments", assignments }, { "settings", settings } };
}

inline QJsonObject strategy(const char* hidingStrategy, QJsonObject settings = {})
{
    // The settings are a copy, so the caller's object stays as it was; a strategy already in it is
    // replaced.
    settings.insert("hidingStrategy", hidingStrategy);
    return settings;
}

// The whole of Tuckbay on a simulated desktop on virtual time, started as tuckbay-sim starts it.
class E2ETest : public testing::Test {
protected:
    // The layout may be null for none, an object, or a string holding the raw text of a damaged
    // file. The function returns void because the ASSERT macros require it.
    void start(QJsonObject scenario = desktop(), const QJsonValue& layoutFile = QJsonValue::Null)
    {
        scenario.insert("layoutFile", layoutFile);
        sim::ScenarioReader::Result read = sim::ScenarioReader::read(QJsonDocument(scenario).toJson());
        ASSERT_TRUE(read.scenario) << read.error.toStdString();
        // Passing SimulatedTuckbay::start here is what makes the cast in app() valid.
        runner
            = std::make_unique<sim::ScenarioRunner>(*read.scenario, dataDir.path(), &SimulatedTuckbay::start);
        ASSERT_TRUE(runner->prepare()) << runner->error().toStdString();
        // The first refresh and sync settle, drags included.
        wait(2);
    }

    void step(const sim::Step& step) { runner->runStep(step); }
    // The seconds are virtual, so a long wait costs no real time and exact delays can be tested.
    void wait(double seconds) { step(sim::step::Wait { seconds }); }
    void tuckbay(const QJsonObject& action) { step(sim::step::Tuckbay { action }); }
    void clickTile(const QString& rawID) { tuckbay({ { "tuckbay", "clickTile" }, { "rawID", rawID } }); }
    // What a click on the item does when it is offline; no control offers it.
    void clickOfflineItem(const QString& rawID)
    {
        // The search covers only the shelf the item is assigned to, so the item needs a saved
        // assignment.
        const QList<LiveMenuBarItem> items = store().items(shelfOf(rawID), QString(), true);
        const auto item = std::find_if(
            items.begin(), items.end(), [&](const LiveMenuBarItem& i) { return i.id() == rawID; });
        ASSERT_NE(item, items.end());
        // The item's application must have quit, and enough time passed for the item to leave the
        // live items, before this is called.
        ASSERT_FALSE(item->isOnline);
        coordinator().handleItemClick(*item, false);
    }
    void moveItem(const QString& rawID, const QString& toShelf)
    {
        tuckbay({ { "tuckbay", "moveItem" }, { "rawID", rawID }, { "toShelf", toShelf } });
    }

    // The cast is unchecked and needs a runner that start() has prepared.
    SimulatedTuckbay& app() { return *static_cast<SimulatedTuckbay*>(runner->tuckbay()); }
    ShelfStore& store() { return app().system().store(); }
    AppCoordinator& coordinator() { return app().system().coordinator(); }

    QJsonObject menuBarItem(const QString& id) const
    {
        for (const QJsonValue& item : runner->platform().desktop().menuBarJson()) {
            if (item["id"].toString() == id)
                return item.toObject();
        }
        // An unknown id gives an empty object, so shown() is false both for an item that is hidden
        // and for one that is absent.
        return {};
    }
    bool shown(const QString& id) const { return menuBarItem(id)["shown"].toBool(); }
    QStringList liveIDs()
    {
        QStringList ids;
        for (const LiveMenuBarItem& item : store().liveItems())
            ids.append(item.id());
        return ids;
    }
    QString shelfOf(const QString& rawID)
    {
        const auto found = store().assignments().find(rawID);
        // An item without an assignment gives a null string, which differs from every shelf id.
        return found == store().assignments().end() ? QString() : found->second.shelfID;
    }
    QJsonArray events(const QString& type) const
    {
        // Matches keep the order of the log, so last() on the result is the latest event of that
        // type.
        QJsonArray matching;
        for (const QJsonValue& event : runner->platform().events().events()) {
            if (event["type"].toString() == type)
                matching.append(event);
        }
        return matching;
    }
    int menusOpened(const QString& id) const
    {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const QJsonValue& event : events("menuOpened"))
            count += event["id"].toString() == id;
        return count;
    }

    // Declared before the runner so that it is destroyed after it: the folder still exists while
    // the runner shuts down.
    QTemporaryDir dataDir;
    std::unique_ptr<sim::ScenarioRunner> runner;
};

} // namespace tuckbay::e2e

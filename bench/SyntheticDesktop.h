#pragma once

#include "sim/ScenarioReader.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tuckbay::sim {

enum class DisplayRoom {
    standard, // the default 1512-point display, which a crowded menu bar overflows
    everyItemShown, // a display just wide enough for every item
};

// The desktop the benchmarks share: `apps` applications with `itemsPerApp` items each, after app menus
// 120 points wide. Each application has its own colour and letter; items are 20 to 28 points wide.
inline Scenario syntheticDesktop(int apps, int itemsPerApp, DisplayRoom room)
{
    QJsonArray appList;
    for (int a = 0; a < apps; ++a) {
        QJsonArray items;
        for (int i = 0; i < itemsPerApp; ++i) {
            items.append(QJsonObject { { "identifier", QString("item%1").arg(i) },
                { "description", QString("App %1 item %2").arg(a).arg(i) }, { "width", 20 + (a + i) % 3 * 4 },
                { "glyph", QString(QChar('A' + a % 26)) },
                { "color", QColor::fromHsv(a * 37 % 360, 200, 220).name() } });
        }
        appList.append(QJsonObject { { "pid", 1000 + a },
            { "bundleIdentifier", QString("com.example.app%1").arg(a) }, { "name", QString("App %1").arg(a) },
            { "bundlePath", QString("/Applications/App%1.app").arg(a) }, { "items", items } });
    }
    const QByteArray json
        = QJsonDocument(QJsonObject { { "appMenuWidth", 120 }, { "apps", appList } }).toJson();
    Scenario scenario = *ScenarioReader::read(json).scenario;
    if (room == DisplayRoom::everyItemShown) {
        double width = scenario.appMenuWidth + scenario.rightInset;
        for (const AppSpec& app : scenario.apps) {
            for (const ItemSpec& item : app.items)
                width += item.width + scenario.itemSpacing;
        }
        scenario.displays.front().width = width;
    }
    return scenario;
}

} // namespace tuckbay::sim

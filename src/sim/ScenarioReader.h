#pragma once

#include "sim/Scenario.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace tuckbay::sim {

// Reads a scenario strictly: anything it does not know or cannot use is refused with a message that
// names the place, so that a mistyped key never silently runs a different desktop.
class ScenarioReader final {
public:
    struct Result {
        std::optional<Scenario> scenario;
        QString error; // set exactly when there is no scenario
    };

    static Result read(const QByteArray& json);
    // The error names the file first.
    static Result readFile(const QString& path);
    // How a message names a JSON value's type ("a string", "null"), for whoever checks steps further.
    static QString typeName(QJsonValue::Type type);
};

} // namespace tuckbay::sim

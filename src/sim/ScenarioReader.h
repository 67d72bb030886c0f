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

    struct Bytes {
        std::optional<QByteArray> bytes;
        QString error; // set exactly when there are no bytes
    };

    static Result read(const QByteArray& json);
    // A scenario file is read as Tuckbay reads its layout: only a regular file, no larger than a layout
    // may be, and without waiting on a pipe. The error names the file first.
    static Bytes readBytes(const QString& path);
    static Result readFile(const QString& path);
    // How a message names a JSON value's type ("a string", "null"), for whoever checks steps further.
    static QString typeName(QJsonValue::Type type);
};

} // namespace tuckbay::sim

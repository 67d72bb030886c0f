/*
 * Holds the state of an update check as one variant, so that a payload exists only in the case it
 * belongs to. A check moves from Checking to one of UpToDate, UpdateAvailable or Error, and the
 * static makers build those values. Comparison lets the checker recognise a check under way.
 */
#pragma once

#include "core/updates/AppUpdateManifest.h"

#include <QString>
#include <variant>

namespace tuckbay {

// The outcome of the last update check. Two states are equal when they are the same case with equal
// payloads.
struct UpdateCheckState {
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Checking {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    struct UpToDate {
        QString currentVersion;
        friend bool operator==(const UpToDate&, const UpToDate&) = default;
    };
    struct UpdateAvailable {
        AppUpdateManifest manifest;
        friend bool operator==(const UpdateAvailable&, const UpdateAvailable&) = default;
    };
    struct Error {
        QString message;
        friend bool operator==(const Error&, const Error&) = default;
    };

    static UpdateCheckState idle() { return { Idle {} }; }
    static UpdateCheckState checking() { return { Checking {} }; }
    static UpdateCheckState upToDate(QString currentVersion)
    {
        return { UpToDate { std::move(currentVersion) } };
    }
    static UpdateCheckState updateAvailable(AppUpdateManifest manifest)
    {
        return { UpdateAvailable { std::move(manifest) } };
    }
    static UpdateCheckState error(QString message) { return { Error { std::move(message) } }; }

    // Idle comes first, so a default-constructed state is Idle. An alternative added here needs
    // its own equality, or the comparison below is deleted.
    std::variant<Idle, Checking, UpToDate, UpdateAvailable, Error> value;

    friend bool operator==(const UpdateCheckState&, const UpdateCheckState&) = default;
};

} // namespace tuckbay

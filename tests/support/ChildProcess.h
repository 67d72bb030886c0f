#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tuckbay::test {

struct ChildResult {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// Runs `program` (looked up on PATH unless it names a path) with no input until it exits, in this
// process's environment. Nothing when it could not be started or did not exit by itself.
//
// Not QProcess: Qt 6.4 starts its children with clone(CLONE_VM), so the child runs its first calls on
// the parent's ThreadSanitizer state, and ThreadSanitizer then loses sight of the main thread's locks for
// the rest of the test program and reports races that do not exist. posix_spawn does not disturb it.
std::optional<ChildResult> runChildProcess(const QString& program, const QStringList& arguments);
// The same with arguments as bytes, which need not be text.
std::optional<ChildResult> runChildProcessWithBytes(
    const QString& program, std::vector<QByteArray> arguments);

} // namespace tuckbay::test

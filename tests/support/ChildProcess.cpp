/*
 * Runs a program to its end and collects its exit code and all it printed. The text overload
 * encodes its arguments and hands them to the byte overload, which does the work: it makes a
 * temporary folder, spawns the child with its output streams opened on files there, waits, and
 * reads the files. The folder goes when the function returns, and the files with it.
 */
#include "support/ChildProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tuckbay::test {

std::optional<ChildResult> runChildProcess(const QString& program, const QStringList& arguments)
{
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    return runChildProcessWithBytes(program, std::move(encoded));
}

std::optional<ChildResult> runChildProcessWithBytes(const QString& program, std::vector<QByteArray> arguments)
{
    // Files rather than pipes, so that a child printing more than a pipe holds cannot stall.
    QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString outputPath = folder.filePath(QStringLiteral("stdout"));
    const QString errorPath = folder.filePath(QStringLiteral("stderr"));
    const QByteArray outputFile = QFile::encodeName(outputPath);
    const QByteArray errorFile = QFile::encodeName(errorPath);

    // Inserted before the pointers below are taken, since growing the vector may move its
    // elements. By convention the first argument is the program itself.
    arguments.insert(arguments.begin(), QFile::encodeName(program));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    // The spawn call finds the end of the arguments by this null.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(
        &actions, STDERR_FILENO, errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself and does not report through -1 and errno.
    if (spawned != 0)
        return std::nullopt;

    int status = 0;
    // A signal handled in this process ends the wait early with EINTR while the child still runs,
    // so the wait starts again.
    while (waitpid(pid, &status, 0) == -1) {
        if (errno != EINTR)
            return std::nullopt;
    }
    // A child killed by a signal has no exit code to report.
    if (!WIFEXITED(status))
        return std::nullopt;
    // A file that cannot be opened reads as empty, the same as a child that printed nothing.
    auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    return ChildResult { WEXITSTATUS(status), contents(outputPath), contents(errorPath) };
}

} // namespace tuckbay::test

#pragma once

#include "core/storage/FileOperations.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

namespace tuckbay {

// The layout file on disk: read without ever blocking or exhausting memory, written so that a full disk,
// a crash or a power cut leaves either the old or the new layout whole, and moved or copied aside under
// names that nothing else can claim first. Errors are user-readable descriptions.
class LayoutFile final {
    Q_DECLARE_TR_FUNCTIONS(LayoutFile)

public:
    // Room for 100,000 items with long names and aliases (about 70 MB); a file beyond it is not a layout
    // a person made, and reading it would only exhaust memory.
    static constexpr qint64 maximumSize = 128 * 1024 * 1024;

    struct Contents {
        // `unreadable` is about the file itself (not a regular file, too large), which no retry mends;
        // `failed` is an error of the system (input/output, memory, open files, permission) that may pass.
        enum class Status { missing, read, unreadable, failed };
        Status status = Status::missing;
        QByteArray bytes; // when read
        QString problem; // when unreadable or failed: why, for the user
    };

    struct WriteFailure {
        QString description;
        // The new layout replaced the old one, but the folder could not be flushed: a power cut may still
        // bring the old one back.
        bool replaced = false;
    };

    // Where a file was put aside, or why it could not be.
    struct Placement {
        QString path;
        QString error;
        bool succeeded() const { return error.isEmpty(); }
    };

    LayoutFile(QString path, std::unique_ptr<FileOperations> operations);

    const QString& path() const { return m_path; }

    Contents read() const;
    // Commits only when every byte was written and flushed; otherwise the previous file stays as it was.
    // Never writes more than read() accepts.
    std::optional<WriteFailure> write(const QByteArray& bytes);
    // Moves whatever is in the layout's place (a file, a link, a folder) to "<path>.<tag>", never onto
    // an existing name.
    Placement moveAside(const QString& tag);
    // Writes bytes to a new file "<path>.<tag>", never through or over an existing name.
    Placement keepCopy(const QString& tag, const QByteArray& bytes);
    // Temporary files of saves that a crash interrupted.
    void removeStaleTemporaryFiles();

private:
    Contents openFailure(int error) const;
    QString writeTarget() const;
    // Writes, flushes and closes; the descriptor is closed whatever happens.
    std::optional<QString> writeDurably(int fd, const QByteArray& bytes);
    std::optional<QString> writeAll(int fd, const QByteArray& bytes);
    std::optional<QString> syncFolder(const QString& folder);

    QString m_path;
    std::unique_ptr<FileOperations> m_operations;
};

} // namespace tuckbay

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace tuckbay::xdg {

// An application as the desktop names it.
struct DesktopApplication {
    // Stays the same across restarts and updates: the desktop entry's id ("org.example.Notes"), else the
    // executable's file name.
    QString identifier;
    // The entry's Name, else the executable's file name.
    QString name;
    // The entry's Icon: a name in the icon theme or an absolute path; empty without an entry.
    QString iconName;
};

// Finds the application a process belongs to: its executable, then the desktop entry that starts that
// executable. The entries are read once, at the first question; every answer for one executable is kept.
class DesktopApplications final {
public:
    // `processFolder` is where the processes are listed ("/proc"); `applicationFolders` are searched in
    // order, the first entry with an id winning, as the desktop does.
    explicit DesktopApplications(QString processFolder = QStringLiteral("/proc"),
        QStringList applicationFolders = standardApplicationFolders());

    // Nothing when the process is gone or cannot be read.
    std::optional<DesktopApplication> forProcess(qint64 pid);

    static QStringList standardApplicationFolders();

private:
    struct Entry {
        QString id;
        QString name;
        QString iconName;
    };

    QString executableOf(qint64 pid) const;
    void readEntries();
    void readEntry(const QString& path, const QString& id);

    const QString m_processFolder;
    const QStringList m_applicationFolders;
    bool m_entriesRead = false;
    // By the file name of the program each entry starts.
    QHash<QString, Entry> m_entriesByProgram;
    QHash<QString, DesktopApplication> m_byExecutable;
};

} // namespace tuckbay::xdg

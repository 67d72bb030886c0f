#include "linux/DesktopApplications.h"

#include "core/common/BoundedText.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace tuckbay::xdg {

namespace {

    // A desktop entry is a few kilobytes; anything far larger is not one.
    constexpr qint64 longestEntry = 64 * 1024;
    // A desktop with more entries than this is broken; reading stops there.
    constexpr int mostEntries = 10'000;

    // A value as the desktop entry format escapes it.
    QString unescaped(const QString& value)
    {
        QString text;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
                text += value[i];
                continue;
            }
            // Names and commands are single lines: a line break or tab among them is a space.
            const QChar escaped = value[++i];
            text += QStringLiteral("sntr").contains(escaped) ? QLatin1Char(' ') : escaped;
        }
        return text;
    }

    // The file name of the program an Exec line starts, past `env` and its assignments.
    QString programOf(const QString& exec)
    {
        const QStringList words = QProcess::splitCommand(exec);
        qsizetype first = 0;
        if (words.value(0) == QLatin1String("env") || words.value(0).endsWith(QLatin1String("/env"))) {
            first = 1;
            while (first < words.size() && words[first].contains(QLatin1Char('=')))
                ++first;
        }
        return QFileInfo(words.value(first)).fileName();
    }

} // namespace

DesktopApplications::DesktopApplications(QString processFolder, QStringList applicationFolders)
    : m_processFolder(std::move(processFolder))
    , m_applicationFolders(std::move(applicationFolders))
{
}

QStringList DesktopApplications::standardApplicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<DesktopApplication> DesktopApplications::forProcess(qint64 pid)
{
    const QString executable = executableOf(pid);
    if (executable.isEmpty())
        return std::nullopt;
    if (const auto known = m_byExecutable.constFind(executable); known != m_byExecutable.cend())
        return *known;
    readEntries();
    const QString program = boundedText(QFileInfo(executable).fileName(), longestIdentifier);
    DesktopApplication application { program, program, QString() };
    if (const auto entry = m_entriesByProgram.constFind(program); entry != m_entriesByProgram.cend())
        application = { entry->id, entry->name.isEmpty() ? program : entry->name, entry->iconName };
    m_byExecutable.insert(executable, application);
    return application;
}

// The process's executable, or its command name when the executable cannot be read (another user's
// process): either names the application the same way every time it runs.
QString DesktopApplications::executableOf(qint64 pid) const
{
    if (pid <= 0)
        return {};
    const QString folder = m_processFolder + QLatin1Char('/') + QString::number(pid);
    const QString executable = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
    if (!executable.isEmpty())
        return executable.endsWith(QLatin1String(" (deleted)")) ? executable.chopped(10) : executable;
    QFile command(folder + QStringLiteral("/comm"));
    if (!command.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(command.read(256)).trimmed();
}

void DesktopApplications::readEntries()
{
    if (std::exchange(m_entriesRead, true))
        return;
    QSet<QString> seenIDs;
    for (const QString& folder : m_applicationFolders) {
        QDirIterator files(
            folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext() && seenIDs.size() < mostEntries) {
            const QString path = files.next();
            // The id is the path below the folder with slashes made dashes.
            QString id = QDir(folder).relativeFilePath(path);
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!seenIDs.contains(id)) {
                seenIDs.insert(id);
                readEntry(path, id);
            }
        }
    }
}

void DesktopApplications::readEntry(const QString& path, const QString& id)
{
    QFile file(path);
    if (file.size() > longestEntry || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(longestEntry)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 1 || line.startsWith(QLatin1Char('#')))
            continue;
        keys.insert(line.left(equals).trimmed(), unescaped(line.mid(equals + 1).trimmed()));
    }
    if (keys.value(QStringLiteral("Type")) != QLatin1String("Application"))
        return;
    const Entry entry { boundedText(id, longestIdentifier),
        boundedText(keys.value(QStringLiteral("Name")), longestName),
        boundedText(keys.value(QStringLiteral("Icon")), longestIdentifier) };
    for (const QString& program : { programOf(keys.value(QStringLiteral("Exec"))),
             QFileInfo(keys.value(QStringLiteral("TryExec"))).fileName() }) {
        // The first entry for a program stands for it; a later one is another way to start it.
        if (!program.isEmpty() && !m_entriesByProgram.contains(program))
            m_entriesByProgram.insert(program, entry);
    }
}

} // namespace tuckbay::xdg

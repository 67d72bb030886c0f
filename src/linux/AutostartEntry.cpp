#include "linux/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tuckbay::xdg {

namespace {

    // One word of an Exec line: quoted, with the characters the desktop entry format reserves escaped,
    // so that no path or argument can become another word or a field code.
    QString execWord(QString word)
    {
        for (const char* special : { "\\", "\"", "`", "$" })
            word.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
        word.replace(QLatin1Char('%'), QLatin1String("%%"));
        // The entry's own escapes come on top of the quoting's.
        word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        word.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        word.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        word.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        return QLatin1Char('"') + word + QLatin1Char('"');
    }

} // namespace

AutostartEntry::AutostartEntry(QString folder, QString program, QStringList arguments)
    : m_folder(std::move(folder))
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

QString AutostartEntry::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart");
}

QString AutostartEntry::path() const
{
    return m_folder + QStringLiteral("/tuckbay.desktop");
}

LoginItemStatus AutostartEntry::mainAppStatus()
{
    return QFile::exists(path()) ? LoginItemStatus::enabled : LoginItemStatus::notRegistered;
}

bool AutostartEntry::registerMainApp()
{
    if (!QDir().mkpath(m_folder))
        return false;
    QStringList words { execWord(m_program) };
    for (const QString& argument : m_arguments)
        words.append(execWord(argument));
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Tuckbay\nExec=%1\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(words.join(QLatin1Char(' ')));
    file.write(entry.toUtf8());
    return file.commit();
}

bool AutostartEntry::unregisterMainApp()
{
    return !QFile::exists(path()) || QFile::remove(path());
}

} // namespace tuckbay::xdg

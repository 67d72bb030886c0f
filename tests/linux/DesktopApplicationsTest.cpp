/*
 * Lays out a small tree of process folders and desktop entries, and checks which application
 * DesktopApplications finds for a process id. Each test writes its files first and then asks
 * forProcess. The program a process runs is matched with the entry whose Exec line starts it;
 * where no entry fits, the program's own name serves as identifier and name.
 */
#include "linux/DesktopApplications.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tuckbay::xdg {
namespace {

    // Processes and desktop entries laid out in a folder of the test's own.
    struct Desktop {
        // The folders must exist before entry() is used, as QFile does not create missing ones.
        Desktop()
        {
            QDir(root.path()).mkpath("proc");
            QDir(root.path()).mkpath("apps/kde");
            QDir(root.path()).mkpath("local");
        }

        void process(qint64 pid, const QString& executable, const QString& command = {})
        {
            const QString folder = root.filePath("proc/" + QString::number(pid));
            QDir().mkpath(folder);
            // An empty path leaves the link out, which stands for an executable that cannot be
            // read. The targets are not created here, so only the link's path can be used.
            if (!executable.isEmpty())
                QFile::link(executable, folder + "/exe");
            QFile comm(folder + "/comm");
            if (comm.open(QIODevice::WriteOnly))
                comm.write((command + "\n").toUtf8());
        }

        void entry(const QString& path, const QByteArray& text)
        {
            QFile file(root.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }

        // The folders are given in order of precedence, with local ahead of apps.
        DesktopApplications applications()
        {
            return DesktopApplications(
                root.filePath("proc"), { root.filePath("local"), root.filePath("apps") });
        }

        // Removes the whole tree when the Desktop is destroyed.
        QTemporaryDir root;
    };

    TEST(DesktopApplications, AProcessIsNamedByTheEntryThatStartsItsProgram)
    {
        Desktop desktop;
        // The program has to be found behind env and its assignment, and "--tray %U" ignored. Name
        // and Exec of the action group must not replace those of the main group, and Name[de] must
        // not be taken for Name.
        desktop.entry("apps/org.example.Notes.desktop",
            "[Desktop Entry]\nType=Application\nName=Notes\nName[de]=Notizen\nIcon=notes\n"
            "Exec=env LANG=C notes --tray %U\n[Desktop Action New]\nName=Other\nExec=other\n");
        // The subfolder becomes part of the identifier, joined with a dash: kde/clip.desktop gives
        // kde-clip. In the name, \s stands for a space.
        desktop.entry("apps/kde/clip.desktop",
            "[Desktop Entry]\nType=Application\nName=Clip\\sBoard\nExec=\"/opt/clip board/clip\"\n");
        desktop.entry("apps/link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nExec=site\n");
        desktop.process(10, "/usr/bin/notes");
        desktop.process(11, "/opt/clip board/clip");
        desktop.process(12, "/usr/bin/site");
        desktop.process(13, "/usr/bin/bare");

        DesktopApplications applications = desktop.applications();
        const struct {
            qint64 pid;
            const char *identifier, *name, *icon;
        } cases[] = {
            { 10, "org.example.Notes", "Notes", "notes" },
            { 11, "kde-clip", "Clip Board", "" }, // an entry in a subfolder, a quoted path, an escape
            { 12, "site", "site", "" }, // a link is no application
            { 13, "bare", "bare", "" }, // no entry: the executable names it
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pid);
            const std::optional<DesktopApplication> application = applications.forProcess(c.pid);
            ASSERT_TRUE(application);
            EXPECT_EQ(application->identifier, c.identifier);
            EXPECT_EQ(application->name, c.name);
            EXPECT_EQ(application->iconName, c.icon);
        }
    }

    TEST(DesktopApplications, TheFirstFolderWinsAnIdAndAnUnreadableExecutableFallsBackToTheCommand)
    {
        Desktop desktop;
        desktop.entry(
            "local/notes.desktop", "[Desktop Entry]\nType=Application\nName=My Notes\nExec=notes\n");
        desktop.entry("apps/notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
        desktop.process(20, "/usr/bin/notes");
        // Without a link, only the command file names the program, and its closing newline must
        // not end up in the identifier.
        desktop.process(21, QString(), "notes");

        DesktopApplications applications = desktop.applications();
        // Both folders hold the id "notes" and both entries start the program, so the name shows
        // which folder was preferred.
        EXPECT_EQ(applications.forProcess(20)->name, "My Notes");
        EXPECT_EQ(applications.forProcess(21)->identifier, "notes");
        EXPECT_FALSE(applications.forProcess(22)); // gone
        // No folder was made for process 0 either, and the answer is empty rather than a made-up
        // application.
        EXPECT_FALSE(applications.forProcess(0));
    }

} // namespace
} // namespace tuckbay::xdg

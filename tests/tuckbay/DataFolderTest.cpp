/*
 * Checks on real temporary folders what DataFolder creates, with which permissions, and what it
 * leaves alone. Both prepare() and seedLayout() answer nullopt on success, and the tests prepare a
 * folder before they seed it.
 */
#include "tuckbay/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tuckbay;

namespace {

// lstat looks at a link itself and not at its target. The mask drops the file type but keeps the
// setuid, setgid and sticky bits, so a stray one would fail the comparison.
unsigned modeOf(const QString& path)
{
    struct stat info { };
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// A file that cannot be opened reads as empty, which fails a comparison with any expected text.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs with a umask that keeps nothing private, restoring the test program's own afterwards.
class OpenUmask {
public:
    OpenUmask()
        : m_old(::umask(0))
    {
    }
    ~OpenUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(DataFolderTest, WhatItMakesIsTheUsersAloneWhateverTheUmask)
{
    QTemporaryDir root;
    const QString data = root.filePath("made/for/tuckbay");
    {
        // The umask belongs to the whole process, so the block keeps the change to these calls.
        // With 0 it removes no bits, and the private modes checked below must come from DataFolder
        // itself.
        const OpenUmask open;
        const DataFolder folder(data);
        ASSERT_EQ(folder.prepare(), std::nullopt);
        ASSERT_EQ(folder.seedLayout("{}"), std::nullopt);
    }
    for (const QString& made : { root.filePath("made"), root.filePath("made/for"), data, data + "/Tuckbay" })
        EXPECT_EQ(modeOf(made), 0700u) << made.toStdString();
    EXPECT_EQ(modeOf(data + "/settings.ini"), 0600u);
    EXPECT_EQ(modeOf(data + "/Tuckbay/shelves.json"), 0600u);
    EXPECT_EQ(modeOf(root.path()), 0700u) << "a folder that was there is left as it was";
}

TEST(DataFolderTest, SettingsLeftOpenByAnEarlierRunBecomePrivate)
{
    QTemporaryDir root;
    QFile settings(root.filePath("settings.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nkey=value\n");
    // Closing writes out the buffered text before the mode and contents are checked.
    settings.close();
    ::chmod(QFile::encodeName(settings.fileName()).constData(), 0666);

    ASSERT_EQ(DataFolder(root.path()).prepare(), std::nullopt);
    EXPECT_EQ(modeOf(settings.fileName()), 0600u);
    EXPECT_EQ(contentsOf(settings.fileName()), "[General]\nkey=value\n");
}

TEST(DataFolderTest, AScenariosLayoutIsWrittenOnlyWhereThereIsNone)
{
    QTemporaryDir root;
    const DataFolder folder(root.path());
    ASSERT_EQ(folder.prepare(), std::nullopt);
    ASSERT_EQ(folder.seedLayout("first"), std::nullopt);
    EXPECT_EQ(contentsOf(folder.layoutPath()), "first");

    // Finding a layout in place is a success too, though nothing is written.
    ASSERT_EQ(folder.seedLayout("second"), std::nullopt);
    EXPECT_EQ(contentsOf(folder.layoutPath()), "first") << "an existing layout is never overwritten";

    ASSERT_TRUE(QFile::remove(folder.layoutPath()));
    // The link's target does not exist, so a check that follows links would find no layout here,
    // and a plain open for writing would create "elsewhere".
    ASSERT_TRUE(QFile::link(root.filePath("elsewhere"), folder.layoutPath()));
    ASSERT_EQ(folder.seedLayout("third"), std::nullopt);
    EXPECT_FALSE(QFile::exists(root.filePath("elsewhere"))) << "nothing is written through a link";
}

} // namespace

/*
 * Starts the built program as a child process and judges each run from outside: by its exit code,
 * its standard error and what it leaves on disk. The fixture points XDG_RUNTIME_DIR at a temporary
 * folder before a child starts, so the tests stay off the instance channel of whoever runs them.
 * In the handover case the test process itself holds the data folder, and the child finds it taken
 * and signals back into this process.
 */
#include "support/ChildProcess.h"
#include "tuckbay/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>

using namespace tuckbay;
using testing::HasSubstr;

namespace {

// A launch whose options are refused ends with 2, and a launch that needs a folder another
// instance holds ends with 1. A launch that hands itself over to the holder counts as a success
// and ends with 0.
constexpr int badArguments = 2;
constexpr int alreadyRunning = 1;
// The macro has to be a string literal, as the compiler joins it to the rest of the path.
const QString scenario = QStringLiteral(TUCKBAY_TEST_DATA_DIR "/../../scenarios/default.json");

// The program `tuckbay` as a person starts it, with its instance channel in a runtime folder of the
// test's own.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Stops before the variable is pointed at a folder that could not be made.
        ASSERT_TRUE(runtime.isValid());
        oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", oldRuntime); }

    // Tests assert the result before they read it, since reading through an empty optional is
    // undefined.
    static std::optional<test::ChildResult> tuckbay(const QStringList& arguments)
    {
        return test::runChildProcess(TUCKBAY, arguments);
    }

    // Only builds the name and makes nothing, so a test can also ask for a place that must not
    // exist, such as "nowhere".
    QString path(const QString& name) const { return root.filePath(name); }

    QTemporaryDir root;
    QTemporaryDir runtime;
    QByteArray oldRuntime;
};

TEST_F(ProgramTest, OptionsThatNameOddPlacesAreRefusedAtStart)
{
    // Opening and closing leaves an empty regular file. It serves twice: as the data folder
    // itself, and as the parent in "file/data", under which no folder can be made.
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(path("nowhere"), path("dangling")));
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.json")));
    // Opening a pipe for reading blocks until someone writes to it, and nobody does here. A
    // program that opened it before looking at its type would hang and not end with a message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.json")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(root.path()).mkpath("piped"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("piped/settings.ini")).constData(), 0600), 0);
    const struct {
        const char* what;
        QStringList arguments;
        const char* message;
    } cases[] = {
        { "a data folder that is a file", { "--data-dir", path("file") }, "is not a folder" },
        { "a data folder under a file", { "--data-dir", path("file/data") }, "is not a folder" },
        { "a data folder that is a dangling link", { "--data-dir", path("dangling") },
            "is a link to something that does not exist" },
        { "a device for a data folder", { "--data-dir", "/dev/null" }, "“/dev/null” is not a folder" },
        { "a data folder nothing can be made in", { "--data-dir", "/proc/self" },
            "cannot keep its settings in “/proc/self/settings.ini”" },
        { "a pipe in the settings' place", { "--data-dir", path("piped") }, "cannot keep its settings" },
        { "a scenario that is a pipe", { "--scenario", path("fifo.json") },
            "fifo.json: cannot be read: it is not a regular file" },
        { "a scenario that is a link to an endless device", { "--scenario", path("zero.json") },
            "zero.json: cannot be read: it is not a regular file" },
        { "a scenario that is a folder", { "--scenario", root.path() }, "it is not a regular file" },
        { "this Linux desktop and a simulated one at once", { "--desktop" }, "it takes no --scenario" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every run begins with a good scenario and a good data folder, so the appended options
        // alone cause the refusal. The pipe row, for example, passes --scenario twice and the
        // second, fifo.json, is the one used. The --desktop row needs the first --scenario,
        // because the clash between the two is what it tests.
        QStringList arguments { "--scenario", scenario, "--data-dir", path("data") };
        arguments << c.arguments; // the last of an option counts
        const std::optional<test::ChildResult> run = tuckbay(arguments);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, badArguments);
        EXPECT_THAT(QString::fromUtf8(run->standardError).toStdString(), HasSubstr(c.message));
    }
}

TEST_F(ProgramTest, TheLinuxDesktopWithoutASessionBusIsRefused)
{
    const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // The address names a socket in the test's own folder where nothing listens, so the connection
    // fails whether or not the machine has a session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + path("no-bus")));
    const std::optional<test::ChildResult> run = tuckbay({ "--desktop", "--data-dir", path("data") });
    // Put back before the assertions, as a failed ASSERT returns at once and would leave the wrong
    // address to later tests.
    qputenv("DBUS_SESSION_BUS_ADDRESS", before);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, badArguments);
    EXPECT_THAT(run->standardError.toStdString(), HasSubstr("--desktop needs a session bus"));
}

TEST_F(ProgramTest, ANameThatIsNotUtf8IsRefusedRatherThanTakenForAnother)
{
    // The byte 0xff never occurs in UTF-8. Passing the name as a QString would turn it into a
    // replacement character and so name a different folder, which is why this test hands over raw
    // bytes.
    const QByteArray name = QFile::encodeName(path("data-")) + "\xff";
    const std::optional<test::ChildResult> run = test::runChildProcessWithBytes(
        TUCKBAY, { "--scenario", QFile::encodeName(scenario), "--data-dir", name });
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, badArguments);
    EXPECT_THAT(run->standardError.toStdString(), HasSubstr("is not UTF-8 text"));
    // QDir::System makes the list include pipes and dangling links too. The root has to be empty,
    // as the test put nothing into it.
    EXPECT_EQ(
        QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList())
        << "no folder under another name";
}

// This test process holds the data folder, as a running Tuckbay does.
TEST_F(ProgramTest, ALaunchOnAFolderThatAnInstanceHoldsHandsItselfOver)
{
    // The folder has to exist before the claim, which fails on a missing one.
    ASSERT_TRUE(QDir(root.path()).mkpath("data"));
    ASSERT_TRUE(QFile::link(path("data"), path("link")));
    SingleInstance running(path("data"));
    ASSERT_EQ(running.claim(), SingleInstance::Claim::claimed);
    QSignalSpy reopened(&running, &SingleInstance::reopened);
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        const char* message;
        int shelfOpenings;
    } cases[] = {
        { "the same folder", { "--data-dir", path("data") }, 0, "", 1 },
        { "a link to it", { "--data-dir", path("link") }, 0, "", 1 },
        { "a tour", { "--data-dir", path("data"), "--tour", path("pictures") }, alreadyRunning,
            "a tour needs a folder of its own", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row counts its own signals; without this the second row would find two.
        reopened.clear();
        const std::optional<test::ChildResult> run
            = tuckbay(QStringList { "--scenario", scenario } << c.arguments);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->exitCode, c.exitCode);
        // An empty message is part of any text, so this line tells something only about the tour
        // row.
        EXPECT_THAT(run->standardError.toStdString(), HasSubstr(c.message));
        // The wait runs this process's event loop so that the child's notice can arrive, and it
        // succeeds only for a signal sent while it waits.
        if (c.shelfOpenings > 0)
            EXPECT_TRUE(reopened.wait(2000));
        EXPECT_EQ(reopened.size(), c.shelfOpenings);
    }
    EXPECT_FALSE(QFileInfo::exists(path("pictures"))) << "a refused tour leaves nothing behind";
}

// A whole tour, about ten seconds: the scenario's layout seeds the new data folder, and a link planted
// at a picture's name is replaced, not written through.
TEST_F(ProgramTest, ATourOnANewFolderSeedsItsLayoutAndWritesNoPictureThroughALink)
{
    // Made ahead of the tour so that the link can already lie at the first picture's name.
    ASSERT_TRUE(QDir(root.path()).mkpath("pictures"));
    QFile victim(path("victim"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    // These four bytes are read back at the end: a picture written through the link would have
    // replaced them.
    victim.write("mine");
    victim.close();
    ASSERT_TRUE(QFile::link(path("victim"), path("pictures/01-onboarding.png")));

    // The default desktop, with a shelf no new layout has.
    QFile defaultDesktop(scenario);
    ASSERT_TRUE(defaultDesktop.open(QIODevice::ReadOnly));
    QJsonObject desktop = QJsonDocument::fromJson(defaultDesktop.readAll()).object();
    // JSON values are copies, so the renamed shelf goes back up level by level: shelf into
    // shelves, shelves into layout, layout into desktop. Leaving one step out would lose the new
    // name.
    QJsonObject layout = desktop["layoutFile"].toObject();
    QJsonArray shelves = layout["shelves"].toArray();
    QJsonObject shelf = shelves[2].toObject();
    shelf["name"] = "Seeded by the scenario";
    shelves[2] = shelf;
    layout["shelves"] = shelves;
    desktop["layoutFile"] = layout;
    QFile seeding(path("seeding.json"));
    ASSERT_TRUE(seeding.open(QIODevice::WriteOnly));
    seeding.write(QJsonDocument(desktop).toJson());
    // Closing flushes the text to disk before the child reads it.
    seeding.close();

    const std::optional<test::ChildResult> run = tuckbay(
        { "--scenario", seeding.fileName(), "--data-dir", path("data"), "--tour", path("pictures") });
    ASSERT_TRUE(run);
    ASSERT_EQ(run->exitCode, 0) << run->standardError.toStdString();
    QFile saved(path("data/Tuckbay/shelves.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_THAT(saved.readAll().toStdString(), HasSubstr("Seeded by the scenario"));

    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "mine");
    const QFileInfo picture(path("pictures/01-onboarding.png"));
    // size() follows a link, so it could not tell a real picture from the victim behind one;
    // isSymLink() looks at the name itself.
    EXPECT_FALSE(picture.isSymLink());
    EXPECT_GT(picture.size(), 0);
}

} // namespace

/*
 * Puts the shelf store through failing system calls, tight permissions and odd files in the
 * layout's place, and checks both the bytes left on disk and what the user is told. Most tests
 * seed a layout and open a store whose file operations follow a Script, which the test shares with
 * them so that errors can be switched on and off while the store lives. Where real permissions or
 * limits must bind, the store runs in a forked child that reports by exit status, and the parent
 * then looks at the same folder. The last two tests check the size limit without a store.
 */
#include "core/storage/StoreFixture.h"
#include "support/ScriptedFileOperations.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tuckbay;
using namespace tuckbay::test;

namespace {

using Script = ScriptedFileOperations::Script;

constexpr uid_t nobody = 65534;

// The whole message of a save that left the old file in place. Tests compare it for equality, so
// its wording is part of what they check.
QString failure(int error)
{
    return QStringLiteral("Failed to save shelf layout: ") + qt_error_string(error);
}

// A file that is missing or can't be opened reads as empty, just like an empty one. Comparing the
// result with bytes known not to be empty therefore also proves that the file is there.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString& path)
{
    // Zeroed, so that a path lstat can't reach gives mode 0 and fails the comparison with a real
    // mode. lstat looks at a link itself, not at its target.
    struct stat info { };
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

QList<LiveMenuBarItem> manyItems(int count)
{
    QList<LiveMenuBarItem> items;
    for (int index = 0; index < count; ++index)
        items << liveItem(
            QStringLiteral("com.example.app%1").arg(index), "main", QStringLiteral("App %1").arg(index));
    return items;
}

// Ends a forked child: status 0 when it found no problem, else 1 with the problems on stderr for the
// parent's report. Nothing of the parent's (its temporary folders) is torn down on the way out.
[[noreturn]] void finishChild(const QStringList& problems)
{
    for (const QString& problem : problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    // _Exit need not write out buffered output, so it is flushed first.
    std::fflush(stderr);
    std::_Exit(problems.isEmpty() ? 0 : 1);
}

// Under root, permissions bind only once the child is someone else.
void becomeOrdinaryUser()
{
    // The group goes first: once the user id is no longer root's, the process may not change its
    // group. A run that isn't root skips both calls and stays who it is.
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
        finishChild({ QStringLiteral("could not become an ordinary user") });
}

// Adds to the store fixture a layout that can be told from the defaults, a look at leftover
// temporary files, and the handing over of the folder to a child process.
class ShelfStoreFileSafety : public StoreFixture {
protected:
    // A layout worth keeping: an item with an alias.
    std::unique_ptr<ShelfStore> storeWithALayout(
        std::unique_ptr<FileOperations> operations = std::make_unique<FileOperations>())
    {
        auto store = openStore(true, std::move(operations));
        store->reconcile({ liveItem("com.example.notes", "main", "Notes") }, {});
        // No default layout has this alias, so finding it later proves that this very file was
        // read.
        store->setCustomAlias("com.example.notes::main", "Jottings");
        return store;
    }

    QStringList temporaryFiles() const { return folderEntries().filter(".saving-"); }

    // The layout's folder and what is in it become the child's (nobody's, under root), the folder with
    // the given permissions; the folder above lets it through.
    void handFolderToChild(mode_t folderMode) const
    {
        ::chmod(QFile::encodeName(rootFolder()).constData(), 0755);
        const QByteArray layoutFolder = QFile::encodeName(folder());
        // Only root may give files away. Without root the child runs as the same user, and the
        // folder's mode alone binds it.
        if (::geteuid() == 0) {
            for (const QString& entry : folderEntries())
                ::lchown(QFile::encodeName(folder() + '/' + entry).constData(), nobody, nobody);
            ::chown(layoutFolder.constData(), nobody, nobody);
        }
        ::chmod(layoutFolder.constData(), folderMode);
    }
};

} // namespace

TEST_F(ShelfStoreFileSafety, AFailedWriteFlushOrCloseKeepsThePreviousFileAndSaysSoOnce)
{
    const struct {
        const char* name;
        std::function<void(Script&)> arrange;
        int error;
    } cases[] = {
        { "the disk fills up after a short write",
            [](Script& script) {
                // The first write takes 512 bytes and the next one fails with ENOSPC, so the
                // temporary file is already part full. The layout must be longer than 512 bytes
                // for this, or one write would finish it without an error.
                script.largestWrite = 512;
                script.writeError = ENOSPC;
                script.writesBeforeError = 1;
            },
            ENOSPC },
        { "a file size limit", [](Script& script) { script.writeError = EFBIG; }, EFBIG },
        { "the flush fails", [](Script& script) { script.fdatasyncError = EIO; }, EIO },
        { "the close fails", [](Script& script) { script.closeError = EDQUOT; }, EDQUOT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        // Still without errors here: the first layout has to be saved properly before the failure
        // is arranged.
        const auto script = std::make_shared<Script>();
        auto store = storeWithALayout(std::make_unique<ScriptedFileOperations>(script));
        const QByteArray before = fileBytes();

        c.arrange(*script);
        // Two saves fail one after the other, so that the single notice below stands for both.
        store->renameShelf("ai-agents", "Agents");
        store->renameShelf("utilities", "Tools");
        EXPECT_EQ(store->lastErrorMessage(), failure(c.error));
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(temporaryFiles(), QStringList());
        // The change stays in memory although the disk refused it. Index 3 is utilities, after
        // always-visible, hidden and ai-agents.
        EXPECT_EQ(store->shelves()[3].name, "Tools");
        ASSERT_EQ(store->pendingNotices().size(), 1);
        EXPECT_TRUE(store->pendingNotices()[0].contains(qt_error_string(c.error)));
        EXPECT_TRUE(store->pendingNotices()[0].contains(path()));

        // The notice would now be untrue.
        *script = {};
        // A save writes the whole state, so this one also brings the rename to Agents to disk,
        // which the reopened store confirms.
        store->renameShelf("utilities", "Utensils");
        EXPECT_FALSE(store->lastErrorMessage());
        EXPECT_EQ(store->pendingNotices(), QStringList());
        EXPECT_EQ(openStore()->shelves(), store->shelves());
    }
}

// Only what the file is sets it aside; an error of the system may pass, and the file is the user's layout.
TEST_F(ShelfStoreFileSafety, ASystemErrorWhileReadingKeepsTheFileSavesNothingAndReadsAgain)
{
    const struct {
        const char* name;
        // Picks the script's field that gets the error, so one loop serves both open and read
        // failures.
        int Script::*call;
        int error;
    } cases[] = {
        { "open: input/output", &Script::openError, EIO },
        { "open: too many open files", &Script::openError, EMFILE },
        { "open: no memory", &Script::openError, ENOMEM },
        { "open: permission", &Script::openError, EACCES },
        { "read: input/output", &Script::readError, EIO },
    };
    const StableItemID notes { "com.example.notes", "main" };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        storeWithALayout();
        const QByteArray layout = fileBytes();
        const auto script = std::make_shared<Script>();
        (*script).*c.call = c.error;

        auto store = openStore(true, std::make_unique<ScriptedFileOperations>(script));
        EXPECT_FALSE(store->alias(notes));
        // The store is running on defaults now. Saving either change would replace the user's
        // layout with them, so both stay in memory only.
        store->renameShelf("ai-agents", "Agents");
        store->renameShelf("utilities", "Tools");
        EXPECT_EQ(fileBytes(), layout);
        // Neither a temporary file nor a copy set aside: the file was not judged damaged.
        EXPECT_EQ(folderEntries(), QStringList({ "shelves.json" }));
        EXPECT_TRUE(store->lastErrorMessage().value_or("").contains(qt_error_string(c.error)));
        ASSERT_EQ(store->pendingNotices().size(), 1);
        const QString told = store->pendingNotices()[0];
        EXPECT_TRUE(told.contains(qt_error_string(c.error)) && told.contains(path())) << qPrintable(told);

        EXPECT_EQ(openStore()->alias(notes), "Jottings");

        // The next change reads it again, and shows it instead of the defaults.
        *script = {};
        store->renameShelf("ai-agents", "Agenten");
        EXPECT_EQ(store->alias(notes), "Jottings");
        // The layout on disk wins over memory: the renames to Agents and Agenten are both gone,
        // and as nothing is saved the bytes stay the same.
        EXPECT_EQ(store->shelves()[2].name, "AI Agents");
        EXPECT_EQ(fileBytes(), layout);
        EXPECT_FALSE(store->lastErrorMessage());
        // The new notice takes the place of the one about the failed read instead of joining it.
        ASSERT_EQ(store->pendingNotices().size(), 1);
        EXPECT_TRUE(store->pendingNotices()[0].contains("again")) << qPrintable(store->pendingNotices()[0]);
    }
}

TEST_F(ShelfStoreFileSafety, AFileThatTurnsOutDamagedWhenReadAgainIsSetAsideAndTheChangeSaved)
{
    storeWithALayout();
    const auto script = std::make_shared<Script>();
    script->openError = EIO;
    auto store = openStore(true, std::make_unique<ScriptedFileOperations>(script));
    // Swaps the content while the store knows only that it couldn't read the file, so the damage
    // first shows at the next read.
    copyLayout("broken-not-json.json");
    const QByteArray damaged = fileBytes();

    *script = {};
    store->renameShelf("ai-agents", "Agents");
    // The stamp is spelled out, so this relies on the fixture giving its stores a fixed time.
    const QString aside = path() + ".unreadable-20261215-093000";
    EXPECT_EQ(readFile(aside), damaged);
    // A damaged file has no layout to show instead, so unlike after a plain read error the change
    // is kept and saved.
    EXPECT_EQ(openStore()->shelves()[2].name, "Agents");
    EXPECT_FALSE(store->lastErrorMessage());
    ASSERT_EQ(store->pendingNotices().size(), 1);
    EXPECT_TRUE(store->pendingNotices()[0].contains(aside)) << qPrintable(store->pendingNotices()[0]);
}

TEST_F(ShelfStoreFileSafety, ShortWritesThatFinishCommitEveryByte)
{
    const auto script = std::make_shared<Script>();
    // At 7 bytes a call, a save has to go on from where each short write stopped; otherwise the
    // reopened store would find a cut-off file.
    script->largestWrite = 7;
    auto store = storeWithALayout(std::make_unique<ScriptedFileOperations>(script));
    EXPECT_FALSE(store->lastErrorMessage());
    EXPECT_EQ(openStore()->assignments(), store->assignments());
}

TEST_F(ShelfStoreFileSafety, TheFolderIsFlushedAfterTheRenameAndItsFailureIsReported)
{
    const auto script = std::make_shared<Script>();
    // One entry for each fsync, so comparing with a single true also proves that there was just
    // one.
    QList<bool> folderFlushedWithTheNewLayout;
    script->beforeFsync = [&](int fd) {
        // Only a descriptor is at hand, so fstat tells a folder from a file. fileBytes goes
        // through the path and shows the new name only after the rename, which is how the order is
        // proved.
        struct stat info { };
        ::fstat(fd, &info);
        folderFlushedWithTheNewLayout << (S_ISDIR(info.st_mode) && fileBytes().contains("\"Agents\""));
    };
    auto store = openStore(true, std::make_unique<ScriptedFileOperations>(script));
    folderFlushedWithTheNewLayout.clear();
    store->renameShelf("ai-agents", "Agents");
    EXPECT_EQ(folderFlushedWithTheNewLayout, QList<bool>({ true }));

    // A save that a power cut could undo is not reported as done, nor as a save that left the old file.
    script->fsyncError = EIO;
    store->renameShelf("ai-agents", "Agentur");
    // The flush fails after the rename, so the new layout is already in place and the usual
    // failure message would be wrong.
    EXPECT_TRUE(fileBytes().contains("\"Agentur\""));
    EXPECT_EQ(store->lastErrorMessage(),
        "Saved shelf layout, but it may not survive a power cut: " + qt_error_string(EIO));
    ASSERT_EQ(store->pendingNotices().size(), 1);
    const QString notice = store->pendingNotices()[0];
    EXPECT_TRUE(notice.startsWith("Your shelf layout was saved, but ")) << qPrintable(notice);
    EXPECT_TRUE(notice.contains(qt_error_string(EIO))) << qPrintable(notice);
}

TEST_F(ShelfStoreFileSafety, AReadOnlyFolderKeepsTheLayoutAndTheChange)
{
    storeWithALayout();
    const QByteArray before = fileBytes();
    // Mode 0555 lets the child list and read the folder but not create a file in it, so no
    // temporary file can be made there.
    handFolderToChild(0555);
    // Runs in the forked child, where a failed expectation would not reach the parent's test;
    // problems are gathered and told through finishChild.
    const auto child = [&] {
        becomeOrdinaryUser();
        QStringList problems;
        const auto store = openStore();
        store->renameShelf("ai-agents", "Agents");
        if (store->lastErrorMessage() != failure(EACCES))
            problems << "message: " + store->lastErrorMessage().value_or("none");
        if (store->pendingNotices().size() != 1)
            problems << "notices: " + store->pendingNotices().join(" | ");
        if (store->shelves()[2].name != "Agents")
            problems << "the change is gone from memory";
        finishChild(problems);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(ShelfStoreFileSafety, AFileSizeLimitKeepsTheLayout)
{
    storeWithALayout();
    const QByteArray before = fileBytes();
    const auto child = [&] {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with EFBIG, which the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the size of the present layout: that file just fits, and the longer one
        // with fifty items doesn't. It binds the child alone.
        const rlimit limit { rlim_t(before.size()), rlim_t(before.size()) };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto store = openStore();
        store->reconcile(manyItems(50), {});
        finishChild(store->lastErrorMessage() == failure(EFBIG)
                ? QStringList()
                : QStringList { "message: " + store->lastErrorMessage().value_or("none") });
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(temporaryFiles(), QStringList());
}

TEST_F(ShelfStoreFileSafety, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten)
{
    copyLayout("broken-truncated.json");
    const QByteArray damaged = fileBytes();
    const QString aside = path() + ".unreadable-20261215-093000";
    // Reading still works, but renaming within the folder needs write permission, so the damaged
    // file can't be moved aside.
    handFolderToChild(0555);
    const auto child = [&] {
        becomeOrdinaryUser();
        QStringList problems;
        const auto store = openStore();
        store->renameShelf("ai-agents", "Agents");
        if (fileBytes() != damaged)
            problems << "the unreadable file was replaced";
        if (!store->lastErrorMessage().value_or("").contains(path()))
            problems << "message: " + store->lastErrorMessage().value_or("none");

        // Once the folder can be written, the next save moves the file aside first.
        ::chmod(QFile::encodeName(folder()).constData(), 0700);
        store->renameShelf("utilities", "Tools");
        if (readFile(aside) != damaged)
            problems << "the unreadable file was not moved aside whole";
        if (store->lastErrorMessage())
            problems << "the error stayed: " + *store->lastErrorMessage();
        // The failure it told of is over, and only the move is left to tell.
        if (store->pendingNotices().size() != 1 || !store->pendingNotices()[0].contains(aside))
            problems << "notices: " + store->pendingNotices().join(" | ");
        // Both names are there, so the change whose save was refused was kept in memory and
        // written with the later one.
        const auto reopened = openStore();
        if (reopened->shelves()[2].name != "Agents" || reopened->shelves()[3].name != "Tools")
            problems << "the changes were not saved";
        finishChild(problems);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(aside), damaged);
}

TEST_F(ShelfStoreFileSafety, HostileFilesInTheLayoutsPlaceAreMovedAsideUnread)
{
    const QString elsewhere = rootFolder() + "/elsewhere";
    // resize extends the file without writing data, so where sparse files are supported even 3 GiB
    // takes hardly any room. Sizes are 64-bit, as 3 << 30 doesn't fit a 32-bit int.
    const auto sized = [](const QString& path, qint64 size) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(size);
    };
    // Each row puts something in the layout's place and names the reason the notice must give.
    // Reading some of them like a plain file would never finish: opening a FIFO waits for a
    // writer, and /dev/zero has no end.
    const struct {
        const char* name;
        std::function<bool()> plant;
        const char* problem;
    } cases[] = {
        { "a FIFO", [&] { return ::mkfifo(QFile::encodeName(path()).constData(), 0600) == 0; },
            "not a regular file" },
        { "a link to /dev/zero", [&] { return QFile::link("/dev/zero", path()); }, "not a regular file" },
        { "a sparse 3 GiB file", [&] { return sized(path(), 3LL << 30); }, "larger than 128 MB" },
        { "a link to a file just over the limit",
            [&] { return sized(elsewhere, LayoutFile::maximumSize + 1) && QFile::link(elsewhere, path()); },
            "larger than 128 MB" },
        { "a folder", [&] { return QDir().mkpath(path()); }, "not a regular file" },
        { "a link to nothing", [&] { return QFile::link(rootFolder() + "/nothing", path()); },
            "a link to a file that does not exist" },
        { "a link to itself", [&] { return QFile::link(path(), path()); }, "levels of symbolic links" },
    };
    const QString aside = path() + ".unreadable-20261215-093000";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        QFile::remove(elsewhere);
        QDir().mkpath(folder());
        ASSERT_TRUE(c.plant());
        // Taken before the store moves anything, and empty for what isn't a link. The same target
        // at the new name shows that the link itself was moved.
        const QString linkTarget = QFileInfo(path()).symLinkTarget();

        const auto store = openStore();
        EXPECT_EQ(shelfIDs(store->shelves()),
            QStringList({ "always-visible", "hidden", "ai-agents", "utilities" }));
        EXPECT_FALSE(store->lastErrorMessage());
        EXPECT_TRUE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
        EXPECT_EQ(QFileInfo(aside).symLinkTarget(), linkTarget);
        // exists follows links and is false for one that leads nowhere or to itself, so isSymLink
        // covers those.
        EXPECT_TRUE(QFileInfo(aside).exists() || QFileInfo(aside).isSymLink());
        ASSERT_EQ(store->pendingNotices().size(), 1);
        EXPECT_TRUE(store->pendingNotices()[0].contains(aside)) << qPrintable(store->pendingNotices()[0]);
        EXPECT_TRUE(store->pendingNotices()[0].contains(c.problem)) << qPrintable(store->pendingNotices()[0]);
    }
}

TEST_F(ShelfStoreFileSafety, ALinkToARegularLayoutIsReadAndSavedThrough)
{
    const QString dotfiles = rootFolder() + "/dotfiles/shelves.json";
    copyLayout("v2.json");
    QDir().mkpath(QFileInfo(dotfiles).absolutePath());
    ASSERT_TRUE(QFile::rename(path(), dotfiles));
    ASSERT_TRUE(QFile::link(dotfiles, path()));

    const auto store = openStore();
    EXPECT_EQ(store->settings().hidingStrategy, MenuBarHidingStrategy::spacerBarrier);
    store->renameShelf("dev", "Code");
    EXPECT_FALSE(store->lastErrorMessage());
    // A rename onto the link's own path would have replaced the link with a file, so the save has
    // to end at the target.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(readFile(dotfiles).contains("\"Code\""));
    EXPECT_EQ(
        QDir(QFileInfo(dotfiles).absolutePath()).entryList(QDir::Files), QStringList({ "shelves.json" }));
}

TEST_F(ShelfStoreFileSafety, StartRemovesOnlyItsOwnStaleTemporaryFiles)
{
    storeWithALayout();
    // Only the first two have the layout's name, the marker and six characters after it. The
    // others have seven, none, another file's name or the set-aside marker, and must survive.
    const QStringList planted
        = { "shelves.json.saving-a1B2c3", "shelves.json.saving-Zz9Yy8", "shelves.json.saving-toolong",
              "shelves.json.saving-", "notes.json.saving-a1B2c3", "shelves.json.unreadable-20261215-093000" };
    for (const QString& name : planted) {
        QFile file(folder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openStore();
    EXPECT_EQ(folderEntries(),
        QStringList({ "notes.json.saving-a1B2c3", "shelves.json", "shelves.json.saving-",
            "shelves.json.saving-toolong", "shelves.json.unreadable-20261215-093000" }));
}

TEST_F(ShelfStoreFileSafety, APlantedLinkCannotTakeTheSetAsideName)
{
    copyLayout("broken-not-json.json");
    const QByteArray damaged = fileBytes();
    const QString outside = rootFolder() + "/outside";
    const QString planted = path() + ".unreadable-20261215-093000";
    // The link leads to nothing, so writing through it would create the file outside; that file's
    // absence below proves that nothing did.
    ASSERT_TRUE(QFile::link(outside, planted));

    const auto store = openStore();
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(QFileInfo(planted).symLinkTarget(), outside);
    EXPECT_EQ(readFile(planted + "-2"), damaged);
    EXPECT_EQ(schemaVersionIn(fileBytes()), PersistedShelfState::currentSchemaVersion);
}

TEST_F(ShelfStoreFileSafety, ALayoutFromANewerVersionIsCopiedBeforeTheFirstSave)
{
    copyLayout("v4-future.json");
    const QByteArray original = fileBytes();
    const QString outside = rootFolder() + "/outside";
    ASSERT_TRUE(QFile::link(outside, path() + ".schema-4-20261215-093000"));

    const auto store = openStore();
    // Reading a newer layout changes nothing on disk and tells nothing; the copy waits for the
    // first change.
    EXPECT_EQ(fileBytes(), original);
    EXPECT_TRUE(store->pendingNotices().isEmpty());

    store->renameShelf("dev", "Code");
    const QString copy = path() + ".schema-4-20261215-093000-2";
    EXPECT_EQ(readFile(copy), original);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(schemaVersionIn(fileBytes()), PersistedShelfState::currentSchemaVersion);
    ASSERT_EQ(store->pendingNotices().size(), 1);
    EXPECT_TRUE(store->pendingNotices()[0].contains(copy));

    store->renameShelf("dev", "Work");
    // These are the planted link and one copy: the second save finds the file in the current
    // schema and copies nothing.
    EXPECT_EQ(folderEntries().filter(".schema-").size(), 2);
}

TEST_F(ShelfStoreFileSafety, TheLayoutAndTheFolderItCreatesAreTheUsersAloneWhateverTheUmask)
{
    // With no bits masked, the modes below are the store's own choice. The mask belongs to the
    // whole process, so it is put back before the checks.
    const mode_t umask = ::umask(0);
    openStore();
    ::umask(umask);
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_EQ(modeOf(path()), 0600u);
}

TEST_F(ShelfStoreFileSafety, TakingTheNoticesEmptiesThem)
{
    copyLayout("broken-not-json.json");
    const auto store = openStore();
    EXPECT_EQ(store->takePendingNotices().size(), 1);
    EXPECT_TRUE(store->pendingNotices().isEmpty());
}

TEST(LayoutFileLimit, LeavesRoomForAHundredThousandItemsWithLongNames)
{
    const QString bundle = QStringLiteral("com.example-developer.productivity-application-with-a-long-name");
    const QString rawID = bundle + "::NSStatusItem-main-menu-extra-with-a-long-key";
    const SavedItemAssignment assignment { { bundle, "NSStatusItem-main-menu-extra-with-a-long-key" },
        "8F1C2D3E-4B5A-4C6D-8E7F-9A0B1C2D3E4F", 1'000'000'000,
        "An alias a person would hardly type out in full", "Productivity Application With A Long Name",
        bundle, std::nullopt, std::nullopt, false };
    const auto size = [&](const AssignmentMap& assignments) {
        return PersistedShelfState::encode(PersistedShelfState::currentSchemaVersion,
            Shelf::defaultBuiltInShelves(), assignments, AppSettings())
            .size();
    };
    // The difference leaves out what a layout without items takes, so it is the cost of one item.
    // With 128 MB for 100,000 items, one may take roughly 1.3 kB.
    const qint64 perItem = size({ { rawID, assignment } }) - size({});
    EXPECT_LT(100'000 * perItem, LayoutFile::maximumSize) << perItem;
}

TEST(LayoutFileLimit, AWriteNeverLeavesWhatReadingWouldRefuse)
{
    QTemporaryDir folder;
    LayoutFile file(folder.filePath("shelves.json"), std::make_unique<FileOperations>());
    ASSERT_FALSE(file.write("{}"));
    // One byte over the limit has to be refused by the write, or the next start would refuse to
    // read the file and set it aside.
    const auto failure = file.write(QByteArray(LayoutFile::maximumSize + 1, ' '));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->replaced);
    EXPECT_TRUE(failure->description.contains("128 MB")) << qPrintable(failure->description);
    EXPECT_EQ(file.read().bytes, "{}");
    // Hidden files are listed too, so a leftover temporary file would show up.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "shelves.json" }));
}

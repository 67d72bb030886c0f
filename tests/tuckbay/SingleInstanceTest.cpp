/*
 * Lets several SingleInstance objects in one process stand for several launches, and checks which
 * of them gets a folder, how a later one reaches the holder and where the channel between them
 * lies. A launch claims first and notifies the holder only when the folder turns out to be held.
 * The runtime and cache folders are redirected to temporary ones for each test.
 */
#include "tuckbay/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tuckbay;
using Claim = SingleInstance::Claim;

namespace {

// Sets an environment variable for one test.
class ScopedVariable {
public:
    // The old value is read in the initialisers, before the body overwrites it. A separate flag is
    // kept because qgetenv() gives an empty array both for an unset variable and for an empty one.
    ScopedVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    // Scopes can nest: the inner one ends first and brings back the value the outer one had set.
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    QByteArray m_old;
    bool m_wasSet;
};

class SingleInstanceTest : public testing::Test {
protected:
    // The order of members matters: the two variables take their values from the folders declared
    // above them, and are restored before those folders are removed.
    QTemporaryDir root;
    QTemporaryDir runtime; // made 0700, as a login makes the user's
    ScopedVariable runtimeVariable { "XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()) };
    ScopedVariable cacheVariable { "XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")) };

    QString folder(const QString& name)
    {
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // and the path returned all the same.
        EXPECT_TRUE(QDir(root.path()).mkpath(name));
        return root.filePath(name);
    }
};

TEST_F(SingleInstanceTest, OneInstancePerFolderUnderWhateverNameItIsGiven)
{
    const QString data = folder("data");
    ASSERT_TRUE(QFile::link(data, root.filePath("link")));
    const struct {
        const char* what;
        QString path;
        Claim second;
    } cases[] = {
        { "the same name", data, Claim::heldByAnother },
        { "a link to it", root.filePath("link"), Claim::heldByAnother },
        { "a longer way to it", root.filePath("data/../data/."), Claim::heldByAnother },
        { "another folder", folder("other"), Claim::claimed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SingleInstance first(data);
        ASSERT_EQ(first.claim(), Claim::claimed);
        SingleInstance second(c.path);
        EXPECT_EQ(second.claim(), c.second);
        // Released while the second object is still alive, so the same object that was turned away
        // can claim again and succeed.
        first.release();
        if (c.second == Claim::heldByAnother) {
            EXPECT_EQ(second.claim(), Claim::claimed) << "the folder is free again";
        }
    }
}

TEST_F(SingleInstanceTest, ALaterLaunchOpensTheShelfOfTheOneThatHoldsTheFolder)
{
    const QString data = folder("data");
    ASSERT_TRUE(QFile::link(data, root.filePath("link")));
    SingleInstance holder(data);
    ASSERT_EQ(holder.claim(), Claim::claimed);
    QSignalSpy reopened(&holder, &SingleInstance::reopened);

    // The later launch comes by the link, so both names must lead to the same channel for the
    // notice to arrive.
    SingleInstance later(root.filePath("link"));
    ASSERT_EQ(later.claim(), Claim::heldByAnother);
    EXPECT_TRUE(later.notifyHolder());
    EXPECT_TRUE(reopened.wait(2000));
}

// Someone else's socket where an instance once listened, at a name anyone could take, stops nothing.
TEST_F(SingleInstanceTest, ASocketAtThePublicNameOfOldDoesNotStopALaunch)
{
    const QString data = folder("data");
    // The name joins the user and the first 16 hex digits, or 64 bits, of the SHA-256 of the
    // folder's absolute path, so anyone who knows the path can work it out.
    const QString publicName = QStringLiteral("tuckbay-%1-%2")
                                   .arg(qEnvironmentVariable("USER"),
                                       QString::fromLatin1(QCryptographicHash::hash(
                                           QDir(data).absolutePath().toUtf8(), QCryptographicHash::Sha256)
                                                               .toHex()
                                                               .left(16)));
    QLocalServer squatter;
    // Access options take effect only when set before listen().
    squatter.setSocketOptions(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(squatter.listen(publicName)) << squatter.errorString().toStdString();

    SingleInstance instance(data);
    EXPECT_EQ(instance.claim(), Claim::claimed);
}

TEST_F(SingleInstanceTest, AFolderWithoutRoomForTheLockCannotBeClaimed)
{
    // Nobody makes this folder, and claim() does not make it either; the problem text has to name
    // it.
    SingleInstance instance(root.filePath("missing"));
    EXPECT_EQ(instance.claim(), Claim::failed);
    EXPECT_TRUE(instance.problem().contains(root.filePath("missing")));
}

TEST_F(SingleInstanceTest, TheChannelIsInARuntimeFolderOnlyWhenItIsTheUsersAlone)
{
    const QString fallback = root.filePath("cache/Tuckbay/runtime");
    const QString open = folder("open");
    ::chmod(QFile::encodeName(open).constData(), 0777);
    const QString someoneElses = folder("someone-elses");
    ::chmod(QFile::encodeName(someoneElses).constData(), 0700);
    // Only the superuser can give a folder away.
    const bool givenAway = ::chown(QFile::encodeName(someoneElses).constData(), 65534, 65534) == 0;
    // For an ordinary user the chown fails, the last folder stays the user's own with mode 0700
    // and is accepted. For the superuser it succeeds, and the fallback is expected instead.
    const struct {
        const char* what;
        QString runtime;
        QString channels;
    } cases[] = {
        { "private", runtime.path(), runtime.path() },
        { "open to all", open, fallback },
        { "missing", root.filePath("missing"), fallback },
        { "unset", {}, fallback },
        { "someone else's", someoneElses, givenAway ? fallback : someoneElses },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedVariable variable("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        EXPECT_EQ(SingleInstance::channelFolder(), c.channels);
    }
    struct stat info { };
    // No line of the test makes the fallback, so channelFolder() must have made it in the rows
    // above. The mask drops the file type bits and leaves the permissions to compare.
    ASSERT_EQ(::stat(QFile::encodeName(fallback).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

} // namespace

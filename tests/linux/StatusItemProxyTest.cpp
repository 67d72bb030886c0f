/*
 * Drives a StatusItemProxy against a TestStatusItem on another connection of the same private bus,
 * so reads, signals and verbs really travel over D-Bus. Typically a test sets the item's
 * properties, creates the proxy, waits until it has read them and compares its state and problem
 * lines. Waiting runs the event loop, because the item answers in the same thread; time limits are
 * reached by advancing the manual clock. With holdReads a test keeps an answer back to reach the
 * moments in which a read is still under way.
 */
#include "linux/StatusItemProxy.h"

#include "StatusBusTest.h"
#include "linux/BusCall.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace tuckbay::xdg {
namespace {

    using test::ItemPixmap;
    using test::ItemToolTip;
    using ::testing::HasSubstr;

    class StatusItemProxyTest : public test::StatusBusTest {
    protected:
        std::unique_ptr<StatusItemProxy> newProxy()
        {
            // The address joins the unique name of the item's connection with the default path. 22
            // is the side of the tile, against which the tests below judge which picture is
            // nearest.
            return std::make_unique<StatusItemProxy>(tuckbay,
                StatusItemAddress { app.baseService(), StatusItemAddress::defaultPath() }, clock, 22);
        }

        // A proxy of the item once it has read the item's properties and process.
        std::unique_ptr<StatusItemProxy> readProxy()
        {
            auto proxy = newProxy();
            // The process id is awaited along with the properties, so that a test can compare it
            // right away.
            EXPECT_TRUE(QTest::qWaitFor([&] { return proxy->hasRead() && proxy->state().processId != 0; }));
            return proxy;
        }

        static std::string problemsOf(const StatusItemProxy& proxy)
        {
            return proxy.problems().join(u'\n').toStdString();
        }

        // As a member of the derived fixture it is built after the bus and the app connection of
        // the base class and destroyed before them.
        test::TestStatusItem item { app };
    };

    TEST_F(StatusItemProxyTest, ReadsEveryPropertyItsProcessAndThePictureNearestTheTile)
    {
        // The texts all differ, so a value that lands in the wrong field shows up as a mismatch.
        // Menu has to be an object path, a D-Bus type of its own, and not a string.
        item.properties = {
            { QStringLiteral("Id"), QStringLiteral("app-id") },
            { QStringLiteral("Title"), QStringLiteral("App") },
            { QStringLiteral("Category"), QStringLiteral("ApplicationStatus") },
            { QStringLiteral("Status"), QStringLiteral("Active") },
            { QStringLiteral("IconName"), QStringLiteral("app-icon") },
            { QStringLiteral("IconThemePath"), QStringLiteral("/nowhere") },
            { QStringLiteral("AttentionIconName"), QStringLiteral("app-alert") },
            { QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(QStringLiteral("/MenuBar"))) },
            { QStringLiteral("ItemIsMenu"), true },
            { QStringLiteral("ToolTip"),
                QVariant::fromValue(ItemToolTip { QStringLiteral("tip-icon"), { ItemPixmap::filled(2, 2, 0) },
                    QStringLiteral("Tip"), QStringLiteral("More") }) },
            { QStringLiteral("IconPixmap"),
                QVariant::fromValue(QList<ItemPixmap> { ItemPixmap::filled(16, 16, 0xff0000ff),
                    ItemPixmap::filled(24, 24, 0x80102030), ItemPixmap::filled(48, 48, 0xff00ff00) }) },
        };
        const auto proxy = readProxy();
        const StatusItemState& state = proxy->state();

        EXPECT_EQ(state.id, QStringLiteral("app-id"));
        EXPECT_EQ(state.title, QStringLiteral("App"));
        EXPECT_EQ(state.category, QStringLiteral("ApplicationStatus"));
        EXPECT_EQ(state.status, QStringLiteral("Active"));
        EXPECT_EQ(state.toolTipTitle, QStringLiteral("Tip"));
        EXPECT_EQ(state.toolTipText, QStringLiteral("More"));
        EXPECT_EQ(state.iconName, QStringLiteral("app-icon"));
        EXPECT_EQ(state.iconThemePath, QStringLiteral("/nowhere"));
        EXPECT_EQ(state.attentionIconName, QStringLiteral("app-alert"));
        EXPECT_EQ(state.menu, QStringLiteral("/MenuBar"));
        EXPECT_TRUE(state.itemIsMenu);
        // Item and proxy live in one process, so the process found behind the item's connection is
        // the test itself.
        EXPECT_EQ(state.processId, quint32(QCoreApplication::applicationPid()));
        // 24 is nearest 22; the bytes are alpha, red, green, blue in network order.
        EXPECT_EQ(state.iconPixmap.size(), QSize(24, 24));
        // The middle pixmap was filled with 0x80102030: alpha 0x80, red 0x10, green 0x20, blue
        // 0x30. qRgba() takes the alpha last.
        EXPECT_EQ(state.iconPixmap.pixel(3, 5), qRgba(0x10, 0x20, 0x30, 0x80));
        // An icon name is set as well, but the test puts no picture under /nowhere, so the pixmap
        // has to serve as the icon.
        EXPECT_EQ(state.icon, state.iconPixmap);
        EXPECT_TRUE(proxy->problems().isEmpty()) << problemsOf(*proxy);
    }

    TEST_F(StatusItemProxyTest, FollowsChangeSignalsWithoutPollingAndABurstCostsOneMoreRead)
    {
        item.properties[QStringLiteral("Title")] = QStringLiteral("Before");
        const auto proxy = readProxy();
        // Five minutes pass without a change signal, so the count must stay at the first read.
        clock.advance(std::chrono::minutes(5));
        EXPECT_EQ(item.reads, 1);

        // Both properties change before the first signal goes out, so the read that brings the new
        // title brings the new picture too.
        item.properties[QStringLiteral("Title")] = QStringLiteral("After");
        item.properties[QStringLiteral("IconPixmap")]
            = QVariant::fromValue(QList<ItemPixmap> { ItemPixmap::filled(22, 22, 0xffff0000) });
        for (int i = 0; i < 5; ++i) {
            item.emitChange(QStringLiteral("NewTitle"));
            item.emitChange(QStringLiteral("NewIcon"));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return proxy->state().title == QStringLiteral("After"); }));
        EXPECT_EQ(proxy->state().icon.pixel(0, 0), qRgb(0xff, 0, 0));
        // Whatever the proxy asked the item before this call has reached the item by its answer.
        answerTo(tuckbay.asyncCall(QDBusMessage::createMethodCall(app.baseService(),
            StatusItemAddress::defaultPath(), QStringLiteral("org.example.Any"), QStringLiteral("Ping"))));
        // The first read counts as 1, so the ten signals may cost two more at most: for example
        // one under way while the rest of the burst arrives, and one after it.
        EXPECT_LE(item.reads, 3);
    }

    TEST_F(StatusItemProxyTest, PropertiesOfTheWrongTypeAreLeftEmptyAndNoted)
    {
        // Every property but Status has a type the proxy must refuse, such as a number for Title
        // or a plain string for Menu. Status is right, to show that bad neighbours do not spoil a
        // good property.
        item.properties = {
            { QStringLiteral("Title"), 42 },
            { QStringLiteral("Id"), QStringList { QStringLiteral("a") } },
            { QStringLiteral("ItemIsMenu"), QStringLiteral("yes") },
            { QStringLiteral("Menu"), QStringLiteral("/MenuBar") },
            { QStringLiteral("IconPixmap"), QStringList { QStringLiteral("x") } },
            { QStringLiteral("ToolTip"), QStringLiteral("tip") },
            { QStringLiteral("IconName"),
                QVariant::fromValue(QList<ItemPixmap> { ItemPixmap::filled(1, 1, 0) }) },
            { QStringLiteral("Status"), QStringLiteral("Active") },
        };
        const auto proxy = readProxy();

        StatusItemState expected;
        expected.status = QStringLiteral("Active");
        // The process id does not come from the properties, so it is taken over as it is.
        // Comparing whole states then also catches a field that was filled although its type was
        // wrong.
        expected.processId = proxy->state().processId;
        EXPECT_EQ(proxy->state(), expected);
        // The types are D-Bus signatures: i is a 32-bit integer, s a string, as a list of strings,
        // o an object path and a(iiay) a list of width, height and bytes.
        for (const char* key : { "Title has the type i, not s", "Id has the type as",
                 "ItemIsMenu has the type s", "Menu has the type s, not o", "IconPixmap has the type as",
                 "ToolTip has the type s", "IconName has the type a(iiay)" })
            EXPECT_THAT(problemsOf(*proxy), HasSubstr(key));
    }

    TEST_F(StatusItemProxyTest, RefusesPicturesTooLargeOrWhoseBytesDisagreeWithTheirSize)
    {
        // 16 x 16 pixels of 4 bytes make 1024 bytes; without the last pixel 1020 are left, while
        // the stated size stays the same.
        ItemPixmap lying = ItemPixmap::filled(16, 16, 0xff00ff00);
        lying.argb.chop(4);
        // One pixel wider than the 256 that the last case still accepts.
        ItemPixmap huge = ItemPixmap::filled(257, 16, 0xff00ff00);
        // Width and height travel as signed integers, so a negative one can arrive and has to be
        // refused.
        ItemPixmap negative { -4, 4, {} };
        struct Case {
            const char* name;
            QList<ItemPixmap> pixmaps;
            // The size of the picture that is left in the state; a null image reports 0 x 0.
            QSize kept;
            // Texts that must appear among the notes. An empty list leaves the notes unchecked, as
            // in the second case, which has bad pictures too.
            std::vector<const char*> problems;
        };
        const Case cases[] = {
            { "only bad ones", { lying, huge, negative }, QSize(0, 0),
                { "16 x 16 picture came with 1020 bytes, not 1024", "257 x 16 picture is refused",
                    "-4 x 4 picture is refused" } },
            { "a good one among them", { huge, ItemPixmap::filled(8, 8, 0xff0000ff), lying }, QSize(8, 8),
                {} },
            { "the largest allowed", { ItemPixmap::filled(256, 256, 0xff0000ff) }, QSize(256, 256), {} },
        };
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name);
            item.properties[QStringLiteral("IconPixmap")] = QVariant::fromValue(test.pixmaps);
            // A new proxy for each case, so that neither a picture nor a note of the case before
            // can satisfy this one.
            const auto proxy = readProxy();
            EXPECT_EQ(proxy->state().iconPixmap.size(), test.kept);
            EXPECT_EQ(proxy->state().icon.size(), test.kept);
            for (const char* problem : test.problems)
                EXPECT_THAT(problemsOf(*proxy), HasSubstr(problem));
        }
    }

    TEST_F(StatusItemProxyTest, AReadThatNeverAnswersGivesUpOnTheClockAndTheNextSignalReadsAgain)
    {
        item.holdReads = true;
        item.properties[QStringLiteral("Title")] = QStringLiteral("Slow");
        const auto proxy = newProxy();
        // The item's own count shows that the request has arrived, so the clock moves while the
        // answer is really outstanding.
        ASSERT_TRUE(QTest::qWaitFor([&] { return item.reads == 1; }));
        EXPECT_FALSE(proxy->hasRead());

        // The limit passes without real waiting. The read then counts as done, with empty
        // properties and a note, so whoever waits for hasRead() is not stuck on a silent item.
        clock.advance(peerAnswerTime);
        EXPECT_TRUE(proxy->hasRead());
        EXPECT_TRUE(proxy->state().title.isEmpty());
        EXPECT_THAT(problemsOf(*proxy), HasSubstr("did not answer GetAll"));

        item.answerHeldReads(); // too late: dropped
        item.holdReads = false;
        // The failed read must not end the proxy's interest in the item: this signal starts a new
        // read, which is answered at once.
        item.emitChange(QStringLiteral("NewTitle"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return proxy->state().title == QStringLiteral("Slow"); }));
    }

    TEST_F(StatusItemProxyTest, AProxyGoneWhileReadingIgnoresTheAnswer)
    {
        item.holdReads = true;
        auto proxy = newProxy();
        ASSERT_TRUE(QTest::qWaitFor([&] { return item.reads == 1; }));
        // The proxy goes while its GetAll is unanswered, so whatever still waits for that answer
        // must not touch it any more.
        proxy.reset();
        item.holdReads = false;
        item.answerHeldReads();
        // A later answer from the item arrives after the held one, which then has found no proxy.
        QDBusMessage later
            = QDBusMessage::createMethodCall(app.baseService(), QStringLiteral("/StatusNotifierItem"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        later << QStringLiteral("org.kde.StatusNotifierItem");
        answerTo(tuckbay.asyncCall(later));
        // Passes the time limit of the abandoned read as well, so a timer left over from it would
        // fire now. No state is compared here: the test passes by reaching its end.
        clock.advance(peerAnswerTime);
    }

    TEST_F(StatusItemProxyTest, ANamedIconComesFromTheItemsOwnFolderFirst)
    {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Writes a one-colour square below the folder, making the parent folders first. The lambda
        // must return nothing, because ASSERT_TRUE leaves it with a plain return.
        const auto save = [&](const QString& path, int side, QRgb colour) {
            QImage image(side, side, QImage::Format_ARGB32);
            image.fill(colour);
            QDir().mkpath(QFileInfo(folder.filePath(path)).path());
            ASSERT_TRUE(image.save(folder.filePath(path)));
        };
        // One picture lies directly in the folder and the other in a theme's layout, so both ways
        // to look up a name are covered. The themed one exists in two sizes: green at 22 fits the
        // tile and must win over blue at 48.
        save(QStringLiteral("plain.png"), 16, qRgb(255, 0, 0));
        save(QStringLiteral("hicolor/48x48/apps/themed.png"), 48, qRgb(0, 0, 255));
        save(QStringLiteral("hicolor/22x22/apps/themed.png"), 22, qRgb(0, 255, 0));
        struct Case {
            QString name;
            // 0 means that no icon is expected. It cannot be mistaken for a real colour here,
            // because qRgb() sets the alpha to 0xff.
            QRgb colour;
            const char* problem;
        };
        // Joined to the folder, "../plain" would lead out of it, so the name itself is refused
        // with a note. A well-formed name that is found nowhere just gives no icon.
        const Case cases[] = {
            { QStringLiteral("plain"), qRgb(255, 0, 0), nullptr },
            { QStringLiteral("themed"), qRgb(0, 255, 0), nullptr },
            { QStringLiteral("../plain"), 0, "not a plain icon name" },
            { QStringLiteral("missing-everywhere"), 0, nullptr },
        };
        item.properties[QStringLiteral("IconThemePath")] = folder.path();
        for (const Case& test : cases) {
            SCOPED_TRACE(test.name.toStdString());
            item.properties[QStringLiteral("IconName")] = test.name;
            const auto proxy = readProxy();
            // No pixmap was read, so an icon in the state can only come from the name.
            EXPECT_TRUE(proxy->state().iconPixmap.isNull());
            EXPECT_EQ(proxy->state().icon.isNull(), test.colour == 0);
            if (test.colour != 0) {
                EXPECT_EQ(proxy->state().icon.pixel(0, 0), test.colour);
            }
            if (test.problem) {
                EXPECT_THAT(problemsOf(*proxy), HasSubstr(test.problem));
            }
        }
    }

    TEST_F(StatusItemProxyTest, VerbsAnswerWithTheItemsReply)
    {
        // Makes the item answer ContextMenu as a method it does not have.
        item.offersContextMenu = false;
        const auto proxy = readProxy();

        // waitFor() runs the event loop until the coroutine ends, which lets the item answer in
        // this same thread.
        EXPECT_EQ(QCoro::waitFor(proxy->activate(QPoint(3, 4))).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(QCoro::waitFor(proxy->secondaryActivate(QPoint(5, 6))).type(), QDBusMessage::ReplyMessage);
        // The item's error comes back as the reply, so a caller can tell a missing context menu
        // from one that was opened.
        EXPECT_EQ(QCoro::waitFor(proxy->contextMenu(QPoint(7, 8))).errorName(),
            QDBusError::errorString(QDBusError::UnknownMethod));
        // The refused ContextMenu is not in the list. The differing numbers show that each verb
        // passed on its own point, x before y.
        EXPECT_EQ(item.calls,
            (QStringList { QStringLiteral("Activate 3 4"), QStringLiteral("SecondaryActivate 5 6") }));
    }

} // namespace
} // namespace tuckbay::xdg

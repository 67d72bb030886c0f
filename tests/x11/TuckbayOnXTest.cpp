// The program `tuckbay` under a real X server, driven as a person would: a click on its trigger opens the
// panel under it, Escape, another client or a click on the desktop closes it, an item's menu stays open
// after the panel closes, and Quit in the status item's menu ends the program with its layout file whole.
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int patienceMilliseconds = 20000;

// A small desktop: one application's item at the right of the bar, Tuckbay's trigger to its left.
const QByteArray scenario = R"({
  "displays": [{"width": 1000, "height": 700, "menuBarHeight": 24, "scale": 1}],
  "appMenuWidth": 300,
  "apps": [{"pid": 101, "bundleIdentifier": "com.example.alpha", "name": "Alpha",
            "items": [{"identifier": "a", "width": 30}]}]
})";

// Polls until `condition` holds, never longer than the patience.
bool eventually(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(patienceMilliseconds);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

// Polls that `condition` holds all along, for the whole of `milliseconds`.
bool throughout(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        if (!condition())
            return false;
        QThread::msleep(50);
    }
    return condition();
}

class TuckbayOnX : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()
            || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool are installed by the setup script";
        // The server picks a free display and says which once it takes clients. Left to itself it resets
        // as its last client leaves and drops whoever connects meanwhile: here Tuckbay, while xdotool
        // comes and goes.
        xserver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        xserver.start(
            "Xvfb", { "-displayfd", "1", "-noreset", "-screen", "0", "1280x800x24", "-nolisten", "tcp" });
        ASSERT_TRUE(xserver.waitForReadyRead(patienceMilliseconds)) << "Xvfb did not start";
        ASSERT_TRUE(eventually([this] {
            xserver.waitForReadyRead(50);
            return xserver.canReadLine();
        }));
        display = QString::fromLatin1(xserver.readLine()).trimmed();
        display.prepend(':');

        QFile file(dir.filePath("desktop.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(scenario);
        file.close();
    }

    void TearDown() override
    {
        if (tuckbay.state() != QProcess::NotRunning) {
            tuckbay.kill();
            tuckbay.waitForFinished();
        }
        xserver.terminate();
        xserver.waitForFinished();
    }

    // Where the simulated desktop puts Tuckbay's trigger, as tuckbay-sim lays out the same desktop.
    QRect triggerFrame()
    {
        QProcess sim;
        sim.start(TUCKBAY_SIM, { dir.filePath("desktop.json") });
        EXPECT_TRUE(sim.waitForFinished(patienceMilliseconds));
        for (const QJsonValue& item :
            QJsonDocument::fromJson(sim.readAllStandardOutput())["menuBar"].toArray()) {
            if (item["id"].toString() == "tuckbay::trigger")
                return QRect(item["x"].toInt(), 0, item["width"].toInt(), 24);
        }
        ADD_FAILURE() << "no trigger in tuckbay-sim's menu bar";
        return {};
    }

    QString xdotool(const QStringList& arguments)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        tool.waitForFinished(patienceMilliseconds);
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }

    // Tuckbay on the X server, once its menu bar shows.
    // Clicks Tuckbay's item and waits for the shelf: whether it opened.
    bool openShelf(const QRect& trigger)
    {
        click(trigger.center());
        return eventually([this] { return panel().has_value(); });
    }

    void startTuckbay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        tuckbay.setProcessEnvironment(environment);
        tuckbay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        tuckbay.start(
            TUCKBAY, { "--scenario", dir.filePath("desktop.json"), "--data-dir", dir.filePath("data") });
        ASSERT_TRUE(tuckbay.waitForStarted());
        ASSERT_TRUE(eventually([this] {
            return !xdotool({ "search", "--name", "Simulated menu bar" }).isEmpty();
        })) << "the simulated menu bar never showed";
    }

    void click(QPoint at, int button = 1)
    {
        xdotool({ "mousemove", QString::number(at.x()), QString::number(at.y()), "click",
            QString::number(button) });
    }

    bool shows(const QString& name)
    {
        return !xdotool({ "search", "--onlyvisible", "--name", name }).isEmpty();
    }

    // Whether the window of that title has the keyboard, where a person's keys go.
    bool hasKeyboard(const QString& title)
    {
        return xdotool({ "getwindowfocus", "getwindowname" }).trimmed() == title;
    }

    // The panel's window while it shows: its place and size.
    std::optional<QRect> panel()
    {
        const QString window = xdotool({ "search", "--onlyvisible", "--name", "^Tuckbay$" });
        if (window.isEmpty())
            return std::nullopt;
        QRect frame;
        for (const QString& line :
            xdotool({ "getwindowgeometry", "--shell", window.section('\n', 0, 0) }).split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith("X="))
                frame.moveLeft(value.toInt());
            else if (line.startsWith("Y="))
                frame.moveTop(value.toInt());
            else if (line.startsWith("WIDTH="))
                frame.setWidth(value.toInt());
            else if (line.startsWith("HEIGHT="))
                frame.setHeight(value.toInt());
        }
        return frame;
    }

    QTemporaryDir dir;
    QProcess xserver;
    QProcess tuckbay;
    QString display;
};

// A client that connects as the last other one leaves is served all the same.
TEST_F(TuckbayOnX, TheServerTakesEveryClientWhileOthersComeAndGo)
{
    QProcess others;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    others.setProcessEnvironment(environment);
    others.start("sh", { "-c", "for i in $(seq 300); do xdotool getdisplaygeometry; done" });
    ASSERT_TRUE(others.waitForStarted());
    int refused = 0;
    while (others.state() != QProcess::NotRunning) {
        if (xdotool({ "getdisplaygeometry" }) != "1280 800")
            ++refused;
        others.waitForFinished(0);
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(QString::fromLatin1(others.readAllStandardOutput()).count("1280 800"), 300);
}

TEST_F(TuckbayOnX, ATriggerClickOpensThePanelUnderItEscapeOrAnotherClientClosesItAndQuitEndsTuckbay)
{
    const QRect trigger = triggerFrame();
    ASSERT_FALSE(trigger.isEmpty());
    startTuckbay();

    const QPoint middle = trigger.center();
    click(middle);
    ASSERT_TRUE(eventually([this] { return panel().has_value(); })) << "no panel opened";
    const QRect shown = *panel();
    EXPECT_LE(shown.left(), middle.x());
    EXPECT_GE(shown.right(), middle.x());
    EXPECT_EQ(shown.top(), trigger.bottom() + 1 + 6) << "6 points under the trigger";
    // Xvfb runs no compositing manager, which alone would show a transparent margin for the shadow as
    // such rather than black: the window is the panel alone, at the default width.
    EXPECT_EQ(shown.width(), 396);

    xdotool({ "key", "Escape" });
    EXPECT_TRUE(eventually([this] { return !panel().has_value(); })) << "Escape left the panel open";

    // Another client taking the keyboard is what a click in another application looks like here.
    click(middle);
    ASSERT_TRUE(eventually([this] { return panel().has_value(); })) << "no panel opened again";
    const QString root = xdotool({ "search", "--maxdepth", "0", "--name", "" }).trimmed();
    xdotool({ "windowfocus", root });
    EXPECT_TRUE(eventually([this] { return !panel().has_value(); }))
        << "the panel stayed open when Tuckbay was no longer active";

    // The menu opens with nothing chosen; Up chooses its last entry, Quit Tuckbay.
    const auto shownWindows = [this] {
        return xdotool({ "search", "--onlyvisible", "--class", "tuckbay" })
            .split('\n', Qt::SkipEmptyParts)
            .size();
    };
    const qsizetype beforeMenu = shownWindows();
    click(middle, 3);
    ASSERT_TRUE(eventually([&] { return shownWindows() > beforeMenu; })) << "no menu opened";
    xdotool({ "key", "Up", "Return" });
    ASSERT_TRUE(tuckbay.waitForFinished(patienceMilliseconds)) << "Tuckbay did not quit";
    EXPECT_EQ(tuckbay.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tuckbay.exitCode(), 0);

    QFile layout(dir.filePath("data/Tuckbay/shelves.json"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    const QJsonDocument saved = QJsonDocument::fromJson(layout.readAll());
    EXPECT_TRUE(saved.isObject());
    EXPECT_FALSE(saved["shelves"].toArray().isEmpty());
}

// Escape goes to a menu over the shelf first, here the search field's own: the menu closes and the shelf
// stays, until the next Escape.
TEST_F(TuckbayOnX, EscapeClosesAMenuOverTheShelfBeforeTheShelf)
{
    const QRect trigger = triggerFrame();
    ASSERT_FALSE(trigger.isEmpty());
    startTuckbay();
    ASSERT_TRUE(openShelf(trigger)) << "no panel opened";
    // The onboarding window of a first start may have taken the keyboard.
    xdotool({ "windowfocus", xdotool({ "search", "--onlyvisible", "--name", "^Tuckbay$" }) });
    const auto shownWindows = [this] {
        return xdotool({ "search", "--onlyvisible", "--class", "tuckbay" })
            .split('\n', Qt::SkipEmptyParts)
            .size();
    };
    const qsizetype withoutMenu = shownWindows();
    xdotool({ "key", "Menu" });
    ASSERT_TRUE(eventually([&] { return shownWindows() > withoutMenu; })) << "no menu opened";

    xdotool({ "key", "Escape" });
    EXPECT_TRUE(eventually([&] { return shownWindows() == withoutMenu; })) << "the menu stayed open";
    EXPECT_TRUE(throughout([this] { return panel().has_value(); }, 500)) << "the shelf closed with it";

    xdotool({ "key", "Escape" });
    EXPECT_TRUE(eventually([this] { return !panel().has_value(); })) << "the next Escape left the shelf open";
}

TEST_F(TuckbayOnX, AClickOnTheDesktopClosesTheShelf)
{
    const QRect trigger = triggerFrame();
    ASSERT_FALSE(trigger.isEmpty());
    startTuckbay();
    ASSERT_TRUE(openShelf(trigger)) << "no panel opened";

    click(QPoint(200, 600));
    EXPECT_TRUE(eventually([this] { return !panel().has_value(); })) << "the panel stayed open";
}

// With Auto-close Shelf on, the panel closes as the item's menu opens, and Tuckbay stops being active:
// the menu, which is the item's application's, stays open all the same, until Escape. Whether Qt heard of
// Tuckbay's deactivation before the menu showed depends on the X server's timing, hence a few rounds.
TEST_F(TuckbayOnX, AnItemsMenuOpenedFromTheShelfStaysOpenUntilDismissed)
{
    const QRect trigger = triggerFrame();
    ASSERT_FALSE(trigger.isEmpty());
    startTuckbay();
    const QString menu = "^Menu of com.example.alpha::a$";
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(openShelf(trigger)) << "no panel opened";

        // The first tile, Alpha's item, chosen with the keyboard in the panel (which the onboarding
        // window of a first start may have taken), the pointer over the panel as after a click.
        xdotool({ "windowfocus", xdotool({ "search", "--onlyvisible", "--name", "^Tuckbay$" }) });
        const QPoint inPanel = panel()->center();
        xdotool({ "mousemove", QString::number(inPanel.x()), QString::number(inPanel.y()) });
        xdotool({ "key", "Down", "Return" });
        ASSERT_TRUE(eventually([&] { return shows(menu); })) << "no menu showed, or it closed at once";
        EXPECT_TRUE(eventually([this] { return !panel().has_value(); })) << "auto-close left the panel open";
        // Longer than Qt takes to hear that the X server moved the keyboard away.
        EXPECT_TRUE(throughout([&] { return shows(menu); }, 1000)) << "the menu closed by itself";

        xdotool({ "key", "Escape" });
        ASSERT_TRUE(eventually([&] { return !shows(menu); })) << "Escape left the menu open";
    }
}

// No window manager draws a title bar here, with a close button: the keys alone close the walkthrough of
// the first start and the settings window, which Command-comma opens from the shelf.
TEST_F(TuckbayOnX, TheWalkthroughAndSettingsCloseByTheirKeysWithoutAWindowManager)
{
    const QRect trigger = triggerFrame();
    ASSERT_FALSE(trigger.isEmpty());
    startTuckbay();
    ASSERT_TRUE(eventually([this] { return hasKeyboard("Welcome to Tuckbay"); })) << "no walkthrough";
    xdotool({ "key", "ctrl+w" });
    EXPECT_TRUE(eventually([this] { return !shows("^Welcome to Tuckbay$"); })) << "the walkthrough stayed";

    for (const char* keys : { "ctrl+w", "Escape" }) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(openShelf(trigger)) << "no panel opened";
        xdotool({ "key", "ctrl+comma" });
        ASSERT_TRUE(eventually([this] { return hasKeyboard("Tuckbay Settings"); })) << "no settings window";
        EXPECT_FALSE(panel().has_value());
        xdotool({ "key", keys });
        EXPECT_TRUE(eventually([this] { return !shows("^Tuckbay Settings$"); })) << "the window stayed";
    }
}

} // namespace

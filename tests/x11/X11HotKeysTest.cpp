/*
 * Runs X11HotKeys against a real X server started for each test, with xdotool as the person at the
 * keyboard. A press travels from xdotool through the server to the registered combination and
 * reaches the handler as the test's event loop runs, hence the waits with qWaitFor() before the
 * IDs are compared. Further X11HotKeys objects on the same display stand for other clients.
 */
#include "linux/X11HotKeys.h"

#include "app/GlobalHotkeyManager.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>
#include <gmock/gmock.h>

namespace tuckbay::xdg {
namespace {

    constexpr quint32 optionCommand = cmdKeyModifier | optionKeyModifier;
    constexpr quint32 keyCodeF5 = 96;

    // An X server of the test's own, and xdotool to press keys on it.
    class X11HotKeysTest : public testing::Test {
    protected:
        void SetUp() override
        {
            if (QStandardPaths::findExecutable("Xvfb").isEmpty()
                || QStandardPaths::findExecutable("xdotool").isEmpty())
                GTEST_SKIP() << "Xvfb and xdotool are installed by the setup script";
            xserver.start("Xvfb", { "-displayfd", "1", "-noreset", "-nolisten", "tcp" });
            // The server writes the number of the display it chose as a line on standard output
            // once it takes clients; until that line is whole there is no display to name.
            ASSERT_TRUE(QTest::qWaitFor([this] {
                xserver.waitForReadyRead(50);
                return xserver.canReadLine();
            }));
            // A line of "7" becomes ":7", the form DISPLAY takes.
            display = ':' + xserver.readLine().trimmed();
        }

        void TearDown() override
        {
            xserver.terminate();
            xserver.waitForFinished();
        }

        void press(const QString& keys)
        {
            QProcess tool;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("DISPLAY", QString::fromLatin1(display));
            tool.setProcessEnvironment(environment);
            tool.start("xdotool", { "key", keys });
            // Waiting for xdotool to end keeps the presses in the order of the calls; the handler
            // may still run later.
            ASSERT_TRUE(tool.waitForFinished());
        }

        QProcess xserver;
        QByteArray display;
    };

    TEST_F(X11HotKeysTest, EachCombinationCallsTheHandlerWithItsIDWhateverTheLocksAndNothingElseDoes)
    {
        X11HotKeys hotKeys(display);
        std::vector<quint32> pressed;
        ASSERT_TRUE(hotKeys.installHotKeyPressedHandler([&](HotKeyID id) { pressed.push_back(id.id); }));
        const std::optional<HotKeyRef> ref = hotKeys.registerEventHotKey(keyCodeM, optionCommand, { 0, 1 });
        ASSERT_TRUE(ref);
        ASSERT_TRUE(hotKeys.registerEventHotKey(keyCodeF5, cmdKeyModifier | shiftKeyModifier, { 0, 2 }));

        press("ctrl+alt+m");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 1; }));
        // X counts Num Lock as a modifier, so a grab for exactly Ctrl+Alt+M would miss the next
        // press. The lock stays on for the F5 presses too.
        press("Num_Lock");
        press("ctrl+alt+m");
        press("ctrl+F5"); // without Shift: not the combination
        press("ctrl+shift+F5");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 3; }));
        EXPECT_EQ(pressed, (std::vector<quint32> { 1, 1, 2 }));

        // Let go: another client can take the combination now.
        hotKeys.unregisterEventHotKey(*ref);
        // A second connection tries while hotKeys is still open, so success shows that this one
        // combination was given up, not that its client had gone.
        EXPECT_TRUE(X11HotKeys(display).registerEventHotKey(keyCodeM, optionCommand, {}));
        EXPECT_EQ(pressed.size(), 3u);
    }

    TEST_F(X11HotKeysTest, ACombinationAnotherClientHoldsIsRefused)
    {
        X11HotKeys holder(display);
        X11HotKeys latecomer(display);
        // X grants a key grab to one client at a time: the holder must stay connected while the
        // latecomer tries.
        ASSERT_TRUE(holder.registerEventHotKey(keyCodeM, optionCommand, {}));
        EXPECT_FALSE(latecomer.registerEventHotKey(keyCodeM, optionCommand, {}));
        EXPECT_FALSE(latecomer.registerEventHotKey(200, optionCommand, {})) << "a key no shortcut uses";
        EXPECT_EQ(latecomer.holderOf(keyCodeM, optionCommand), std::nullopt) << "X does not say who";
        EXPECT_FALSE(X11HotKeys(":999").registerEventHotKey(keyCodeM, optionCommand, {})) << "no server";
    }

    TEST_F(X11HotKeysTest, TheShortcutIsWrittenAsThisDesktopNamesItsKeys)
    {
        X11HotKeys hotKeys(display);
        EXPECT_EQ(hotKeys.keyCaps(keyCodeM, optionCommand), QStringList({ "Ctrl", "Alt", "M" }));
        // The manager's text for its default combination is these caps joined by "+".
        EXPECT_EQ(GlobalHotkeyManager(hotKeys).toggleShortcutText(), "Ctrl+Alt+M");
        EXPECT_EQ(hotKeys.keyCaps(keyCodeF5, cmdKeyModifier | shiftKeyModifier),
            QStringList({ "Ctrl", "Shift", "F5" }));
    }

} // namespace
} // namespace tuckbay::xdg

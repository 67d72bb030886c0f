/*
 * Drives the recorder with synthetic clicks and keys and reads back its texts, its state and its
 * signal. A click or Space starts recording; an accepted combination or Backspace ends it with one
 * signal, Escape ends it with none, and a refused key leaves it waiting. Qt's modifiers follow the
 * Mac layout here: ControlModifier stands for ⌘ and MetaModifier for ⌃. The last test needs no
 * widget and checks the translation of key events alone.
 */
#include "ui/common/HotkeyRecorder.h"

#include "app/GlobalHotkeyManager.h"
#include "support/SimFixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

// Each member is built from the one above it, so their order must stay. The spy is already
// listening when the constructor sets the first combination, so the counts in the tests also show
// that setting one in code is not reported as recorded.
struct RecorderFixture {
    RecorderFixture()
    {
        recorder.setCombination(KeyCombination::shelfToggleDefault());
        recorder.show();
    }

    QString field() const { return recorder.findChild<QLabel*>("hotkeyField")->text(); }
    QString message() const
    {
        // A hidden label counts as no message, whatever text it may still hold.
        auto* label = recorder.findChild<QLabel*>("hotkeyMessage");
        return label->isVisibleTo(&recorder) ? label->text() : QString();
    }

    SimFixture sim;
    GlobalHotkeyManager manager { sim.platform.ports().hotKeys };
    HotkeyRecorder recorder { manager };
    QSignalSpy recorded { &recorder, &HotkeyRecorder::recorded };
};

} // namespace

TEST(HotkeyRecorder, AClickRecordsTheNextCombinationAndShowsItsKeyCaps)
{
    RecorderFixture fixture;
    EXPECT_EQ(fixture.field(), "⌥ ⌘ M");
    EXPECT_FALSE(fixture.recorder.isRecording());

    QTest::mouseClick(&fixture.recorder, Qt::LeftButton);
    EXPECT_TRUE(fixture.recorder.isRecording());
    QTest::keyClick(&fixture.recorder, Qt::Key_Alt, Qt::AltModifier); // a modifier alone waits
    EXPECT_TRUE(fixture.recorder.isRecording());
    QTest::keyClick(&fixture.recorder, Qt::Key_1, Qt::MetaModifier | Qt::AltModifier);

    ASSERT_EQ(fixture.recorded.count(), 1);
    // The 1 key becomes key code 18, Meta becomes control and Alt becomes option, which the field
    // then shows as "⌃ ⌥ 1".
    const KeyCombination controlOption1 { 18, controlKeyModifier | optionKeyModifier };
    EXPECT_EQ(fixture.recorded[0][0].value<std::optional<KeyCombination>>(), controlOption1);
    EXPECT_EQ(fixture.recorder.combination(), controlOption1);
    EXPECT_FALSE(fixture.recorder.isRecording());
    EXPECT_EQ(fixture.field(), "⌃ ⌥ 1");
}

TEST(HotkeyRecorder, EscapeGivesUpBackspaceClearsAndAShortcutNeedsAModifier)
{
    RecorderFixture fixture;
    fixture.recorder.setFocus();
    QTest::mouseClick(&fixture.recorder, Qt::LeftButton);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* message;
    };
    // The rows run on one recorder without another click, so each also proves that the refusal
    // before it did not end recording. Shift alone is not enough of a modifier. The Ä has a good
    // modifier but no place in a shortcut, so it gets a message of its own.
    for (const Case& c : { Case { Qt::Key_K, Qt::NoModifier, "A shortcut needs ⌘, ⌥ or ⌃." },
             Case { Qt::Key_K, Qt::ShiftModifier, "A shortcut needs ⌘, ⌥ or ⌃." },
             Case { Qt::Key_Adiaeresis, Qt::ControlModifier, "This key can't be part of a shortcut." } }) {
        QTest::keyClick(&fixture.recorder, c.key, c.modifiers);
        EXPECT_EQ(fixture.message(), c.message);
        EXPECT_TRUE(fixture.recorder.isRecording()) << "still waiting for a combination";
    }

    QTest::keyClick(&fixture.recorder, Qt::Key_Escape);
    EXPECT_FALSE(fixture.recorder.isRecording());
    EXPECT_EQ(fixture.message(), "");
    // Backspace would clear the shortcut while recording; after Escape it must leave the default
    // in place.
    QTest::keyClick(&fixture.recorder, Qt::Key_Backspace);
    EXPECT_EQ(fixture.recorded.count(), 0) << "keys do nothing once recording ended";
    EXPECT_EQ(fixture.recorder.combination(), KeyCombination::shelfToggleDefault());

    QTest::keyClick(&fixture.recorder, Qt::Key_Space); // starts again
    QTest::keyClick(&fixture.recorder, Qt::Key_Backspace);
    ASSERT_EQ(fixture.recorded.count(), 1);
    // Clearing is reported as a signal with an empty optional, so a listener can tell it from a
    // new combination.
    EXPECT_EQ(fixture.recorded[0][0].value<std::optional<KeyCombination>>(), std::nullopt);
    EXPECT_EQ(fixture.field(), "Record Shortcut");
}

TEST(HotkeyRecorder, AKeyEventBecomesAMacCombination)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<KeyCombination> combination;
    };
    // F5 with Shift and Control becomes key code 96 with shift and command. The keypad flag has no
    // counterpart and is dropped, so 7 becomes 26 with command alone. A modifier key by itself
    // gives no combination.
    for (const Case& c : {
             Case { Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, KeyCombination::shelfToggleDefault() },
             Case { Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier,
                 KeyCombination { 96, shiftKeyModifier | cmdKeyModifier } },
             Case {
                 Qt::Key_7, Qt::ControlModifier | Qt::KeypadModifier, KeyCombination { 26, cmdKeyModifier } },
             Case { Qt::Key_Control, Qt::ControlModifier, std::nullopt },
         }) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(keyCombinationOf(event), c.combination) << c.key;
    }
}

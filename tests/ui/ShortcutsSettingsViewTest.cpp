/*
 * Plays a person on the shortcuts page, with clicks and key presses on its rows, and checks the
 * outcome in the recorder, the messages and the store. Page reconciles Alpha's item and starts the
 * bindings before making the view, then looks widgets up by object name when asked, because a
 * change replaces the rows. Keys go in as Qt names them and come out as key codes: Qt's Control is
 * stored as cmdKeyModifier, Meta as controlKeyModifier, Alt as optionKeyModifier.
 */
#include "ui/settings/ShortcutsSettingsView.h"

#include "app/HotkeyBindings.h"
#include "support/CoordinatorWorld.h"
#include "support/LiveItems.h"
#include "support/RecordingMenuBarController.h"
#include "ui/common/HotkeyRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tuckbay;
using namespace tuckbay::sim;
using namespace tuckbay::ui;

namespace {

const QString alpha = QStringLiteral("com.example.alpha::a1");

// The page over a real store and the coordinator's bindings, started, with Alpha's item in the layout.
struct Page : CoordinatorWorld<RecordingMenuBarController> {
    explicit Page(const QByteArray& scenario = standardScenario)
        : CoordinatorWorld(scenario)
    {
        store.reconcile({ onlineItem(101, "com.example.alpha", "a1") }, {}, {});
        // Started before the view is made, so a refused registration can already show in its first
        // rows: the last test reads the problem before touching the page.
        coordinator.hotkeyBindings().start();
        view = std::make_unique<ShortcutsSettingsView>(coordinator);
        view->show();
    }

    // The row as it is now: a change shows in rows made again.
    QWidget* row(const QString& owner)
    {
        // Rows waiting for deferred deletion stay children of the view until this event is
        // delivered; without it findChild() could return the old row. Don't keep a row or recorder
        // across a change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view->findChild<QWidget*>("shortcutRow:" + owner);
    }
    HotkeyRecorder* recorder(const QString& owner)
    {
        // The owner must be listed: row() gives null for one that isn't, so absence is checked on
        // row() itself.
        return row(owner)->findChild<HotkeyRecorder*>("hotkeyRecorder");
    }
    QString problem(const QString& owner)
    {
        auto* label = row(owner)->findChild<QLabel*>("shortcutProblem");
        // isVisibleTo() asks whether the label is hidden within the page, whatever the window's
        // state on screen; a hidden label reads as empty.
        return label->isVisibleTo(view.get()) ? label->text() : QString();
    }
    QString message(HotkeyRecorder* recorder)
    {
        auto* label = recorder->findChild<QLabel*>("hotkeyMessage");
        return label->isVisibleTo(recorder) ? label->text() : QString();
    }
    void type(const QString& owner, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        HotkeyRecorder* field = recorder(owner);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, key, modifiers);
    }

    // Made from the coordinator in the base, and as a member of Page destroyed before it.
    std::unique_ptr<ShortcutsSettingsView> view;
};

} // namespace

TEST(ShortcutsSettingsView, RecordsTheShelfsShortcutAShelfsAndClearsAnItems)
{
    Page page;
    EXPECT_EQ(page.recorder("toggle")->combination(), KeyCombination::shelfToggleDefault());
    EXPECT_EQ(page.row("item:" + alpha), nullptr) << "only items with a shortcut are listed";

    page.type("toggle", Qt::Key_1, Qt::MetaModifier | Qt::AltModifier);
    const KeyCombination controlOption1 { 18, controlKeyModifier | optionKeyModifier };
    EXPECT_EQ(page.store.settings().shelfHotkey, controlOption1);
    EXPECT_EQ(page.recorder("toggle")->combination(), controlOption1);
    EXPECT_EQ(page.hotkeys.toggleShortcutText(), "⌃⌥1");

    page.type("shelf:" + Shelf::hiddenID, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(page.store.shelfWithID(Shelf::hiddenID)->hotkey, (KeyCombination { 120, cmdKeyModifier }));

    page.store.setItemHotkey(alpha, KeyCombination { 19, cmdKeyModifier });
    EXPECT_EQ(page.recorder("item:" + alpha)->combination(), (KeyCombination { 19, cmdKeyModifier }));
    page.row("item:" + alpha)->findChild<QPushButton*>("clearShortcut")->click();
    // Clearing takes only the shortcut: the item's assignment must still be there for at() to
    // find.
    EXPECT_EQ(page.store.assignments().at(alpha).hotkey, std::nullopt);
}

TEST(ShortcutsSettingsView, ACombinationSomethingElseHoldsIsRefusedWithItsName)
{
    Page page(scenarioWith({ { "heldHotkeys", QJsonObject { { "⌘F1", "Clipnote" } } } }));
    page.store.setItemHotkey(alpha, KeyCombination { 19, cmdKeyModifier });

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* message;
    };
    // The holders are the shelf's default toggle, Alpha's item and the application the scenario
    // names. A refusal leaves the shelf without a shortcut, so the next case starts as the first
    // did.
    for (const Case& c :
        { Case { Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, "⌥⌘M is already used by Open Tuckbay." },
            Case { Qt::Key_2, Qt::ControlModifier, "⌘2 is already used by alpha." },
            Case { Qt::Key_F1, Qt::ControlModifier, "⌘F1 is already used by Clipnote." } }) {
        page.type("shelf:" + Shelf::hiddenID, c.key, c.modifiers);
        HotkeyRecorder* recorder = page.recorder("shelf:" + Shelf::hiddenID);
        EXPECT_EQ(page.message(recorder), c.message);
        EXPECT_EQ(recorder->combination(), std::nullopt);
        EXPECT_EQ(page.store.shelfWithID(Shelf::hiddenID)->hotkey, std::nullopt);
    }
}

TEST(ShortcutsSettingsView, AShelfShortcutTheSystemRefusedIsToldNotShown)
{
    Page page(scenarioWith({ { "permissions", QJsonObject { { "hotkeyTaken", true } } } }));
    EXPECT_EQ(page.problem("toggle"),
        "⌥⌘M can't be used: another application may hold it. Choose another shortcut.");
    EXPECT_EQ(page.recorder("toggle")->combination(), std::nullopt);

    page.type("toggle", Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(
        page.message(page.recorder("toggle")), "The shelf always has a shortcut: type another to change it.");

    page.type("toggle", Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    // The same label carries a plain hint once a combination is accepted, so text from problem()
    // isn't by itself a sign of trouble.
    EXPECT_EQ(page.problem("toggle"), "From any application.");
    EXPECT_EQ(
        page.recorder("toggle")->combination(), (KeyCombination { 17, cmdKeyModifier | optionKeyModifier }));
}

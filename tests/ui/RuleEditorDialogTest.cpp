/*
 * Drives the rule editor's dialog through its widgets, found by object name, and checks what it
 * shows and what reaches the store. SetUp prepares a store that knows one item, and open() puts a
 * fresh model and dialog on top, so a rule the dialog should show must be stored before that call.
 * Edits stay in the dialog and its model until Save or the remove button is clicked; savedRule()
 * then reads the outcome from the store.
 */
#include "ui/rules/RuleEditorDialog.h"

#include "core/storage/StoreFixture.h"
#include "support/QtPrinters.h"
#include "ui/common/Symbols.h"
#include "ui/rules/RuleEditorModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

using namespace tuckbay;
using namespace tuckbay::test;
using namespace tuckbay::ui;

namespace {

class RuleEditorDialogTest : public StoreFixture {
protected:
    void SetUp() override
    {
        Symbols::useIconTheme();
        store = openStore();
        // Gives the store an assignment under rawID, the bundle identifier and title joined by
        // "::"; savedRule() looks it up with at(), which needs the entry to exist.
        store->reconcile({ liveItem("com.example.vpn", "status", "Tunnel") }, {});
    }

    void open()
    {
        model = std::make_unique<RuleEditorModel>(*store, rawID, "Tunnel");
        dialog = std::make_unique<RuleEditorDialog>(*model);
        dialog->show();
        QApplication::processEvents();
    }

    // Names such as "commandField" recur in each condition row, so a row from 0 up narrows the
    // search to that row's container, while -1 searches the whole dialog. A miss is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    template <typename T> T* find(const QString& name, int row = -1) const
    {
        QWidget* within
            = row < 0 ? dialog.get() : dialog->findChild<QWidget*>(QStringLiteral("conditionRow%1").arg(row));
        T* found = within ? within->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(found) << qPrintable(name) << " in row " << row;
        return found;
    }

    // Counts conditionRow0, conditionRow1 and so on up to the first missing name, so it relies on
    // rows being numbered without gaps.
    int rowCount() const
    {
        int count = 0;
        while (dialog->findChild<QWidget*>(QStringLiteral("conditionRow%1").arg(count)))
            ++count;
        return count;
    }

    // Picks the entry by the kind stored as its data, so neither the order nor the wording of the
    // choices matters. Look a row's widgets up again afterwards, as the row may have been
    // replaced.
    void chooseKind(int row, RuleConditionKind kind)
    {
        auto* picker = find<QComboBox>("kindPicker", row);
        picker->setCurrentIndex(picker->findData(int(kind)));
        QApplication::processEvents(); // the rows that were replaced go
    }

    std::optional<ItemRule> savedRule() const { return store->assignments().at(rawID).rule; }

    const QString rawID = QStringLiteral("com.example.vpn::status");
    // Members are destroyed in reverse order: the dialog goes before the model it refers to, and
    // the model before the store.
    std::unique_ptr<ShelfStore> store;
    std::unique_ptr<RuleEditorModel> model;
    std::unique_ptr<RuleEditorDialog> dialog;
};

} // namespace

TEST_F(RuleEditorDialogTest, BuildsARuleOfTwoConditionsAndSavesIt)
{
    open();
    EXPECT_EQ(dialog->windowTitle(), "Show in Menu Bar While…");
    EXPECT_TRUE(find<QLabel>("itemLabel")->text().contains("“Tunnel”"));
    EXPECT_EQ(rowCount(), 1);
    // A new draft already holds one valid condition, so it can be saved at once, but the store has
    // no rule to remove yet.
    EXPECT_TRUE(find<QPushButton>("saveButton")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("removeRuleButton")->isEnabled());

    chooseKind(0, RuleConditionKind::commandSucceeds);
    EXPECT_FALSE(find<QPushButton>("saveButton")->isEnabled());
    EXPECT_TRUE(find<QLabel>("problemsLabel")->isVisible());
    EXPECT_EQ(find<QLabel>("problemsLabel")->text(), "Condition 1: Enter a command to run.");
    QTest::keyClicks(find<QLineEdit>("commandField", 0), R"(nc -z "vpn gateway" 443)");
    EXPECT_TRUE(find<QPushButton>("saveButton")->isEnabled());
    EXPECT_FALSE(find<QLabel>("problemsLabel")->isVisible());
    EXPECT_EQ(find<QSpinBox>("intervalBox", 0)->minimum(), 10);
    find<QSpinBox>("intervalBox", 0)->setValue(60);

    // Adding a row must not lose what was typed in the first one, which is looked up afresh below.
    find<QPushButton>("addConditionButton")->click();
    QApplication::processEvents();
    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(find<QLineEdit>("commandField", 0)->text(), R"(nc -z "vpn gateway" 443)");
    chooseKind(1, RuleConditionKind::timeOfDay);
    // 22:00 to 06:30 crosses midnight and is saved as minutes of the day, 1320 and 390.
    find<QTimeEdit>("startTimeEdit", 1)->setTime(QTime(22, 0));
    find<QTimeEdit>("endTimeEdit", 1)->setTime(QTime(6, 30));
    find<QComboBox>("matchPicker")->setCurrentIndex(1);

    find<QPushButton>("saveButton")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto saved = savedRule();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->match, RuleMatch::any);
    ASSERT_EQ(saved->conditions.size(), 2);
    EXPECT_EQ(saved->conditions[0].command, QStringList({ "nc", "-z", "vpn gateway", "443" }));
    EXPECT_EQ(saved->conditions[0].intervalSeconds, 60);
    EXPECT_EQ(saved->conditions[1].startMinute, 22 * 60);
    EXPECT_EQ(saved->conditions[1].endMinute, 6 * 60 + 30);
}

TEST_F(RuleEditorDialogTest, ShowsTheSavedRuleAndRemovesConditionsAndTheRule)
{
    RuleCondition battery;
    battery.kind = RuleConditionKind::batteryBelow;
    battery.batteryPercent = 15;
    RuleCondition vpn;
    vpn.kind = RuleConditionKind::networkInterfaceUp;
    vpn.interfaceName = "utun3";
    ASSERT_TRUE(store->setItemRule(rawID, ItemRule { RuleMatch::any, { battery, vpn } }));
    open();
    EXPECT_EQ(find<QComboBox>("matchPicker")->currentIndex(), 1);
    EXPECT_EQ(find<QSpinBox>("batteryPercentBox", 0)->value(), 15);
    EXPECT_EQ(find<QLineEdit>("interfaceField", 1)->text(), "utun3");

    // The rows close up after a removal: the interface condition moves from row 1 to row 0, so the
    // same click on row 0 then removes it too.
    find<QToolButton>("removeConditionButton", 0)->click();
    QApplication::processEvents();
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(find<QLineEdit>("interfaceField", 0)->text(), "utun3");
    find<QToolButton>("removeConditionButton", 0)->click();
    QApplication::processEvents();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(find<QPushButton>("saveButton")->isEnabled());

    find<QPushButton>("cancelButton")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(savedRule()->conditions.size(), 2) << "nothing is saved on cancel";

    // Opens again from the store, where the rule is still whole. Removing it takes effect without
    // Save and closes the dialog as accepted.
    open();
    find<QPushButton>("removeRuleButton")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(savedRule());
}

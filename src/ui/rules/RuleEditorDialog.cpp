/*
 * Builds the rule editor's widgets from the model's draft and sends what the user changes back to
 * the model. The widgets hold no rule of their own: a handler calls a setter, and the model's
 * signals then bring the dialog up to date. A change to the list of conditions or to a kind makes
 * the rows anew, while an edit within a field only refreshes the problems and the Save button. A
 * palette change rebuilds the whole content, which loses no edits because the draft lives in the
 * model. The store is written only through the model, on Save or Remove Rule.
 */
#include "ui/rules/RuleEditorDialog.h"

#include "ui/common/Buttons.h"
#include "ui/common/RebuildOnPaletteChange.h"
#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"
#include "ui/common/WindowCloseKeys.h"
#include "ui/rules/RuleDescription.h"
#include "ui/rules/RuleEditorModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr int dialogWidth = 560;
    constexpr int margin = 20;
    constexpr int kindPickerWidth = 200;

    // Seconds are dropped: 17:45 gives 17 * 60 + 45 = 1065, which timeOf() turns back into 17:45.
    int minuteOf(const QTime& time)
    {
        return time.hour() * 60 + time.minute();
    }

    QTime timeOf(int minuteOfDay)
    {
        return QTime(minuteOfDay / 60, minuteOfDay % 60);
    }

    // The text is set before the caller connects anything, so filling the field is not taken for
    // an edit.
    QLineEdit* nameField(
        const QString& objectName, const QString& placeholder, const QString& text, QWidget* parent)
    {
        QLineEdit* field = textField(placeholder, SystemColors::of(*parent).label(), parent);
        field->setObjectName(objectName);
        field->setText(text);
        return field;
    }

    QSpinBox* spinBox(const QString& objectName, const QString& name, int minimum, int maximum, int value,
        const QString& suffix, QWidget* parent)
    {
        auto* box = new QSpinBox(parent);
        box->setObjectName(objectName);
        box->setAccessibleName(name);
        // The range has to come before the value. A new QSpinBox goes from 0 to 99 and clamps what
        // it is given, so a value of 120 set first would be cut to 99 for good.
        box->setRange(minimum, maximum);
        box->setValue(value);
        box->setSuffix(suffix);
        return box;
    }

} // namespace

RuleEditorDialog::RuleEditorDialog(RuleEditorModel& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("ruleEditor"));
    setWindowTitle(tr("Show in Menu Bar While…"));
    setFixedWidth(dialogWidth);
    setFont(Typography::font(13));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    // The dialog takes its size from the layout's size hint, so it grows and shrinks as rows and
    // problems come and go. That is also why build() gives the content the fixed width as well.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    closeOnWindowCloseKeys(*this);
    build();
    // The colours are read from the palette while the widgets are made, so existing widgets would
    // keep the old ones; building again picks up the new.
    rebuildOnPaletteChange(*this, [this] { build(); });
    // conditionsChanged means that the rows no longer fit the draft, draftChanged that some value
    // differs. Rebuilding on draftChanged too would replace the field the user is typing in, and
    // with it the focus and the cursor.
    connect(&m_model, &RuleEditorModel::conditionsChanged, this, &RuleEditorDialog::rebuildRows);
    connect(&m_model, &RuleEditorModel::draftChanged, this, &RuleEditorDialog::showProblems);
}

// The dialog's constructor needs the model, so the model is made first without a parent and handed
// to the dialog afterwards; from then on it is deleted along with the dialog. show() does not wait
// for an answer, and the returned pointer is good only until the dialog closes, as closing deletes
// it.
RuleEditorDialog* RuleEditorDialog::openFor(
    ShelfStore& store, const QString& rawID, const QString& itemName, QWidget* parent)
{
    auto* model = new RuleEditorModel(store, rawID, itemName);
    auto* dialog = new RuleEditorDialog(*model, parent);
    model->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

// Runs once from the constructor and again on each palette change. It replaces m_content and
// points m_rows, m_addButton, m_problems and m_saveButton at the new widgets, so no pointer to the
// old ones may be kept across a call.
void RuleEditorDialog::build()
{
    if (m_content)
        discardLater(m_content);
    m_content = new QWidget(this);
    m_content->setFixedWidth(dialogWidth);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(12);
    column->addWidget(makeHeader(m_content));

    auto* rows = new QWidget(m_content);
    rows->setObjectName(QStringLiteral("conditionRows"));
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    column->addWidget(rows);

    m_addButton = new QPushButton(tr("Add Condition"), m_content);
    m_addButton->setObjectName(QStringLiteral("addConditionButton"));
    connect(m_addButton, &QPushButton::clicked, &m_model, &RuleEditorModel::addCondition);
    column->addWidget(m_addButton, 0, Qt::AlignLeft);

    m_problems = label(QString(), Typography::font(12), SystemColors::of(*this).red(), m_content);
    m_problems->setObjectName(QStringLiteral("problemsLabel"));
    m_problems->setWordWrap(true);
    column->addWidget(m_problems);

    column->addWidget(divider(m_content, 0.12));
    column->addWidget(makeButtons(m_content));
    layout()->addWidget(m_content);
    // Comes last because it fills the rows and then, through showProblems(), uses the problems
    // label and the Save button, which makeButtons() has just created.
    rebuildRows();
}

QWidget* RuleEditorDialog::makeHeader(QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const SystemColors colors = SystemColors::of(*this);
    QLabel* title = label(windowTitle(), Typography::font(15, QFont::DemiBold), colors.label(), header);
    title->setObjectName(QStringLiteral("titleLabel"));
    column->addWidget(title);
    QLabel* item = label(
        tr("“%1” shows in the menu bar while these hold, whatever its shelf.").arg(m_model.itemName()),
        Typography::font(12), colors.secondaryLabel(), header);
    item->setObjectName(QStringLiteral("itemLabel"));
    item->setWordWrap(true);
    column->addWidget(item);

    auto* match = new QComboBox(header);
    match->setObjectName(QStringLiteral("matchPicker"));
    match->setAccessibleName(tr("Conditions that must hold"));
    match->addItem(tr("All of these"), QVariant::fromValue(int(RuleMatch::all)));
    match->addItem(tr("Any of these"), QVariant::fromValue(int(RuleMatch::any)));
    // The indexes follow the order of the two addItem() calls above. The connection is made after
    // the selection, so that setting up the picker does not call the model.
    match->setCurrentIndex(m_model.draft().match == RuleMatch::all ? 0 : 1);
    connect(match, &QComboBox::currentIndexChanged, &m_model,
        [this, match] { m_model.setMatch(RuleMatch(match->currentData().toInt())); });
    column->addWidget(match, 0, Qt::AlignLeft);
    return header;
}

void RuleEditorDialog::rebuildRows()
{
    // takeAt() only takes the item out of the layout, so the item and its widget must each be
    // disposed of. The widget goes through discardLater() because this method may be running
    // inside a signal from that very row, from its kind picker or its remove button.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        discardLater(item->widget());
        delete item;
    }
    for (qsizetype i = 0; i < m_model.draft().conditions.size(); ++i)
        m_rows->addWidget(makeRow(i, m_rows->parentWidget()));
    m_addButton->setEnabled(m_model.canAddCondition());
    showProblems();
}

// The row's handlers hold `index` as a fixed number, which is right only while the list keeps its
// order. Removing row 0 of three turns conditions 1 and 2 into 0 and 1, so the model's
// conditionsChanged has to replace the rows before they are used again.
QWidget* RuleEditorDialog::makeRow(qsizetype index, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("conditionRow%1").arg(index));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);

    auto* kind = new QComboBox(row);
    kind->setObjectName(QStringLiteral("kindPicker"));
    // Counted from 1, as in the model's problem texts, so "Condition 2" there is the row with
    // index 1.
    kind->setAccessibleName(tr("Condition %1").arg(index + 1));
    kind->setMinimumWidth(kindPickerWidth);
    for (const RuleConditionKind each : allCases<RuleConditionKind>())
        kind->addItem(displayName(each), int(each));
    kind->setCurrentIndex(kind->findData(int(m_model.draft().conditions[index].kind)));
    // Connected only once the right kind is selected. An empty combo box selects the first entry
    // it is given, and with the handler already in place that would overwrite the condition's kind
    // in the draft.
    connect(kind, &QComboBox::currentIndexChanged, &m_model,
        [this, index, kind] { m_model.setKind(index, RuleConditionKind(kind->currentData().toInt())); });
    line->addWidget(kind, 0, Qt::AlignTop);
    line->addWidget(makeFields(index, row), 1);

    QToolButton* remove = symbolButton(QStringLiteral("xmark"), 12, SystemColors::of(*this).secondaryLabel(),
        tr("Remove Condition %1").arg(index + 1), row);
    remove->setObjectName(QStringLiteral("removeConditionButton"));
    connect(remove, &QToolButton::clicked, &m_model, [this, index] { m_model.removeCondition(index); });
    line->addWidget(remove, 0, Qt::AlignTop);
    return row;
}

// The fields of the condition's kind; none for a kind that has none.
QWidget* RuleEditorDialog::makeFields(qsizetype index, QWidget* parent)
{
    // Read here only to fill the fields. The handlers capture the model and the index instead, and
    // so reach whatever condition the draft holds at that index when they run.
    const RuleCondition& condition = m_model.draft().conditions[index];
    auto* fields = new QWidget(parent);
    auto* line = new QHBoxLayout(fields);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    RuleEditorModel& model = m_model;
    switch (condition.kind) {
    case RuleConditionKind::ownApplicationFrontmost:
    case RuleConditionKind::onBatteryPower:
        line->addStretch();
        break;
    case RuleConditionKind::applicationRunning: {
        QLineEdit* field = nameField(QStringLiteral("bundleIdentifierField"), tr("Bundle identifier"),
            condition.bundleIdentifier, fields);
        // textEdited reports the user's typing but not setText(). The model trims its own copy and
        // the field is not written back, so a space typed at the end stays visible and the cursor
        // does not jump.
        connect(field, &QLineEdit::textEdited, &model,
            [&model, index](const QString& text) { model.setBundleIdentifier(index, text); });
        line->addWidget(field);
        break;
    }
    case RuleConditionKind::batteryBelow: {
        // The same limits that the model's problemsOf() checks.
        QSpinBox* box = spinBox(QStringLiteral("batteryPercentBox"), tr("Battery level"), 1, 99,
            condition.batteryPercent, tr(" %"), fields);
        connect(box, &QSpinBox::valueChanged, &model,
            [&model, index](int percent) { model.setBatteryPercent(index, percent); });
        line->addWidget(box);
        line->addStretch();
        break;
    }
    case RuleConditionKind::networkInterfaceUp: {
        QLineEdit* field = nameField(QStringLiteral("interfaceField"), tr("Interface name, such as utun3"),
            condition.interfaceName, fields);
        connect(field, &QLineEdit::textEdited, &model,
            [&model, index](const QString& text) { model.setInterfaceName(index, text); });
        line->addWidget(field);
        break;
    }
    case RuleConditionKind::focusModeOn: {
        QLineEdit* field = nameField(
            QStringLiteral("focusField"), tr("Focus name, or empty for any"), condition.focusMode, fields);
        connect(field, &QLineEdit::textEdited, &model,
            [&model, index](const QString& text) { model.setFocusMode(index, text); });
        line->addWidget(field);
        break;
    }
    case RuleConditionKind::timeOfDay: {
        auto* start = new QTimeEdit(timeOf(condition.startMinute), fields);
        start->setObjectName(QStringLiteral("startTimeEdit"));
        start->setAccessibleName(tr("From"));
        start->setDisplayFormat(QStringLiteral("HH:mm"));
        auto* end = new QTimeEdit(timeOf(condition.endMinute), fields);
        end->setObjectName(QStringLiteral("endTimeEdit"));
        end->setAccessibleName(tr("Until"));
        end->setDisplayFormat(QStringLiteral("HH:mm"));
        // Either editor sends both ends, as the model takes the window as a pair: moving the start
        // to 09:30 while the end is 17:00 sends 570 and 1020.
        const auto changed = [&model, index, start, end] {
            model.setTimeWindow(index, minuteOf(start->time()), minuteOf(end->time()));
        };
        connect(start, &QTimeEdit::timeChanged, &model, changed);
        connect(end, &QTimeEdit::timeChanged, &model, changed);
        line->addWidget(start);
        line->addWidget(label(tr("to"), font(), SystemColors::of(*this).secondaryLabel(), fields));
        line->addWidget(end);
        line->addStretch();
        break;
    }
    case RuleConditionKind::commandSucceeds: {
        auto* column = new QVBoxLayout();
        // The draft holds the command as separate parts, which commandLine() joins with quotes
        // where needed; setCommandLine() splits the text again on each edit.
        column->setSpacing(6);
        QLineEdit* field = nameField(QStringLiteral("commandField"), tr("Command, such as ping -c1 host"),
            commandLine(condition.command), fields);
        field->setToolTip(tr("Run as a program and its arguments, not through a shell; it holds while the "
                             "command exits with 0."));
        connect(field, &QLineEdit::textEdited, &model,
            [&model, index](const QString& text) { model.setCommandLine(index, text); });
        column->addWidget(field);
        auto* every = new QHBoxLayout();
        every->addWidget(label(tr("Every"), font(), SystemColors::of(*this).secondaryLabel(), fields));
        QSpinBox* interval = spinBox(QStringLiteral("intervalBox"), tr("Interval"),
            RuleCondition::minimumCommandIntervalSeconds, RuleCondition::maximumCommandIntervalSeconds,
            condition.intervalSeconds, tr(" s"), fields);
        connect(interval, &QSpinBox::valueChanged, &model,
            [&model, index](int seconds) { model.setIntervalSeconds(index, seconds); });
        every->addWidget(interval);
        every->addStretch();
        column->addLayout(every);
        line->addLayout(column);
        break;
    }
    }
    return fields;
}

QWidget* RuleEditorDialog::makeButtons(QWidget* parent)
{
    auto* buttons = new QWidget(parent);
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    auto* removeRule = new QPushButton(tr("Remove Rule"), buttons);
    removeRule->setObjectName(QStringLiteral("removeRuleButton"));
    // Depends on what the store holds, not on the draft: for an item without a saved rule there is
    // nothing to remove.
    removeRule->setEnabled(m_model.hasSavedRule());
    connect(removeRule, &QPushButton::clicked, this, [this] {
        m_model.removeRule();
        accept();
    });
    line->addWidget(removeRule);
    line->addStretch();

    auto* cancel = new QPushButton(tr("Cancel"), buttons);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Rejecting leaves the store untouched, as edits so far have reached only the draft.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    line->addWidget(cancel);

    m_saveButton = prominentButton(tr("Save"), Typography::font(13), ControlSize::regular, buttons);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    // The dialog closes only if the model did save; when save() refuses, it stays open with the
    // draft as it was.
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (m_model.save())
            accept();
    });
    line->addWidget(m_saveButton);
    return buttons;
}

// Runs after each change to the draft and at the end of rebuildRows(). The label is hidden when it
// has no text, so that it takes up no room in the layout.
void RuleEditorDialog::showProblems()
{
    const QStringList problems = m_model.problems();
    m_problems->setText(problems.join(u'\n'));
    m_problems->setVisible(!problems.isEmpty());
    m_saveButton->setEnabled(problems.isEmpty());
}

} // namespace tuckbay::ui

/*
 * Lists the keyboard shortcuts in three groups and lets each be recorded or cleared. Signals from
 * the store and the bindings lead to showRows(), which takes a fresh snapshot from rows() and
 * rebuilds the widgets only if it differs from the one on screen. Edits go the other way, through
 * record() to the bindings, and the rows aren't altered directly on success.
 */
#include "ui/settings/ShortcutsSettingsView.h"

#include "app/AppCoordinator.h"
#include "app/GlobalHotkeyManager.h"
#include "core/storage/ShelfStore.h"
#include "ui/common/Buttons.h"
#include "ui/common/HotkeyRecorder.h"
#include "ui/common/RebuildOnPaletteChange.h"
#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tuckbay::ui {

using namespace style;

namespace {

    using Owner = HotkeyBindings::Owner;

    // Gives each row's widget a distinct object name. The prefix keeps a shelf and an item with
    // the same id apart: id 7 yields "shelf:7" for one and "item:7" for the other.
    QString ownerKey(const Owner& owner)
    {
        switch (owner.kind) {
        case Owner::Kind::shelfToggle:
            return QStringLiteral("toggle");
        case Owner::Kind::shelf:
            return QStringLiteral("shelf:") + owner.id;
        case Owner::Kind::item:
            return QStringLiteral("item:") + owner.id;
        }
        return {};
    }

} // namespace

ShortcutsSettingsView::ShortcutsSettingsView(AppCoordinator& coordinator, QWidget* parent)
    : QWidget(parent)
    , m_coordinator(coordinator)
    , m_bindings(coordinator.hotkeyBindings())
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("shortcutsSettings"));
    m_column->setContentsMargins(0, 0, 0, 0);
    showRows();
    const ShelfStore& store = m_coordinator.store();
    connect(&store, &ShelfStore::settingsChanged, this, &ShortcutsSettingsView::showRows);
    connect(&store, &ShelfStore::shelvesChanged, this, &ShortcutsSettingsView::showRows);
    connect(&store, &ShelfStore::assignmentsChanged, this, &ShortcutsSettingsView::showRows);
    connect(&m_bindings, &HotkeyBindings::registrationsChanged, this, &ShortcutsSettingsView::showRows);
    connect(&m_bindings, &HotkeyBindings::shelfHotkeyProblemChanged, this, &ShortcutsSettingsView::showRows);
}

// The shelf's own first, then every shelf (each may have one), then the items that have one.
std::vector<ShortcutsSettingsView::Row> ShortcutsSettingsView::rows() const
{
    // One copy of the map serves the whole pass, so the lookups in rowOf and the item loop below
    // agree with each other.
    const std::map<Owner, KeyCombination> shortcuts = m_bindings.shortcuts();
    const auto rowOf = [&](const Owner& owner) {
        const auto shortcut = shortcuts.find(owner);
        return Row { owner, m_bindings.name(owner),
            shortcut == shortcuts.end() ? std::nullopt : std::optional(shortcut->second),
            m_bindings.isRegistered(owner) };
    };
    // With shelves A and B, and shortcuts on A and on item X, the result is toggle, A, B, X, where
    // B has no combination. The toggle row is there even without a shortcut, so the list is never
    // empty.
    std::vector<Row> rows { rowOf(Owner::shelfToggle()) };
    for (const Shelf& shelf : m_coordinator.store().shelves())
        rows.push_back(rowOf(Owner::shelf(shelf.id)));
    // Only items are taken from the map, since the toggle and the shelves already have their rows;
    // adding them here would list them twice.
    for (const auto& [owner, combination] : shortcuts) {
        if (owner.kind == Owner::Kind::item)
            rows.push_back(rowOf(owner));
    }
    return rows;
}

void ShortcutsSettingsView::showRows()
{
    // Several signals may follow one change, and many store changes don't touch shortcuts.
    // Stopping at an equal snapshot keeps the present recorders alive instead of replacing them
    // under the user.
    std::vector<Row> now = rows();
    if (m_content && now == m_shown)
        return;
    m_shown = std::move(now);
    // This can be reached from a click or a recording in one of the old rows, by way of assign(),
    // so the old widgets mustn't be destroyed while their own signal is still being handled.
    if (m_content)
        discardLater(m_content);
    // Must be set before the groups are made, because makeGroup() and makeRow() use m_content as
    // the parent.
    m_content = new QWidget(this);
    auto* groups = new QVBoxLayout(m_content);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(16);
    const auto of = [&](Owner::Kind kind) {
        std::vector<Row> chosen;
        std::ranges::copy_if(
            m_shown, std::back_inserter(chosen), [kind](const Row& row) { return row.owner.kind == kind; });
        return chosen;
    };
    groups->addWidget(makeGroup(
        QStringLiteral("shelfShortcutGroup"), tr("Open Tuckbay"), of(Owner::Kind::shelfToggle), {}));
    groups->addWidget(
        makeGroup(QStringLiteral("shelvesShortcutGroup"), tr("Open a Shelf"), of(Owner::Kind::shelf), {}));
    groups->addWidget(
        makeGroup(QStringLiteral("itemsShortcutGroup"), tr("Open an Item's Menu"), of(Owner::Kind::item),
            tr("No item has a shortcut. Give one from an item's context menu in the shelf.")));
    m_column->addWidget(m_content);
    // A child created under a parent that is already visible stays hidden until it is shown.
    m_content->show();
}

QWidget* ShortcutsSettingsView::makeGroup(
    const QString& objectName, const QString& title, const std::vector<Row>& rows, const QString& emptyText)
{
    const SystemColors colors = SystemColors::of(*this);
    // A group box title takes a single ampersand as a mnemonic mark, so it is doubled to appear as
    // itself.
    auto* box = new QGroupBox(QString(title).replace(u'&', QStringLiteral("&&")), m_content);
    box->setObjectName(objectName);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(12);
    if (rows.empty()) {
        QLabel* empty = label(emptyText, Typography::font(11), colors.secondaryLabel(), box);
        empty->setWordWrap(true);
        stack->addWidget(empty);
    }
    for (const Row& row : rows) {
        // Compares addresses to find the first row, which works only while the loop variable is a
        // reference; with a copy, a divider would also stand above the first row.
        if (&row != &rows.front())
            stack->addWidget(divider(box, 0.12));
        stack->addWidget(makeRow(row));
    }
    return box;
}

QWidget* ShortcutsSettingsView::makeRow(const Row& row)
{
    const SystemColors colors = SystemColors::of(*this);
    const bool isToggle = row.owner.kind == Owner::Kind::shelfToggle;
    auto* widget = new QWidget(m_content);
    widget->setObjectName(QStringLiteral("shortcutRow:") + ownerKey(row.owner));
    auto* line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel* title = label(
        isToggle ? tr("Open and close the shelf") : row.name, Typography::font(13), colors.label(), widget);
    title->setWordWrap(true);
    text->addWidget(title);
    const QString problem = problemOf(row);
    // A problem is shown in red. Without one, the toggle row gets its fixed hint and other rows
    // get an empty text, which hides the caption.
    QLabel* caption = label(problem.isEmpty() && isToggle ? tr("From any application.") : problem,
        Typography::font(10), problem.isEmpty() ? colors.secondaryLabel() : colors.red(), widget);
    caption->setObjectName(QStringLiteral("shortcutProblem"));
    caption->setWordWrap(true);
    caption->setVisible(!caption->text().isEmpty());
    text->addWidget(caption);
    line->addLayout(text, 1);

    auto* recorder = new HotkeyRecorder(m_coordinator.hotkeyManager(), widget);
    recorder->setObjectName(QStringLiteral("hotkeyRecorder"));
    // A shortcut the system would not take is not shown as if it were in force.
    recorder->setCombination(problem.isEmpty() ? row.combination : std::nullopt);
    recorder->setAccessibleDescription(isToggle ? tr("Open and close the shelf") : row.name);
    // The row is captured by value: the parameter refers into a temporary list that is gone by the
    // time the signal arrives.
    connect(recorder, &HotkeyRecorder::recorded, this,
        [this, recorder, row](
            const std::optional<KeyCombination>& combination) { record(recorder, row, combination); });
    line->addWidget(recorder, 0, Qt::AlignVCenter);
    if (!isToggle) {
        QPushButton* clear = plainTextButton(tr("Clear"), colors.accent(), widget);
        clear->setObjectName(QStringLiteral("clearShortcut"));
        clear->setAccessibleName(tr("Clear the shortcut of %1").arg(row.name));
        // Only a shortcut can be cleared; the place stays, so that the recorders line up.
        QSizePolicy keepsPlace = clear->sizePolicy();
        keepsPlace.setRetainSizeWhenHidden(true);
        clear->setSizePolicy(keepsPlace);
        // Goes by the stored combination and not by what the recorder shows, so a shortcut that
        // could not be registered can still be cleared.
        clear->setVisible(row.combination.has_value());
        connect(clear, &QPushButton::clicked, this,
            [this, recorder, row] { record(recorder, row, std::nullopt); });
        line->addWidget(clear, 0, Qt::AlignVCenter);
    }
    return widget;
}

void ShortcutsSettingsView::record(
    HotkeyRecorder* recorder, const Row& row, const std::optional<KeyCombination>& combination)
{
    // assign() returns a text only when it refuses; the recorder then goes back to the row's
    // former combination and shows the reason. Clearing takes the same path with an empty
    // combination.
    if (const std::optional<QString> refusal = m_bindings.assign(row.owner, combination)) {
        recorder->setCombination(row.combination);
        recorder->showMessage(*refusal);
    }
}

QString ShortcutsSettingsView::problemOf(const Row& row) const
{
    // The toggle's problem comes ready-made from the bindings, so it is answered before the
    // registration check that serves shelves and items.
    if (row.owner.kind == Owner::Kind::shelfToggle)
        return m_bindings.shelfHotkeyProblem();
    // Without a combination there is nothing to register, so being unregistered counts as a
    // problem only when one is set.
    if (!row.combination || row.registered)
        return {};
    const QString shortcut = m_coordinator.hotkeyManager().shortcutText(*row.combination);
    // A known holder is named; otherwise the text can only suspect another application. Passing
    // both values to one arg() call keeps a "%1" inside the shortcut text or the holder's name
    // from being replaced in turn.
    if (const std::optional<QString> holder = m_coordinator.hotkeyManager().holderOf(*row.combination))
        return tr("%1 is used by %2 and does nothing here.").arg(shortcut, *holder);
    return tr("%1 can't be used: another application may hold it.").arg(shortcut);
}

} // namespace tuckbay::ui

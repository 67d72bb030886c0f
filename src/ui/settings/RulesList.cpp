/*
 * Lists the items that have a rule, sorted by name, each with its rule in words and two buttons.
 * rows() computes the list from the store's assignments, and showRules() keeps a copy in m_shown
 * and builds the widgets from it. When the assignments change, a fresh rows() is compared with
 * m_shown, and the widgets are replaced only if they differ. The buttons leave the list alone:
 * they open the editor or change the store, and the list follows the store's signal.
 */
#include "ui/settings/RulesList.h"

#include "core/storage/ShelfStore.h"
#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"
#include "ui/rules/RuleDescription.h"
#include "ui/rules/RuleEditorDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace tuckbay::ui {

RulesList::RulesList(ShelfStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_stack(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("rulesList"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(10);
    showRules();
    connect(&m_store, &ShelfStore::assignmentsChanged, this, [this] {
        // Row compares ID, name and rule, so a new alias rebuilds the list as a new rule does,
        // while an assignment change that touches none of these leaves the widgets and the
        // keyboard focus where they are.
        if (rows() != m_shown)
            showRules();
    });
}

// By name, as a person looks for them; the alias where the user gave one.
std::vector<RulesList::Row> RulesList::rows() const
{
    std::vector<Row> found;
    for (const auto& [rawID, assignment] : m_store.assignments()) {
        if (!assignment.rule)
            continue;
        const LiveMenuBarItem* live = m_store.liveItem(rawID);
        // A running item gives its current app name; otherwise the name last stored stands in.
        const QString appName = live ? live->appName : assignment.lastKnownAppName;
        // An alias of blanks only is trimmed to nothing and counts as no alias.
        const QString alias = assignment.customAlias.value_or(QString()).trimmed();
        found.push_back({ rawID, alias.isEmpty() ? appName : alias, *assignment.rule });
    }
    // Items of the same name are ordered by raw ID, so equal content gives an equal order and the
    // comparison with m_shown finds no false difference.
    std::ranges::sort(found, [](const Row& a, const Row& b) {
        const int byName = a.name.localeAwareCompare(b.name);
        return byName != 0 ? byName < 0 : a.rawID < b.rawID;
    });
    return found;
}

void RulesList::showRules()
{
    // takeAt() hands over the layout item but does not delete the widget it holds, so both are
    // deleted here.
    while (QLayoutItem* item = m_stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown = rows();
    if (m_shown.empty()) {
        QLabel* none
            = style::label(tr("No item has a rule. Choose “Show in Menu Bar While…” on a tile in the shelf."),
                Typography::font(11), SystemColors::of(*this).secondaryLabel(), this);
        none->setObjectName(QStringLiteral("noRulesLabel"));
        none->setWordWrap(true);
        m_stack->addWidget(none);
        return;
    }
    for (const Row& row : m_shown)
        m_stack->addWidget(makeRow(row));
}

QWidget* RulesList::makeRow(const Row& row)
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("rule:") + row.rawID);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    const SystemColors colors = SystemColors::of(*this);
    QLabel* name = style::label(row.name, Typography::font(13), colors.label(), box);
    QLabel* rule = style::label(describe(row.rule), Typography::font(10), colors.secondaryLabel(), box);
    rule->setObjectName(QStringLiteral("ruleDescription"));
    rule->setWordWrap(true);
    text->addWidget(name);
    text->addWidget(rule);
    line->addLayout(text, 1);
    auto* edit = new QPushButton(tr("Edit…"), box);
    edit->setObjectName(QStringLiteral("editRuleButton"));
    edit->setAccessibleName(tr("Edit the rule of %1").arg(row.name));
    edit->setFont(Typography::font(11));
    // The row is copied into the handler, since the reference points into m_shown, which the next
    // showRules() replaces.
    connect(edit, &QPushButton::clicked, this, [this, row] { this->edit(row); });
    auto* remove = new QPushButton(tr("Remove"), box);
    remove->setObjectName(QStringLiteral("removeRuleButton"));
    remove->setAccessibleName(tr("Remove the rule of %1").arg(row.name));
    remove->setFont(Typography::font(11));
    connect(remove, &QPushButton::clicked, this,
        [this, rawID = row.rawID] { m_store.setItemRule(rawID, std::nullopt); });
    line->addWidget(edit, 0, Qt::AlignVCenter);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    return box;
}

void RulesList::edit(const Row& row)
{
    RuleEditorDialog::openFor(m_store, row.rawID, row.name, window());
}

} // namespace tuckbay::ui

#pragma once

#include "core/models/ItemRule.h"

#include <QObject>
#include <QStringList>

namespace tuckbay {
class ShelfStore;
} // namespace tuckbay

namespace tuckbay::ui {

// The draft of one item's rule "show in the menu bar while …", without widgets: the editor's controls call
// its verbs and show what it says. Nothing reaches the store before save() or removeRule().
class RuleEditorModel final : public QObject {
    Q_OBJECT

public:
    // Starts from the item's rule, or from a rule that its own app is frontmost when it has none.
    RuleEditorModel(ShelfStore& store, QString rawID, QString itemName, QObject* parent = nullptr);

    const QString& itemName() const { return m_itemName; }
    const ItemRule& draft() const { return m_draft; }
    // The item has a rule saved, which removeRule() takes away.
    bool hasSavedRule() const;

    void setMatch(RuleMatch match);
    bool canAddCondition() const { return m_draft.conditions.size() < ItemRule::mostConditions; }
    // A new condition that its own app is frontmost, at the end.
    void addCondition();
    void removeCondition(qsizetype index);
    // The fields of the other kinds are kept, so that switching back finds them as they were.
    void setKind(qsizetype index, RuleConditionKind kind);
    void setBundleIdentifier(qsizetype index, const QString& bundleIdentifier);
    void setBatteryPercent(qsizetype index, int percent);
    void setInterfaceName(qsizetype index, const QString& name);
    void setFocusMode(qsizetype index, const QString& name);
    void setTimeWindow(qsizetype index, int startMinute, int endMinute);
    // Split into the program and its arguments as QProcess::splitCommand() splits it; no shell reads it.
    void setCommandLine(qsizetype index, const QString& commandLine);
    // Held within the interval a command may run at.
    void setIntervalSeconds(qsizetype index, int seconds);

    // What keeps the draft from being saved, one sentence each; empty when it can be saved.
    QStringList problems() const;
    // False, saving nothing, while there are problems.
    bool save();
    void removeRule();

signals:
    // A condition came, went or changed its kind: the rows of the editor are no longer the draft's.
    void conditionsChanged();
    // Any change of the draft, those above included.
    void draftChanged();

private:
    QStringList problemsOf(const RuleCondition& condition) const;
    void edit(qsizetype index, const std::function<void(RuleCondition&)>& change);

    ShelfStore& m_store;
    QString m_rawID;
    QString m_itemName;
    ItemRule m_draft;
};

} // namespace tuckbay::ui

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tuckbay {
class ShelfStore;
}

namespace tuckbay::ui {

class RuleEditorModel;

// "Show in Menu Bar While…": the conditions of one item's rule, a row each, over the model's draft. Save
// stays disabled while the model names problems, which show under the rows.
class RuleEditorDialog final : public QDialog {
    Q_OBJECT

public:
    explicit RuleEditorDialog(RuleEditorModel& model, QWidget* parent = nullptr);
    // A dialog of its own for the item's rule, which owns its model and goes when closed.
    static RuleEditorDialog* openFor(
        ShelfStore& store, const QString& rawID, const QString& itemName, QWidget* parent = nullptr);

private:
    void build();
    QWidget* makeHeader(QWidget* parent);
    QWidget* makeRow(qsizetype index, QWidget* parent);
    QWidget* makeFields(qsizetype index, QWidget* parent);
    QWidget* makeButtons(QWidget* parent);
    void rebuildRows();
    void showProblems();

    RuleEditorModel& m_model;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_addButton = nullptr;
    QLabel* m_problems = nullptr;
    QPushButton* m_saveButton = nullptr;
};

} // namespace tuckbay::ui

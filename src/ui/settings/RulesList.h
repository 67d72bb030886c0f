#pragma once

#include "core/models/ItemRule.h"

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace tuckbay {
class ShelfStore;
}

namespace tuckbay::ui {

// Every item's rule, as a sentence under the item's name, with a way to edit or remove it. Follows the
// layout; rows are made again only when the rules themselves change.
class RulesList final : public QWidget {
    Q_OBJECT

public:
    explicit RulesList(ShelfStore& store, QWidget* parent = nullptr);

private:
    struct Row {
        QString rawID;
        QString name;
        ItemRule rule;

        friend bool operator==(const Row&, const Row&) = default;
    };

    std::vector<Row> rows() const;
    void showRules();
    QWidget* makeRow(const Row& row);
    void edit(const Row& row);

    ShelfStore& m_store;
    QVBoxLayout* m_stack;
    std::vector<Row> m_shown;
};

} // namespace tuckbay::ui

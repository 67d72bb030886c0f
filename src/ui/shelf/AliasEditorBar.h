#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;

namespace tuckbay::ui {

class ShelfPanelModel;

// The alias of the item being edited: "Save", "Reset" and close; shown while an item's alias is edited.
class AliasEditorBar final : public QWidget {
    Q_OBJECT

public:
    AliasEditorBar(ShelfPanelModel& model, QWidget* parent);

    QLineEdit* field() const { return m_field; }

private:
    void showState();

    ShelfPanelModel& m_model;
    QLineEdit* m_field = nullptr;
    std::optional<QString> m_shownTarget;
};

} // namespace tuckbay::ui

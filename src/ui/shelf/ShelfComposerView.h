#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace tuckbay::ui {

class ShelfPanelModel;

// The new shelf's name and accent, with "Add" and "Cancel". It opens by growing to its height and closes
// by shrinking away.
class ShelfComposerView final : public QWidget {
    Q_OBJECT

public:
    ShelfComposerView(ShelfPanelModel& model, QWidget* parent);

    QLineEdit* nameField() const { return m_nameField; }

private:
    QWidget* makeAccentRow();
    void showState();
    void showOpening(bool opening);

    ShelfPanelModel& m_model;
    QWidget* m_band = nullptr;
    QLineEdit* m_nameField = nullptr;
    QPushButton* m_addButton = nullptr;
    QList<QToolButton*> m_accentButtons;
    QVariantAnimation* m_motion = nullptr;
    bool m_isOpen = false;
};

} // namespace tuckbay::ui

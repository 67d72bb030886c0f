#pragma once

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVariantAnimation;

namespace tuckbay::ui {

class ElidedLabel;
class ShelfPanelModel;

// The panel's top: the title with the counters, refresh (turning while a refresh runs), edit and settings,
// and the search field below them.
class ShelfHeaderView final : public QWidget {
    Q_OBJECT

public:
    ShelfHeaderView(ShelfPanelModel& model, QWidget* parent);

    QLineEdit* searchField() const { return m_searchField; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeTitleRow();
    QWidget* makeSearchRow();
    void showState();
    void showEditButton();
    void setRefreshAngle(double degrees);

    ShelfPanelModel& m_model;
    ElidedLabel* m_counters = nullptr;
    QToolButton* m_refreshButton = nullptr;
    QVariantAnimation* m_refreshSpin = nullptr;
    QPushButton* m_editButton = nullptr;
    std::optional<bool> m_editButtonShowsEditing; // none before it is first styled
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_clearSearchButton = nullptr;
};

} // namespace tuckbay::ui

#pragma once

#include <QLabel>

class QGraphicsDropShadowEffect;
class QPushButton;
class QVariantAnimation;

namespace tuckbay::ui {

class ShelfPanelModel;

// The floating notice at the bottom of the panel: it rises as it fades in and leaves the same way, wraps to
// the panel, stays while the pointer rests on it, and offers "Undo" when it tells of an edit that can be
// taken back.
class ShelfNoticeView final : public QLabel {
    Q_OBJECT

public:
    // Placed by the panel's size, over the panel's content.
    ShelfNoticeView(ShelfPanelModel& model, QWidget* panel, QWidget* parent);

    // Wraps and places the notice as the panel is now sized.
    void fit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showNotice();
    void place();
    void announce();

    ShelfPanelModel& m_model;
    const QWidget* m_panel;
    QString m_message; // the notice in full, also while it leaves
    QPushButton* m_undoButton = nullptr;
    int m_undoRoom = 0; // at the end of the text, while "Undo" is offered
    QGraphicsDropShadowEffect* m_shadow = nullptr;
    QVariantAnimation* m_motion = nullptr;
};

} // namespace tuckbay::ui

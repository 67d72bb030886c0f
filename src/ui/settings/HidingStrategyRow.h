#pragma once

#include "core/models/AppSettings.h"

#include <QAbstractButton>

class QLabel;

namespace tuckbay::ui {

// One hiding strategy to choose on the Hiding page: a radio mark, the strategy's name and what it does,
// on the accent's tint while it is the one in use.
class HidingStrategyRow final : public QAbstractButton {
    Q_OBJECT

public:
    HidingStrategyRow(MenuBarHidingStrategy strategy, const QString& name, const QString& subtitle,
        QWidget* parent = nullptr);

    MenuBarHidingStrategy strategy() const { return m_strategy; }
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MenuBarHidingStrategy m_strategy;
    bool m_isSelected = false;
    QLabel* m_mark;
};

} // namespace tuckbay::ui

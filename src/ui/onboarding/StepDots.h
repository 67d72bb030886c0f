#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace tuckbay::ui {

// Where the walkthrough stands: one capsule per step, the current one long and in the accent colour, the
// others short and faint. Moving to another step springs the capsules into their new widths and colours.
class StepDots final : public QWidget {
    Q_OBJECT

public:
    static constexpr double height = 7;
    static constexpr double shortWidth = 7;
    static constexpr double longWidth = 18;
    static constexpr double spacing = 6;

    StepDots(int count, int step, QWidget* parent = nullptr);

    void setStep(int step);

    double dotWidth(int index) const;
    QColor dotColor(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How far dot `index` is the current one: 1 for the current step, 0 for the others, and on the way
    // between them while the spring runs, overshooting a little.
    double emphasis(int index) const;

    const int m_count;
    int m_step;
    QList<double> m_startEmphasis; // where each dot was when the spring set off
    QVariantAnimation* m_spring; // from 0 to 1, the share of the way done
};

} // namespace tuckbay::ui

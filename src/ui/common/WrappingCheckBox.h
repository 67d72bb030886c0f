#pragma once

#include <QCheckBox>

namespace tuckbay::ui {

// A checkbox whose label wraps onto more lines where its room is narrower than the label, as a longer
// language needs, instead of reaching past the window's edge.
class WrappingCheckBox final : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    QRect indicatorRect() const;
    // Where the label starts, right of the box.
    int textLeft() const;
    // Where the label's lines go in the checkbox `width` points wide.
    QRect textRect(int width) const;
};

} // namespace tuckbay::ui

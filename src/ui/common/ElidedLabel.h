#pragma once

#include <QLabel>

namespace tuckbay::ui {

// One line of text that ends in "…" where it does not fit, as the platform's truncated labels do.
class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tuckbay::ui

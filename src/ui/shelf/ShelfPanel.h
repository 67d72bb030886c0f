#pragma once

#include <QPixmap>
#include <QWidget>

namespace tuckbay::ui {

// The shelf's floating window: frameless, above other windows, off the taskbar, able to take keys. Its
// content sits inside a margin at the sides and below, where the window draws its own shadow, since a
// frameless window gets none from every window system. Where the window system does not composite, a
// transparent margin would show black: the window is then the content alone, cut to its rounded shape.
class ShelfPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int shadowMargin = 18;

    // Takes ownership of the content.
    ShelfPanel(QWidget* content, bool windowSystemComposites);

    QWidget* content() const { return m_content; }
    bool hasShadow() const { return m_hasShadow; }
    // The content's rectangle in global coordinates (top-left origin): what a person sees as the panel.
    QRect contentGeometry() const;
    void setContentSize(const QSize& size);
    void moveContentTo(const QPoint& topLeft);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins windowMargins() const;

    QWidget* m_content;
    const bool m_hasShadow;
    QPixmap m_shadow; // drawn once, stretched to any size
};

} // namespace tuckbay::ui

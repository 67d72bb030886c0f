#pragma once

#include <QWidget>

namespace tuckbay::ui {

// The translucent material behind the shelf's content. Nothing can blur what lies behind a window on
// every platform, so the material is the palette's window colour, slightly see-through, in a rounded
// shape; the thicker the material, the less shows through.
class VisualEffectBackground final : public QWidget {
    Q_OBJECT

public:
    enum class Material { popover, ultraThick };
    // Behind the window, or behind the window's own content.
    enum class BlendingMode { behindWindow, withinWindow };

    VisualEffectBackground(
        Material material, BlendingMode blendingMode, double cornerRadius, QWidget* parent = nullptr);

    // How opaque the material is drawn.
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Material m_material;
    const BlendingMode m_blendingMode;
    const double m_cornerRadius;
};

} // namespace tuckbay::ui

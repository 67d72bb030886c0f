/*
 * Paints a single rounded rectangle whose alpha is worked out at each paint from the material and
 * blending mode fixed at construction.
 */
#include "ui/shelf/VisualEffectBackground.h"

#include "ui/common/Style.h"

#include <QPainter>

namespace tuckbay::ui {

VisualEffectBackground::VisualEffectBackground(
    Material material, BlendingMode blendingMode, double cornerRadius, QWidget* parent)
    : QWidget(parent)
    , m_material(material)
    , m_blendingMode(blendingMode)
    , m_cornerRadius(cornerRadius)
{
    // Mouse events pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double VisualEffectBackground::opacity() const
{
    // What lies behind the window shows through more than the window's own content would.
    const double behind = m_blendingMode == BlendingMode::behindWindow ? 0.04 : 0;
    // Ranges from 0.90 for popover behind the window to 0.97 for ultraThick within it.
    return (m_material == Material::ultraThick ? 0.97 : 0.94) - behind;
}

void VisualEffectBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this the default pen would outline the shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(style::withAlpha(palette().color(QPalette::Window), opacity()));
    painter.drawRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
}

} // namespace tuckbay::ui

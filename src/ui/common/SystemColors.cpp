/*
 * Derives the interface's colours from a widget's palette: text and accent are taken directly, and
 * the fainter label tones and the separator are the text colour at reduced opacity.
 */
#include "ui/common/SystemColors.h"

#include "ui/common/Style.h"

#include <QPalette>
#include <QWidget>

namespace tuckbay::ui {

namespace {

    // The platform's separator: a faint line of the text colour.
    constexpr double separatorAlpha = 0.1;

} // namespace

// Text lighter than its window means dark: white on black compares 0 with 255. Equal lightness
// counts as light. The last initializer reads m_label, so the class must declare m_label before
// m_isDark.
SystemColors::SystemColors(const QPalette& palette)
    : m_label(palette.color(QPalette::WindowText))
    , m_accent(palette.color(QPalette::Highlight))
    , m_isDark(palette.color(QPalette::Window).lightness() < m_label.lightness())
{
}

// Reads the palette as it is now; call it again after a palette change.
SystemColors SystemColors::of(const QWidget& widget)
{
    return SystemColors(widget.palette());
}

QColor SystemColors::secondaryLabel() const
{
    return style::withAlpha(m_label, style::secondaryAlpha);
}

QColor SystemColors::tertiaryLabel() const
{
    return style::withAlpha(m_label, style::tertiaryAlpha);
}

QColor SystemColors::separator() const
{
    // Scales the text colour's own opacity, so opaque text gives a line at 10 percent.
    return style::withAlpha(m_label, separatorAlpha);
}

QColor SystemColors::red() const
{
    return named(QColor(255, 59, 48), QColor(255, 69, 58));
}

QColor SystemColors::orange() const
{
    return named(QColor(255, 149, 0), QColor(255, 159, 10));
}

QColor SystemColors::yellow() const
{
    return named(QColor(255, 204, 0), QColor(255, 214, 10));
}

QColor SystemColors::green() const
{
    return named(QColor(52, 199, 89), QColor(48, 209, 88));
}

QColor SystemColors::blue() const
{
    return named(QColor(0, 122, 255), QColor(10, 132, 255));
}

QColor SystemColors::purple() const
{
    return named(QColor(175, 82, 222), QColor(191, 90, 242));
}

} // namespace tuckbay::ui

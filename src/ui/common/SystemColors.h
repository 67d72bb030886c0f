#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace tuckbay::ui {

// The macOS system colours the windows draw with, as the palette's appearance has them: the labels and
// the separator in its text colour at their alphas, the accent as its highlight, and the named colours in
// their light or dark variant. A palette whose window is darker than its text is dark.
class SystemColors final {
public:
    explicit SystemColors(const QPalette& palette);
    // The colours of the widget's palette as it is now.
    static SystemColors of(const QWidget& widget);

    bool isDark() const { return m_isDark; }

    QColor label() const { return m_label; }
    QColor secondaryLabel() const;
    QColor tertiaryLabel() const;
    QColor separator() const;
    QColor accent() const { return m_accent; }

    QColor red() const;
    QColor orange() const;
    QColor yellow() const;
    QColor green() const;
    QColor blue() const;
    QColor purple() const;

private:
    QColor named(QColor light, QColor dark) const { return m_isDark ? dark : light; }

    QColor m_label;
    QColor m_accent;
    bool m_isDark;
};

} // namespace tuckbay::ui

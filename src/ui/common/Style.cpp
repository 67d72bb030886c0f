/*
 * Makes small labels and lines in given colours, and the colour helpers they and the style sheets
 * share.
 */
#include "ui/common/Style.h"

#include "ui/common/Symbols.h"

#include <QFrame>
#include <QLabel>

namespace tuckbay::ui::style {

// Multiplies instead of replacing: a colour at 0.5 with `alpha` 0.3 ends at 0.15.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

QString css(const QColor& color)
{
    // Qt reads eight digits with the opacity first, so opaque red is #ffff0000.
    return color.name(QColor::HexArgb);
}

QWidget* divider(QWidget* parent, double alpha)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(css(withAlpha(parent->palette().color(QPalette::WindowText), alpha))));
    return line;
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    result->setFont(font);
    QPalette palette = result->palette();
    palette.setColor(QPalette::WindowText, color);
    // A label inside a button may take its text colour from the button's role, so both roles are
    // set.
    palette.setColor(QPalette::ButtonText, color);
    result->setPalette(palette);
    return result;
}

QLabel* symbolLabel(const QString& symbol, double points, const QColor& color, QWidget* parent)
{
    auto* result = new QLabel(parent);
    result->setPixmap(Symbols::pixmap(symbol, points, color, parent->devicePixelRatioF()));
    result->setFixedSize(QSizeF(points, points).toSize());
    return result;
}

} // namespace tuckbay::ui::style

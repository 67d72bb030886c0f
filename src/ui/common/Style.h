#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The small pieces every view of the interface draws with.
namespace tuckbay::ui::style {

// The platform's secondary and tertiary label styles: the text colour, fainter.
inline constexpr double secondaryAlpha = 0.55;
inline constexpr double tertiaryAlpha = 0.3;

// The colour at that share of its own opacity.
QColor withAlpha(QColor color, double alpha);

// A colour as a style sheet writes it, its opacity included.
QString css(const QColor& color);

// A 1-point line across its parent, in the parent's text colour at `alpha`.
QWidget* divider(QWidget* parent, double alpha);

// Text in one colour, which it keeps also inside a button.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// A symbol `points` square, in one colour.
QLabel* symbolLabel(const QString& symbol, double points, const QColor& color, QWidget* parent);

} // namespace tuckbay::ui::style

#pragma once

#include <QColor>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The controls the shelf panel's parts share, in the platform's look.
namespace tuckbay::ui::panel {

// The panel's outline at half its strength, between its parts.
inline constexpr double dividerAlpha = 0.5 * 0.16;

// A plain button showing one symbol, with `name` as its accessible name.
QToolButton* symbolButton(
    const QString& symbol, double points, const QColor& color, const QString& name, QWidget* parent);
// The platform's prominent bordered button at small size: the accent behind white text.
QPushButton* prominentButton(const QString& text, const QColor& accent, QWidget* parent);
QPushButton* plainTextButton(const QString& text, const QColor& color, QWidget* parent);
// The platform's bordered text field.
QLineEdit* textField(const QString& placeholder, const QColor& primary, QWidget* parent);
// A band across the panel on a tint, as the banners, composer and alias editor are.
QWidget* band(const QString& objectName, const QColor& fill, QWidget* parent);
// The part with a divider above or below it, in a box named after it.
QWidget* withDividerAbove(QWidget* content);
QWidget* withDividerBelow(QWidget* content);

} // namespace tuckbay::ui::panel

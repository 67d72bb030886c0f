#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// The platform's buttons and text field as the windows draw them, each named for what a screen reader
// says: its text, its placeholder or the name given.
namespace tuckbay::ui {

// The platform's control sizes, which set a bordered button's padding and corners.
enum class ControlSize { small, regular };

// The platform's prominent bordered button: the accent of the parent's palette behind white text, darker
// while pressed and faint while disabled.
QPushButton* prominentButton(const QString& text, const QFont& font, ControlSize size, QWidget* parent);

// A borderless button that is only its text, in `color`.
QPushButton* plainTextButton(const QString& text, const QColor& color, QWidget* parent);

// A borderless button that is only a symbol `points` square, in `color`.
QToolButton* symbolButton(
    const QString& symbol, double points, const QColor& color, const QString& name, QWidget* parent);

// The platform's bordered text field, outlined and filled faintly in `primary`.
QLineEdit* textField(const QString& placeholder, const QColor& primary, QWidget* parent);

} // namespace tuckbay::ui

/*
 * Builds buttons and a text field whose colours are written into style sheets or tinted icons at
 * creation. A later palette change does not reach them, so their owner has to build them again.
 * Each control is created as a child of the given parent, which then deletes it.
 */
#include "ui/common/Buttons.h"

#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double disabledAlpha = 0.4;
    // QColor::darker divides the brightness by this share, so 115 means by 1.15; 100 would change
    // nothing.
    constexpr int pressedDarkness = 115; // percent

} // namespace

// The parent must not be null, since its palette supplies the accent.
QPushButton* prominentButton(const QString& text, const QFont& font, ControlSize size, QWidget* parent)
{
    const QColor accent = SystemColors::of(*parent).accent();
    const bool small = size == ControlSize::small;
    auto* button = new QPushButton(text, parent);
    button->setFont(font);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    // The single arguments fill %1 and %2, then the last call fills %3, %4 and %5 together. The
    // pressed and disabled rules replace only the background, so padding and corners stay as they
    // are in those states.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                       " border-radius: %2px; padding: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:disabled { background: %5; }")
            .arg(css(accent))
            .arg(small ? 5 : 6)
            .arg(small ? QStringLiteral("3px 9px") : QStringLiteral("5px 14px"),
                css(accent.darker(pressedDarkness)), css(withAlpha(accent, disabledAlpha))));
    return button;
}

QPushButton* plainTextButton(const QString& text, const QColor& color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(Typography::font(11.5));
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 3px 4px; }").arg(css(color)));
    return button;
}

// The parent must not be null: the symbol is rendered for its pixel ratio at this moment.
QToolButton* symbolButton(
    const QString& symbol, double points, const QColor& color, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(Symbols::pixmap(symbol, points, color, parent->devicePixelRatioF()));
    // Without this the button would show the icon at the style's default size instead of `points`.
    button->setIconSize(QSizeF(points, points).toSize());
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit* textField(const QString& placeholder, const QColor& primary, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    field->setFont(Typography::font(12));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px;"
                                        " padding: 2px 5px; background: %2; }")
                             .arg(css(withAlpha(primary, 0.18)), css(withAlpha(primary, 0.04))));
    return field;
}

} // namespace tuckbay::ui

#include "ui/shelf/PanelParts.h"

#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/Typography.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tuckbay::ui::panel {

using namespace style;

QToolButton* symbolButton(
    const QString& symbol, double points, const QColor& color, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(Symbols::pixmap(symbol, points, color, parent->devicePixelRatioF()));
    button->setIconSize(QSizeF(points, points).toSize());
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* prominentButton(const QString& text, const QColor& accent, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFont(Typography::font(11.5, QFont::Medium));
    button->setAccessibleName(text);
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none;"
                                         " border-radius: 5px; padding: 3px 9px; }"
                                         "QPushButton:disabled { background: %2; }")
                              .arg(css(accent), css(withAlpha(accent, 0.4))));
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

QWidget* band(const QString& objectName, const QColor& fill, QWidget* parent)
{
    auto* result = new QWidget(parent);
    result->setObjectName(objectName);
    result->setAttribute(Qt::WA_StyledBackground);
    result->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, css(fill)));
    return result;
}

namespace {

    QWidget* withDivider(QWidget* content, bool above)
    {
        auto* box = new QWidget(content->parentWidget());
        box->setObjectName(content->objectName() + QStringLiteral("Box"));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(content);
        column->insertWidget(above ? 0 : 1, divider(box, dividerAlpha));
        return box;
    }

} // namespace

QWidget* withDividerAbove(QWidget* content)
{
    return withDivider(content, true);
}

QWidget* withDividerBelow(QWidget* content)
{
    return withDivider(content, false);
}

} // namespace tuckbay::ui::panel

/*
 * Builds the tinted bands and the dividers between the panel's parts. A divider shares a column
 * without margins or spacing with its content, so the line touches its neighbour and disappears
 * when their box is hidden.
 */
#include "ui/shelf/PanelParts.h"

#include "ui/common/Style.h"

#include <QBoxLayout>
#include <QWidget>

namespace tuckbay::ui::panel {

using namespace style;

QWidget* band(const QString& objectName, const QColor& fill, QWidget* parent)
{
    auto* result = new QWidget(parent);
    result->setObjectName(objectName);
    result->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object so that the fill does not spread to the widgets inside. The
    // object name must therefore stay as it is set here.
    result->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(objectName, css(fill)));
    return result;
}

// The box must not have a layout yet, because the column becomes its layout.
QWidget* bandBelowDivider(QWidget* box, const QString& objectName, const QColor& fill)
{
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(divider(box, dividerAlpha));
    QWidget* result = band(objectName, fill, box);
    column->addWidget(result);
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
        // The content already stands at index 0, so inserting at 0 puts the line above it and at 1
        // below it.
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

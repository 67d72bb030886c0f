/*
 * Measures and paints a checkbox with a wrapping label. The size hints take a candidate width and
 * pass it through heightForWidth(), which wraps the text in the room right of the box. Painting
 * starts the label at the same textLeft(), so it wraps as it was measured.
 */
#include "ui/common/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tuckbay::ui {

namespace {

    constexpr int textFlags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // Maximum lets a layout squeeze the checkbox below its one-line width but not stretch it; the
    // height then follows from heightForWidth().
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrappingCheckBox::indicatorRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

int WrappingCheckBox::textLeft() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

QRect WrappingCheckBox::textRect(int width) const
{
    const QRect bounds
        = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - textLeft()), 100000), textFlags, text());
    return bounds.translated(textLeft(), 0);
}

QSize WrappingCheckBox::sizeHint() const
{
    // On one line where there is room for it.
    const int oneLine = fontMetrics().horizontalAdvance(text()) + 1;
    return { textLeft() + oneLine, heightForWidth(textLeft() + oneLine) };
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    // As narrow as its longest word.
    int longestWord = 0;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fontMetrics().horizontalAdvance(word) + 1);
    return { textLeft() + longestWord, heightForWidth(textLeft() + longestWord) };
}

int WrappingCheckBox::heightForWidth(int width) const
{
    // A label shorter than the box still gets the box's full height.
    return std::max(
        textRect(width).height(), style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box beside the label's first line.
    const int lineHeight = fontMetrics().height();
    QRect box = indicatorRect();
    box.moveTop((lineHeight - box.height()) / 2);
    option.rect = box;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Vertical centring is dropped here, so that the first line stays at the top beside the box.
    painter.drawText(
        QRect(textLeft(), 0, width() - textLeft(), height()), textFlags & ~Qt::AlignVCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect(width());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& position) const
{
    // Any point of the widget toggles it, wrapped lines included, rather than the style's own
    // click area.
    return rect().contains(position);
}

} // namespace tuckbay::ui

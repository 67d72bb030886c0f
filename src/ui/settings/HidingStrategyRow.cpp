#include "ui/settings/HidingStrategyRow.h"

#include "core/models/RawValueEnum.h"
#include "ui/common/Style.h"
#include "ui/common/Symbols.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double markPoints = 14;
    constexpr double cornerRadius = 8;

} // namespace

HidingStrategyRow::HidingStrategyRow(
    MenuBarHidingStrategy strategy, const QString& name, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent)
    , m_strategy(strategy)
{
    setObjectName(QStringLiteral("strategy:") + rawValue(strategy));
    setAccessibleName(name);
    const SystemColors colors = SystemColors::of(*this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    m_mark = new QLabel(this);
    m_mark->setObjectName(objectName() + QStringLiteral("Mark"));
    // A point lower than the name's first line, as the platform's radio marks sit.
    m_mark->setFixedSize(QSizeF(markPoints, markPoints + 1).toSize());
    m_mark->setAlignment(Qt::AlignBottom);
    row->addWidget(m_mark, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(label(name, Typography::font(13, QFont::DemiBold), colors.label(), this));
    QLabel* description = label(subtitle, Typography::font(10), colors.secondaryLabel(), this);
    description->setWordWrap(true);
    text->addWidget(description);
    row->addLayout(text, 1);

    setSelected(false);
}

void HidingStrategyRow::setSelected(bool selected)
{
    m_isSelected = selected;
    const SystemColors colors = SystemColors::of(*this);
    const QColor color = selected ? colors.accent() : colors.secondaryLabel();
    m_mark->setPixmap(
        Symbols::pixmap(selected ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
            markPoints, color, devicePixelRatioF()));
    update();
}

void HidingStrategyRow::paintEvent(QPaintEvent*)
{
    if (!m_isSelected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(SystemColors::of(*this).accent(), 0.10));
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

} // namespace tuckbay::ui

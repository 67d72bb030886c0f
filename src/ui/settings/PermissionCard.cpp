/*
 * Shows a permission as a title with a tinted badge, a description and a button, on a faintly
 * filled rounded card. The constructor lays the parts out once; setGood() then picks between the
 * two badge texts, button texts and tints. The card neither asks for the permission nor follows
 * it: the owner connects button() and calls setGood() when the state changes.
 */
#include "ui/settings/PermissionCard.h"

#include "ui/common/Style.h"
#include "ui/common/SystemColors.h"
#include "ui/common/Typography.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tuckbay::ui {

using namespace style;

namespace {

    constexpr double cornerRadius = 10;

} // namespace

PermissionCard::PermissionCard(const QString& objectName, Texts texts, QWidget* parent)
    : QWidget(parent)
    , m_texts(std::move(texts))
{
    setObjectName(objectName);
    const SystemColors colors = SystemColors::of(*this);
    const QColor primary = colors.label();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    // Read from m_texts, because the parameter was moved into it and is empty or unspecified by
    // now.
    QLabel* title = label(m_texts.title, Typography::font(13, QFont::DemiBold), primary, this);
    title->setObjectName(objectName + QStringLiteral("Title"));
    title->setWordWrap(true);
    titleRow->addWidget(title);
    m_badge = new QLabel(this);
    m_badge->setObjectName(objectName + QStringLiteral("Badge"));
    m_badge->setFont(Typography::font(10.5, QFont::DemiBold));
    titleRow->addWidget(m_badge);
    titleRow->addStretch(1);
    text->addLayout(titleRow);
    QLabel* description = label(m_texts.description, Typography::font(10), colors.secondaryLabel(), this);
    description->setObjectName(objectName + QStringLiteral("Description"));
    description->setWordWrap(true);
    text->addWidget(description);
    row->addLayout(text, 1);

    m_button = new QPushButton(this);
    m_button->setObjectName(objectName + QStringLiteral("Button"));
    m_button->setFont(Typography::font(11));
    row->addWidget(m_button, 0, Qt::AlignTop);

    // Badge and button have no text until the first setGood(), so the card starts in its other
    // state.
    setGood(false);
}

void PermissionCard::setGood(bool isGood)
{
    const SystemColors colors = SystemColors::of(*this);
    const QColor tint = isGood ? colors.green() : colors.orange();
    m_badge->setText(isGood ? m_texts.goodBadge : m_texts.otherBadge);
    // A capsule: the radius is half the badge's height.
    const int height = m_badge->fontMetrics().height() + 4;
    // With a font height of 13 the badge is 17 high and the radius below 8.5. The height is fixed
    // so that the layout cannot stretch the badge out of its capsule shape.
    m_badge->setFixedHeight(height);
    // HexArgb keeps the alpha of the tint in the colour's name; the default format would drop it
    // and paint the background solid.
    m_badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px;"
                       " padding: 0px 7px; }")
            .arg(tint.name(QColor::HexArgb), withAlpha(tint, isGood ? 0.16 : 0.18).name(QColor::HexArgb))
            .arg(height / 2.0));
    m_button->setText(isGood ? m_texts.goodButton : m_texts.otherButton);
    m_button->setAccessibleName(m_button->text());
}

void PermissionCard::paintEvent(QPaintEvent*)
{
    const QColor primary = SystemColors::of(*this).label();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 1 wide and centred on its path, half of it on each side.
    painter.setPen(QPen(withAlpha(primary, 0.08), 1));
    painter.setBrush(withAlpha(primary, 0.04));
    // Half a point in, so that the border lies inside the card.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
}

} // namespace tuckbay::ui

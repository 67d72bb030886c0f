#include "ui/shelf/ShelfPanel.h"

#include <QPainter>

namespace tuckbay::ui {

namespace {

    constexpr int contentRadius = 16;
    // The light seems to come from above, so the shadow falls a little lower than the panel.
    constexpr int shadowDrop = 4;
    constexpr double shadowOpacity = 0.22;

    constexpr QMargins shadowMargins { ShelfPanel::shadowMargin, ShelfPanel::shadowMargin,
        ShelfPanel::shadowMargin, ShelfPanel::shadowMargin };

} // namespace

ShelfPanel::ShelfPanel(QWidget* content)
    : QWidget(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
    , m_content(content)
{
    setObjectName(QStringLiteral("shelfPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(tr("Tuckbay"));
    m_content->setParent(this);
    m_content->move(shadowMargin, shadowMargin);
}

QRect ShelfPanel::contentGeometry() const
{
    return geometry() - shadowMargins;
}

void ShelfPanel::setContentSize(const QSize& size)
{
    resize(size.grownBy(shadowMargins));
    m_content->resize(size);
}

void ShelfPanel::moveContentTo(const QPoint& topLeft)
{
    move(topLeft - QPoint(shadowMargin, shadowMargin));
}

// Rings growing outward and fading, a soft shadow without blurring anything.
QPixmap ShelfPanel::shadow() const
{
    QPixmap picture(size() * devicePixelRatioF());
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF panel
        = QRectF(QPointF(shadowMargin, shadowMargin), m_content->size()).translated(0, shadowDrop);
    for (int ring = shadowMargin; ring > 0; --ring) {
        const double fade = 1.0 - double(ring) / shadowMargin;
        painter.setBrush(QColor(0, 0, 0, qRound(255 * shadowOpacity * fade * fade / shadowMargin * 3)));
        painter.drawRoundedRect(
            panel.adjusted(-ring, -ring, ring, ring), contentRadius + ring, contentRadius + ring);
    }
    return picture;
}

void ShelfPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_shadow = QPixmap();
}

void ShelfPanel::paintEvent(QPaintEvent*)
{
    if (m_shadow.isNull() || m_shadow.devicePixelRatio() != devicePixelRatioF())
        m_shadow = shadow();
    QPainter(this).drawPixmap(0, 0, m_shadow);
}

} // namespace tuckbay::ui

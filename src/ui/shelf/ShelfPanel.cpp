#include "ui/shelf/ShelfPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>

namespace tuckbay::ui {

namespace {

    constexpr int contentRadius = 16;
    // The light seems to come from above, so the shadow falls a little lower than the panel.
    constexpr int shadowDrop = 4;
    constexpr double shadowOpacity = 0.22;

    constexpr QMargins shadowMargins { ShelfPanel::shadowMargin, ShelfPanel::shadowMargin,
        ShelfPanel::shadowMargin, ShelfPanel::shadowMargin };
    // The window keeps no margin above the panel: it would lie over the menu bar and take its clicks.
    constexpr QMargins shadowedWindowMargins { ShelfPanel::shadowMargin, 0, ShelfPanel::shadowMargin,
        ShelfPanel::shadowMargin };

    QRegion roundedShape(const QSize& size)
    {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(), size), contentRadius, contentRadius);
        return QRegion(shape.toFillPolygon().toPolygon());
    }

    // The shadow of a panel with nothing between its corners: a panel of any size stretches its edges.
    // Rings grow outward and fade, a soft shadow without blurring anything.
    QPixmap drawShadow(qreal devicePixelRatio)
    {
        const int side = 2 * (ShelfPanel::shadowMargin + contentRadius) + 1;
        QPixmap picture(QSizeF(side * devicePixelRatio, side * devicePixelRatio).toSize());
        picture.setDevicePixelRatio(devicePixelRatio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF panel = QRectF(0, 0, side, side) - shadowMargins;
        for (int ring = ShelfPanel::shadowMargin; ring > 0; --ring) {
            const double fade = 1.0 - double(ring) / ShelfPanel::shadowMargin;
            painter.setBrush(
                QColor(0, 0, 0, qRound(255 * shadowOpacity * fade * fade / ShelfPanel::shadowMargin * 3)));
            painter.drawRoundedRect(
                panel.adjusted(-ring, -ring, ring, ring), contentRadius + ring, contentRadius + ring);
        }
        return picture;
    }

} // namespace

ShelfPanel::ShelfPanel(QWidget* content, bool windowSystemComposites)
    : QWidget(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
    , m_content(content)
    , m_hasShadow(windowSystemComposites)
{
    setObjectName(QStringLiteral("shelfPanel"));
    setAttribute(Qt::WA_TranslucentBackground, m_hasShadow);
    setWindowTitle(tr("Tuckbay"));
    m_content->setParent(this);
    m_content->move(windowMargins().left(), 0);
}

QMargins ShelfPanel::windowMargins() const
{
    return m_hasShadow ? shadowedWindowMargins : QMargins();
}

QRect ShelfPanel::contentGeometry() const
{
    return geometry() - windowMargins();
}

void ShelfPanel::setContentSize(const QSize& size)
{
    resize(size.grownBy(windowMargins()));
    m_content->resize(size);
    // Opaque, the window would show square corners beside the content's rounded ones.
    if (!m_hasShadow)
        setMask(roundedShape(size));
}

void ShelfPanel::moveContentTo(const QPoint& topLeft)
{
    move(topLeft - QPoint(windowMargins().left(), 0));
}

void ShelfPanel::paintEvent(QPaintEvent*)
{
    if (!m_hasShadow)
        return;
    if (m_shadow.isNull() || m_shadow.devicePixelRatio() != devicePixelRatioF())
        m_shadow = drawShadow(devicePixelRatioF());
    QPainter painter(this);
    const QMargins corners(contentRadius, contentRadius, contentRadius, contentRadius);
    const QRect shadowed = rect().adjusted(0, -shadowMargin, 0, 0).translated(0, shadowDrop);
    qDrawBorderPixmap(&painter, shadowed, shadowMargins + corners, m_shadow);
}

} // namespace tuckbay::ui

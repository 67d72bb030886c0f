#include "ui/shelf/DragEdgeScroller.h"

#include <QDragMoveEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tuckbay::ui {

namespace {

    constexpr int edgeZone = 28; // points inside the viewport's top and bottom edges
    constexpr double pointsPerSecond = 480;

} // namespace

DragEdgeScroller::DragEdgeScroller(QScrollArea* area)
    : QObject(area)
    , m_area(area)
    , m_motion(new QVariantAnimation(this))
{
    m_motion->setObjectName(QStringLiteral("dragScroll"));
    connect(m_motion, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { m_area->verticalScrollBar()->setValue(value.toInt()); });
    m_area->viewport()->setAcceptDrops(true);
    m_area->viewport()->installEventFilter(this);
}

void DragEdgeScroller::watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool DragEdgeScroller::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        QWidget* viewport = m_area->viewport();
        follow(static_cast<QWidget*>(watched)->mapTo(viewport, drag->position().toPoint()));
        if (watched != viewport)
            break;
        // Taking the drag in keeps its moves coming; refusing each move keeps the drop off the gaps.
        drag->setAccepted(event->type() == QEvent::DragEnter);
        return true;
    }
    case QEvent::DragLeave:
    case QEvent::Drop:
        m_motion->stop();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DragEdgeScroller::follow(const QPoint& inViewport)
{
    const QScrollBar* bar = m_area->verticalScrollBar();
    if (inViewport.y() < edgeZone)
        scrollTowards(bar->minimum());
    else if (inViewport.y() >= m_area->viewport()->height() - edgeZone)
        scrollTowards(bar->maximum());
    else
        m_motion->stop();
}

// At a steady speed however far the end is; a drag that stays near the same edge keeps the motion going.
void DragEdgeScroller::scrollTowards(int end)
{
    if (m_motion->state() == QAbstractAnimation::Running && m_motion->endValue().toInt() == end)
        return;
    m_motion->stop();
    const int start = m_area->verticalScrollBar()->value();
    if (start == end)
        return;
    m_motion->setStartValue(start);
    m_motion->setEndValue(end);
    m_motion->setDuration(int(std::abs(end - start) * 1000 / pointsPerSecond));
    m_motion->start();
}

} // namespace tuckbay::ui

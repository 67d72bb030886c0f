#pragma once

#include <QObject>

class QPoint;
class QScrollArea;
class QVariantAnimation;

namespace tuckbay::ui {

// Scrolls an area while a drag rests near its top or bottom edge, so that what is dragged reaches places
// out of sight. It hears drags over the area's viewport and over each widget inside that it is told to
// watch; those take their drops as before, and the viewport between them takes none.
class DragEdgeScroller final : public QObject {
    Q_OBJECT

public:
    explicit DragEdgeScroller(QScrollArea* area);

    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QPoint& inViewport);
    void scrollTowards(int end);

    QScrollArea* m_area;
    QVariantAnimation* m_motion;
};

} // namespace tuckbay::ui

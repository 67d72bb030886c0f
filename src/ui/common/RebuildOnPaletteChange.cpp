/*
 * Runs a build function on each palette change of a widget, through an event filter, and retires
 * the content such a build replaces.
 */
#include "ui/common/RebuildOnPaletteChange.h"

#include <QEvent>
#include <QWidget>

namespace tuckbay::ui {

namespace {

    class PaletteWatcher final : public QObject {
    public:
        // The widget is the watcher's parent and deletes it.
        PaletteWatcher(QWidget& widget, std::function<void()> build)
            : QObject(&widget)
            , m_build(std::move(build))
        {
            widget.installEventFilter(this);
        }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == parent() && event->type() == QEvent::PaletteChange)
                m_build();
            // The event is not consumed, so the widget still handles it, after the build.
            return false;
        }

    private:
        std::function<void()> m_build;
    };

} // namespace

void rebuildOnPaletteChange(QWidget& widget, std::function<void()> build)
{
    new PaletteWatcher(widget, std::move(build));
}

void discardLater(QWidget* content)
{
    content->hide();
    // Detached at once, the old content is no longer among the parent's children while new content
    // is added.
    content->setParent(nullptr);
    content->deleteLater();
}

} // namespace tuckbay::ui

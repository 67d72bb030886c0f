#include "core/async/TaskRunner.h"

#include <QCoreApplication>

namespace tuckbay {

namespace {

    // Counts the events delivered on the main thread while it is installed: the only way Qt offers to
    // tell whether sending the posted events did anything.
    class EventCounter final : public QObject {
    public:
        EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
        ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

        int takeCount() { return std::exchange(m_count, 0); }

    protected:
        bool eventFilter(QObject*, QEvent*) override
        {
            ++m_count;
            return false;
        }

    private:
        int m_count = 0;
    };

} // namespace

void TaskRunner::runReadyTasks()
{
    EventCounter delivered;
    do {
        m_pool.waitForDone();
        // Events posted while this runs wait for the next round, hence the loop.
        QCoreApplication::sendPostedEvents();
    } while (delivered.takeCount() > 0);
}

} // namespace tuckbay

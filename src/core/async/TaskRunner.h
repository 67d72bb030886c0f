#pragma once

#include <QThreadPool>
#include <QtConcurrentRun>

namespace tuckbay {

// Runs work on worker threads and settles the main thread's ready tasks. One per application (or per
// test), handed to whoever starts background work; the manual clock uses it to settle between firings.
class TaskRunner final {
public:
    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs `function` on a worker thread. A main-thread task awaits the result with
    // `co_await runner.runInBackground(...)` (include <QCoroFuture>) and resumes on the main thread.
    // The function must not wait for the main thread, which may be waiting for it in runReadyTasks().
    template <typename Function> auto runInBackground(Function function)
    {
        return QtConcurrent::run(&m_pool, std::move(function));
    }

    // Lets every task that is ready run: waits for all background work, delivers the events posted to
    // the main thread (among them the finished work that tasks await), and repeats until a round
    // delivers nothing. Waiting takes the real time the workers need, and never a fixed time. Real
    // timers, window system events and network replies are not waited for. Main thread only.
    void runReadyTasks();

private:
    // Its own pool, so that waiting for it waits for our work only. Destroying it waits for the work
    // still running.
    QThreadPool m_pool;
};

} // namespace tuckbay

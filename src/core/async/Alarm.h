#pragma once

#include "core/async/Cancellation.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace tuckbay {

class Clock;

// The end of one sleep, for the clocks. The sleeping coroutine awaits it; it rings once, when the clock
// reaches the deadline or when the cancellation is cancelled, whichever comes first, and ringing resumes
// the coroutine there and then. The alarm lives in the sleeping coroutine's frame, so the ringers handed
// out hold it weakly and do nothing once the sleep is over.
//
// The alarm is known to its clock while it lives, so that a clock being destroyed can end the sleep with
// ClockGone (Clock::endPendingSleeps()).
class Alarm final {
    struct State {
        bool rung = false;
        bool clockGone = false;
        std::coroutine_handle<> sleeper;

        void ring();
    };

public:
    struct Waiter {
        std::shared_ptr<State> state;

        bool await_ready() const noexcept { return state->rung; }
        void await_suspend(std::coroutine_handle<> sleeper) noexcept { state->sleeper = sleeper; }
        void await_resume() const;
    };

    // A cancellation rings the alarm through `clock`'s event queue.
    Alarm(Clock& clock, const Cancellation& cancellation);
    ~Alarm();

    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // For the clock to call at the deadline.
    std::function<void()> ringer() const;

    // `co_await alarm.wait();` suspends until the alarm rings.
    Waiter wait() const { return { m_state }; }

    // For the clock's destructor: rings the alarm so that the sleep throws ClockGone.
    void ringForGoneClock();

private:
    Clock& m_clock;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    QMetaObject::Connection m_cancelConnection;
};

} // namespace tuckbay

#pragma once

#include "core/async/Clock.h"

#include <QCoroTask>
#include <concepts>
#include <exception>

namespace tuckbay {

// Starting a main-thread task that nobody awaits.
//
// A QCoro::Task (QCoro 0.8) starts running when it is called and runs until its first suspension before
// the call returns. Dropping the Task object does not stop or destroy a suspended coroutine: the frame
// stays alive and frees itself when the coroutine ends. So a dropped Task already runs on, detached, but
// with two traps that startDetached() removes:
//   - The captures of a coroutine lambda live in the lambda object, not in the coroutine frame. Calling a
//     temporary lambda, `[this, id]() -> QCoro::Task<> { ... }();`, leaves them dangling at the first
//     suspension. startDetached() keeps the callable in its own frame until the task has ended.
//   - An exception leaving a task that nobody awaits would vanish without a trace. Here it ends the
//     program, as an exception leaving a thread does; only ClockGone, a sleep whose clock was destroyed,
//     ends the task quietly.
//
//     startDetached([this, item] { return triggerItem(item); });
//     startDetached([this, item]() -> QCoro::Task<> { co_await ...; });
//
// The same holds for coroutine functions: a detached one takes its parameters by value, because a
// reference parameter dangles once the caller moves on.
//
// Holding the owner weakly. A task that must not keep working for a destroyed owner captures a QPointer
// to it, and what outlives the owner (the clock, the ports) directly, and checks the pointer after every
// co_await:
//
//     startDetached([self = QPointer(this), &clock = m_clock]() -> QCoro::Task<> {
//         co_await clock.sleep(0.4s);
//         if (!self)
//             co_return;
//         co_await self->refreshMenuBarItems(false);
//     });
//
// A task that can be stopped early takes a Cancellation (a copy stays with the owner, which cancels it
// to stop the task and in its destructor).
template <typename Function>
requires std::invocable<Function&>
void startDetached(Function function)
{
    [](Function task) -> QCoro::Task<> {
        try {
            co_await task();
        } catch (const ClockGone&) {
        } catch (...) {
            std::terminate();
        }
    }(std::move(function));
}

} // namespace tuckbay

#pragma once

#include "core/async/Cancellation.h"
#include "core/async/RepeatingTimer.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <set>

namespace tuckbay {

class Alarm;

// What a sleep throws when its clock is destroyed before it ends. It unwinds the tasks awaiting the sleep,
// running only their destructors, and startDetached() ends a task quietly on it.
struct ClockGone { };

// The clock port: every pause, timer and timestamp goes through it, so that the application runs on
// real time (RealClock) while tests and the scenario runner run on virtual time (ManualClock).
//
// Durations are given as chrono durations of any unit (0.8s, 80ms, 35000us) and kept to the
// microsecond. A negative or NaN duration counts as zero; anything longer than the longest Qt timer
// (about 24.8 days) is shortened to it, and a repeating interval is at least one millisecond, so that no
// timer spins.
//
// Sleeps still pending when their clock is destroyed end by throwing ClockGone, so that their tasks are
// freed without running on into a world that is being torn down. Main thread only, except
// blockingSleep().
class Clock : public QObject {
    Q_OBJECT

public:
    // Time in whole microseconds: now(), and every duration once made valid.
    using Duration = std::chrono::microseconds;
    using Seconds = std::chrono::duration<double>;

    using QObject::QObject;

    // Monotonic time since the clock was made.
    virtual Duration now() const = 0;
    // The wall clock.
    virtual QDateTime currentDateTime() const = 0;

    // Suspends the awaiting task for `duration`. Answers true when the full duration passed, false when
    // the sleep ended early, or never began, because `cancellation` was cancelled. A cancelled sleep
    // ends as soon as the main thread takes its next queued event. A sleep of no time ends at once,
    // without suspending.
    QCoro::Task<bool> sleep(Seconds duration, Cancellation cancellation = {});

    // Calls `callback` every `interval` (first after one interval) until the handle is destroyed.
    std::unique_ptr<RepeatingTimer> startRepeating(Seconds interval, std::function<void()> callback);

    // Blocks the calling thread: the short pauses between synthesised input events. Any thread.
    void blockingSleep(Seconds duration);

protected:
    // `duration` as a whole number of microseconds, within the limits above.
    static Duration validDuration(Seconds duration);

    // Each gets a duration already made valid: sleepFor and blockFor more than zero, repeatEvery at
    // least a millisecond.
    virtual QCoro::Task<bool> sleepFor(Duration duration, Cancellation cancellation) = 0;
    virtual std::unique_ptr<RepeatingTimer> repeatEvery(Duration interval, std::function<void()> callback)
        = 0;
    virtual void blockFor(Duration duration) = 0;

    // Ends every pending sleep with ClockGone. For a clock's destructor to call first, while what the
    // unwinding tasks may still touch on the clock (its schedule, its timers) is there.
    void endPendingSleeps();

private:
    friend class Alarm;

    // The alarms of the sleeps in progress; each adds and removes itself.
    std::set<Alarm*> m_pendingAlarms;
};

} // namespace tuckbay

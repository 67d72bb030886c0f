#pragma once

namespace tuckbay {

// Owns one running repeating timer of a Clock; destroying it stops the timer. Because the owner of the
// timer also owns this handle, the timer's callback may use the owner freely, and may destroy the
// handle itself to stop repeating.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;

    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

protected:
    RepeatingTimer() = default;
};

} // namespace tuckbay

#pragma once

namespace Tarvend::Quellmoor {

/// A period in which something is on offer. Times are in seconds.
struct TimedEventDef {
    int idx = 0;
    int timerIdx = 0; ///< The slot of `GameSave::timerTicks` that holds its start.
    int firstTimeWait = 0;
    bool repeating = true;
    int interval = 0;
    int duration = 0;

    void fields(auto&& visit) {
        visit("idx", idx);
        visit("timerIdx", timerIdx);
        visit("firstTimeWait", firstTimeWait);
        visit("repeating", repeating);
        visit("interval", interval);
        visit("duration", duration);
    }
};

/// How a timed event stands in this run of the hub.
struct RuntimeTimedEvent {
    bool running = false;
    int timerIdx = 0;
    int elapsedSeconds = 0; ///< When the hub started; negative before the event.
    int totalSeconds = 0;
    const TimedEventDef* metadata = nullptr;
    double timer = 0.0; ///< Seconds into the period. A float would stop counting frames after six days.
};

} // namespace Tarvend::Quellmoor

#pragma once

namespace Tarvend::Quellmoor {

/// An offer that runs for a while from the time in one of the save's timer slots. Lengths are in seconds.
struct TimedEventDef {
    int idx = 0;
    int timerIdx = 0;
    int firstTimeWait = 0; ///< From the installation to the first start.
    bool repeating = true;
    int interval = 0; ///< From one start to the next.
    int duration = 0;
};

/// How a timed event stands. The hub fills and advances these.
struct RuntimeTimedEvent {
    bool running = false;
    int timerIdx = 0;
    int elapsedSeconds = 0; ///< Negative before the start.
    int totalSeconds = 0;
    const TimedEventDef* metadata = nullptr;
    double timer = 0.0; ///< `elapsedSeconds` with its fraction. A float would stop counting frames after some days.
};

} // namespace Tarvend::Quellmoor

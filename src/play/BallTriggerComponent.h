#pragma once

#include "helpers/Engine.h"

namespace engine {
class Collider;
}

namespace Tarvend::Quellmoor {

/// Counts the balls that pass through an item. The board sweeps the counts and decides when the item goes.
class BallTriggerComponent : public Component {
public:
    bool removePending = false; ///< Is to leave the board when the volley ends.
    int triggeredCounter = 0;   ///< Touches since the board's last sweep.
    int removeCounter = 0;      ///< Touches since the item was last kept.
    Ref<Collider> trigger;
    std::string targetTag = "Ball";
    Event<> onEnterEvent; ///< The item's own reaction.
    Ref<Object> triggeringObj;

    void noteTouch(Object& ball) {
        removePending = true;
        ++triggeredCounter;
        triggeringObj = ball;
    }

    /// For a body that moves by itself; the volley's balls come through the simulation.
    void onTriggerEnter(Object& body, std::string_view tag) {
        if (tag != targetTag)
            return;
        noteTouch(body);
        onEnterEvent();
    }
};

} // namespace Tarvend::Quellmoor

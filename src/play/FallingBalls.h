#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Lets balls drop to the reclaim line. On game time.
class FallingBalls : public Component {
public:
    float fallAcceleration = 20.0f;
    Ref<Object> reclaimLineTr; ///< Faces the way things fall.
    Callback<Object&> onLanded;

    void addBall(Object& ballTr) { _fallingBalls.push_back({0.0f, ballTr}); }
    void end() { _fallingBalls.clear(); }

private:
    struct FallingComponent {
        float speed;
        Ref<Object> tr;
    };

    void onUpdate() override;
    /// Lets go of the ball when it lands.
    void advance(FallingComponent& fall) const;

    std::vector<FallingComponent> _fallingBalls;
};

} // namespace Tarvend::Quellmoor

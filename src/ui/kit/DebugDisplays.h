#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class SpawnRandomBricks;
}

namespace Tarvend::Quellmoor::inline UI {

/// Shows the frame rate, by game time: 1 while the game is paused.
class CrappyFPS : public Component {
public:
    float ratio = 1.0f; ///< How much this frame counts against the one before.
    Ref<Label> label;

private:
    void onLateUpdate() override;

    float _prevFrameTime = 0.0f;
};

/// Shows the board's total health, and the damage dealt to it.
class DebugBrickDamage : public Component {
public:
    Ref<Label> healthLabel, damageLabel;
    Ref<SpawnRandomBricks> target;

private:
    void onUpdate() override;
};

} // namespace Tarvend::Quellmoor::inline UI

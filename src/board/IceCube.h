#pragma once

#include "board/Brick.h"

namespace Tarvend::Quellmoor {

class SpawnRandomBricks;

/// The ice that grows on a brick. It takes hits first, and after some turns makes the brick an ice brick.
class IceCube : public Component {
public:
    static constexpr int turnsToFreeze = 4;

    explicit IceCube(Brick& brick) : _brick(brick) {}

    int currentTurns = 0;
    float freezeGoal = 0.0f; ///< The health that the ice grows toward.
    float iceHealth = 0.0f;
    const BlockDef* iceDef = nullptr;
    Ref<SpawnRandomBricks> spawner;

    Ref<Image> freezeEffect;
    std::vector<Color> iceColors; ///< By turn.
    Ref<HealthNumbers> iceNumbers;
    Ref<Object> healthNumbers;
    Vec2 originalHealthPos{}; ///< Where the brick's own number stands while there is ice,
    Vec2 shiftedHealthPos{};  ///< and while there is none.
    Ref<Object> shield;       ///< The boss's ice.

    bool Frozen() const { return currentTurns > 0; }
    void Freeze(int sent, int hits);
    void applyIce(int turn, float health, float oldGoal);

private:
    void onUpdate() override;
    float iceDamage(int sent) const;
    void becomeIceBlock();
    void IceVisuals() const;

    Brick& _brick;
};

} // namespace Tarvend::Quellmoor

/*
 * Freeze() adds ice to a brick until turn 4, when becomeIceBlock() folds the ice into its health
 * and changes its kind. currentTurns carries the state: above zero there is ice, and freezeGoal
 * holds for that long. onUpdate() drives the visuals and ends the ice once its health is gone.
 */
#include "board/IceCube.h"

#include "board/Layers.h"
#include "board/SpawnRandomBricks.h"
#include "board/effects/BreakEffects.h"

namespace Tarvend::Quellmoor {

// The goal has to be set before currentTurns rises, as Frozen() reads that count.
void IceCube::Freeze(int sent, int hits) {
    if (!Frozen())
        freezeGoal = static_cast<float>(_brick.is(BrickTypes::Solid) ? sent : _brick.health.value);
    currentTurns = std::min(currentTurns + hits, turnsToFreeze);
    iceHealth += hits * iceDamage(sent);
    // A boss stays at turn 4, and its ice goes on growing with further hits.
    if (currentTurns >= turnsToFreeze && !_brick.is(BrickTypes::Boss))
        becomeIceBlock();
}

void IceCube::applyIce(int turn, float health, float oldGoal) {
    currentTurns = turn;
    iceHealth = health;
    freezeGoal = oldGoal;
}

float IceCube::iceDamage(int sent) const {
    // Health 10 gives floor(10 / 4) = 2 a hit, so 8 ice after four; health 3 would give 0 and is
    // raised to 1.
    return std::max(1.0f,
                    _brick.is(BrickTypes::Boss) ? static_cast<float>(sent) : std::floor(freezeGoal / turnsToFreeze));
}

void IceCube::becomeIceBlock() {
    // With health 3, four hits make 4 ice, the goal cuts that to 3, and the brick ends at 6.
    const int ice = static_cast<int>(std::min(iceHealth, freezeGoal));
    _brick.health.value = std::max(1, _brick.is(BrickTypes::Solid) ? ice : _brick.health.value + ice);
    currentTurns = 0;
    iceHealth = 0.0f;

    BrickTypeComponent& kind = _brick.kind;
    kind.type = BrickTypes::Ice;
    kind.typeDef = iceDef;
    kind.destructible = kind.shouldDestroy = true;
    _brick.showNumber(true);
    spawner->switchVisual(_brick.object(), BrickVisual::Ice);
    spawner->brickBreakingEffects->requestOldEffect();
    spawner->brickBreakingEffects->play(_brick.position(), BrickTypes::Ice);
}

void IceCube::onUpdate() {
    IceVisuals();
    if (Frozen() && iceHealth <= 0.0f)
        currentTurns = 0;
}

void IceCube::IceVisuals() const {
    constexpr float LoweredFade = 0.2f;
    const bool lowered = _brick.kind.lowered;
    (shield ? *shield : freezeEffect->object()).setActive(Frozen());
    iceNumbers->groupTr->setActive(Frozen() && !lowered);
    if (healthNumbers)
        healthNumbers->setAnchoredPosition(Frozen() ? originalHealthPos : shiftedHealthPos);
    if (!Frozen() || shield)
        return;
    // Turn 0 has returned above; turns past the last colour keep it.
    freezeEffect->color = iceColors[std::min<std::size_t>(iceColors.size(), currentTurns) - 1];
    freezeEffect->color.a -= lowered ? LoweredFade : 0.0f;
    freezeEffect->sortingLayer = lowered ? SortingLayer::Block_Low : SortingLayer::IceEffect;
}

} // namespace Tarvend::Quellmoor

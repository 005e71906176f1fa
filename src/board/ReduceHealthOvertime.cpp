#include "board/ReduceHealthOvertime.h"

#include "board/IceCube.h"
#include "board/effects/BrickVisuals.h"
#include "core/App.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/ShowIndividualScore.h"

namespace Tarvend::Quellmoor {

namespace {

// A whole row's numbers rise at once.
constexpr int NumbersAtATime = 32;
constexpr float NumberInterval = 0.05f;
constexpr int DamageColorIndex = 1;

} // namespace

void ReduceHealthOvertime::start(std::span<Brick* const> bricks, float subtractPercent, Color color) const {
    const Ref<GameSceneUIHub> hud = QuellmoorGame::Instance->gameSceneUI;
    if (hud)
        hud->individualScore->overrideParameters(NumbersAtATime, NumberInterval);

    for (Brick* brick : bricks) {
        if (brick->isItem() || !brick->kind.destructible || brick->health.value < 2 || brick->is(BrickTypes::Boss))
            continue;
        const float ice = brick->ice ? brick->ice->iceHealth : 0.0f;
        const int damage = std::max(1, floorToInt((ice + brick->health.value) * subtractPercent));
        if (hud)
            hud->individualScore->enqueueScore(-damage, brick->position(), GameType::Classic, color, DamageColorIndex,
                                               false, 0);
        reduce(*brick, damage);
    }
}

void ReduceHealthOvertime::reduce(Brick& brick, int damage) const {
    auto left = static_cast<float>(damage);
    if (brick.ice) {
        const float absorbed = std::min(left, brick.ice->iceHealth);
        brick.ice->iceHealth -= absorbed;
        left -= absorbed;
        showHealth->showHealth(brick.ice->iceNumbers, brick.iceHealth());
    }
    brick.health.value = std::max(1, brick.health.value - static_cast<int>(left));
    showHealth->showHealth(brick.numbers, brick.health.value);
}

} // namespace Tarvend::Quellmoor

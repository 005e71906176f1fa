/*
 * start() works out what each brick shall lose and either takes it at once or leaves it to
 * onUpdate(), which hands it out in whole points as _t runs from 0 to 1. Both ways end in
 * reduce(), which drains the ice before the health. A new start() drops what an unfinished one had
 * left, without raising OnCompletion for it.
 */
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

ShowIndividualScore* floatingScores() {
    const Ref<GameSceneUIHub> hud = QuellmoorGame::Instance->gameSceneUI;
    return hud ? hud->individualScore.get() : nullptr;
}

} // namespace

void ReduceHealthOvertime::start(std::span<Brick* const> bricks, float subtractPercent, float duration, Color color) {
    _components.clear();
    ShowIndividualScore* scores = floatingScores();
    if (scores)
        scores->overrideParameters(NumbersAtATime, NumberInterval);

    for (Brick* brick : bricks) {
        // reduce() stops at health 1, so a brick below 2 is passed over.
        if (brick->isItem() || !brick->kind.destructible || brick->health.value < 2 || brick->is(BrickTypes::Boss))
            continue;
        const float ice = brick->ice ? brick->ice->iceHealth : 0.0f;
        // Ice 4 and health 20 at 0.25 lose 6: the ice takes 4, and the health falls to 18.
        const int damage = std::max(1, floorToInt((ice + brick->health.value) * subtractPercent));
        if (scores)
            scores->enqueueScore(-damage, brick->position(), GameType::Classic, color, DamageColorIndex, false, 0);
        if (duration <= InstantDuration)
            reduce(*brick, damage);
        else
            _components.push_back({*brick, damage});
    }

    _running = duration > InstantDuration;
    _t = 0.0f;
    _rate = 1.0f / std::max(duration, InstantDuration);
}

void ReduceHealthOvertime::onUpdate() {
    if (!_running)
        return;
    _t = std::min(1.0f, _t + Time::delta() * _rate);
    for (ReduceComponent& component : _components) {
        // The total due is rounded, not each step, so no fraction gets lost: of 5 damage, 2 are
        // due at half time and 5 at the end, which takes the other 3.
        const int due = floorToInt(static_cast<float>(component.damage) * _t);
        if (component.brick && !component.brick->broken && due > component.taken)
            reduce(*component.brick, due - std::exchange(component.taken, due));
    }
    if (_t >= 1.0f)
        finish();
}

void ReduceHealthOvertime::finish() {
    // The state is cleared before OnCompletion, so that a listener can call start() again without
    // its new run being wiped.
    _running = false;
    _components.clear();
    if (ShowIndividualScore* scores = floatingScores())
        scores->restoreParameters();
    OnCompletion();
}

void ReduceHealthOvertime::reduce(Brick& brick, int damage) const {
    auto left = static_cast<float>(damage);
    if (brick.ice) {
        const float absorbed = std::min(left, brick.ice->iceHealth);
        // Ice that reaches 0 here is ended by IceCube::onUpdate().
        brick.ice->iceHealth -= absorbed;
        left -= absorbed;
        showHealth->showHealth(brick.ice->iceNumbers, brick.iceHealth());
    }
    brick.health.value = std::max(1, brick.health.value - static_cast<int>(left));
    showHealth->showHealth(brick.numbers, brick.health.value);
}

} // namespace Tarvend::Quellmoor

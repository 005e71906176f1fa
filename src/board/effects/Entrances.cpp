/*
 * Brings bricks and lasers onto the board. `BrickShowUpManager` runs one entrance at a time and
 * cleans up the previous one before it starts another. Lasers are parented to animated beams for
 * the ride and handed back to their old parents by `release`. Split bricks grow on their own,
 * moved and scaled from `onUpdate`.
 */
#include "board/effects/Entrances.h"

#include "board/effects/ObjectStock.h"
#include "core/Constants.h"

namespace Tarvend::Quellmoor {

void LavaShowUpEffects::play(Object& targetTr, float) {
    constexpr Vec3 TowardsViewer(0.0f, 0.0f, -1.0f); // The board is seen from negative z.
    const Vec3 place = targetTr.position();
    const Vec3 fromCamera = glm::abs(place - cameraTr->position());
    // With the default values, a brick 2 across and 4 up from the camera is lifted by 6 - (2 + 4)
    // * 0.5 = 3.
    const float height = dropDistance - (fromCamera.x + fromCamera.y) * fallOffCoeff; // Across the board.
    _playingEffects.push_back({targetTr, place + TowardsViewer * height, place});
    // Raises the brick at once instead of leaving it on the board until an update.
    _playingEffects.back().place(0.0f);
}

void LavaShowUpEffects::onUpdate() {
    for (const SlideDef& effect : _playingEffects)
        effect.place(1.0f);
    _playingEffects.clear();
}

void BeamDownEffects::create(const Template& prefab, Object& parent, int count) {
    for (int i = 0; i < count; ++i)
        _beams.emplace_back(prefab.instantiate(parent).require<Animator>());
}

Routine BeamDownEffects::carry_Co(BrickObjects lasers, Action done) {
    constexpr float CarryTime = 1.0f;
    release();
    for (std::size_t i = 0; i < lasers.size(); ++i) {
        Object& laser = *lasers[i];
        laser.setActive(true);
        if (i >= _beams.size() || !laser.parent())
            continue;
        Object& beam = _beams[i]->object();
        beam.setPosition(laser.position());
        _beams[i]->setTrigger("Show");
        // The old parent has to be recorded before `setParent` replaces it.
        _carried.push_back({laser, *laser.parent(), beam});
        laser.setParent(beam.child(0), false);
        laser.setLocalPosition(Vec3(0.0f));
    }
    co_await waitSeconds(CarryTime);
    // The lasers are back under their own parents before `done` runs.
    release();
    done();
}

void BeamDownEffects::release() {
    // The list is emptied as it is read, so a repeated call does nothing.
    for (const Carried& carried : std::exchange(_carried, {})) {
        if (!carried.laser || !carried.parent)
            continue;
        carried.laser->setParent(*carried.parent);
        carried.laser->setPosition(carried.beam->position());
    }
}

void BrickShowUpManager::onCreate() {
    _beamDownEffects.create(beamDownEffectPrefab, object(), Constants::MaxLaserCount);
}

void BrickShowUpManager::beginEntrance() {
    stopRoutines();
    // A stopped carry never reaches its own `release`, so its lasers would stay attached to the
    // beams. Its callback is not called either.
    _beamDownEffects.release();
    showUpEffect->flushBuffer();
}

void BrickShowUpManager::enterPendingBricks(const BrickObjects& bricks) {
    beginEntrance();
    for (const Ref<Object>& brick : bricks)
        if (brick)
            brick->setActive(true);
    // The wait has a fixed length, so completion is reported even for an empty list.
    startRoutine(reportEntrance_Co());
}

Routine BrickShowUpManager::reportEntrance_Co() {
    co_await waitSeconds(minionEntranceTime);
    OnEntranceCompletion();
}

void BrickShowUpManager::enterLasers(BrickObjects lasers, Action completionCallback) {
    beginEntrance();
    startRoutine(_beamDownEffects.carry_Co(std::move(lasers), std::move(completionCallback)));
}

void SplitBrickEffects::addPair(const Object& hostTr, Object& splitTr) {
    // The path ends where the new brick stands now, so it must be in its final place before this
    // call.
    _effects.push_back({{splitTr, hostTr.position(), splitTr.position()}});
    splitTr.setLocalScale(0.0f);
}

bool SplitBrickEffects::isGrowing(const Object& brick) const {
    return std::ranges::any_of(_effects, [&](const SplitComponent& effect) { return effect.path.tr == &brick; });
}

void SplitBrickEffects::onUpdate() {
    advanceAll(_effects, [this](SplitComponent& effect) {
        if (!effect.path.tr)
            return false;
        effect.t += Time::delta() / expandTime;
        effect.path.place(moveCurve(effect.t));
        // The clamp keeps a curve that overshoots from scaling the brick beyond 1 or below 0; the
        // movement is not clamped.
        effect.path.tr->setLocalScale(clamp01(scaleCurve(effect.t)));
        return effect.t < 1.0f;
    });
}

} // namespace Tarvend::Quellmoor

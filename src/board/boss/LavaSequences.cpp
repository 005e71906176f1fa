/*
 * Plays a boss's entrance and its end as coroutines. For the entrance, beams lead into `raise_Co`,
 * which shows the bricks and fires `OnEntranceCompletion`; lasers take a path of their own and
 * report to their callback. For the end, `burst_Co` leads: it shows the cracks, runs the trembling
 * and the slowed time beside itself, waits for the shock wave and then fires `OnCompletion`. Each
 * entry point stops the routines of its component first, so two runs do not overlap.
 */
#include "board/boss/LavaSequences.h"

#include "board/SpawnRandomBricks.h"
#include "board/effects/BreakEffects.h"
#include "board/effects/Scenery.h"
#include "core/App.h"
#include "play/ShootBalls.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int BeamsAtATime = 4;
constexpr int CrackCount = 3;

} // namespace

void LavaBossEntranceSequence::onCreate() {
    _beamDownEffects.create(beamDownEffectPrefab, object(), BeamsAtATime);
}

void LavaBossEntranceSequence::play(BrickObjects bricks) {
    _brickList = std::move(bricks);
    // The boss appears at once and the beams are for the others, hence the range from 1. An empty
    // list throws here.
    _brickList.at(0)->setActive(true);
    shakeCamera(5.0f, 10.0f, 0.15f, 0.35f);
    enterForBossMinions(1, static_cast<int>(_brickList.size()) - 1);
}

// The range refers to `_brickList`, so `play` must have filled it before.
void LavaBossEntranceSequence::enterForBossMinions(int start, int count) {
    stopRoutines();
    _beamDownEffects.release();
    startRoutine(shootBeams_Co(start, count));
}

void LavaBossEntranceSequence::enterPendingBricks(BrickObjects bricks) {
    stopRoutines();
    _beamDownEffects.release();
    startRoutine(raise_Co(std::move(bricks)));
}

void LavaBossEntranceSequence::enterLasers(BrickObjects lasers, Action completionCallback) {
    stopRoutines();
    _beamDownEffects.release();
    showUpEffect->flushBuffer();
    startRoutine(_beamDownEffects.carry_Co(std::move(lasers), std::move(completionCallback)));
}

Routine LavaBossEntranceSequence::shootBeams_Co(int start, int count) {
    co_await nextFrame();
    for (int batch = 0; batch < roundToInt(static_cast<float>(count) / BeamsAtATime); ++batch) {
        co_await waitSeconds(spawnInterval);
        const int first = start + batch * BeamsAtATime;
        for (int i = first; i < std::min(first + BeamsAtATime, count); ++i)
            _shootBeamTo(_brickList.front()->position(), _brickList[i]->position());
    }
    // `start` and `count` mark the bricks to raise: 1 and 8 take indexes 1 to 8. Completion is
    // fired from inside `raise_Co`.
    co_await raise_Co(BrickObjects(_brickList.begin() + start, _brickList.begin() + start + count));
}

// Takes the list by value, so it outlives the caller across the wait. The bricks rise together and
// share one wait; an empty list still waits and completes.
Routine LavaBossEntranceSequence::raise_Co(BrickObjects bricks) {
    showUpEffect->flushBuffer();
    for (const Ref<Object>& brick : bricks) {
        brick->setActive(true);
        showUpEffect->play(*brick, minionEntranceTime);
    }
    co_await waitSeconds(minionEntranceTime);
    OnEntranceCompletion();
}

/// From the emitter that faces the target best, as seen on the board: depth does not count.
void LavaBossEntranceSequence::_shootBeamTo(Vec3 center, Vec3 target) const {
    const Vec2 toTarget(target - center);
    // Offsets are normalized so that their direction alone decides. Towards (1, 3), an emitter at
    // (2, 0) scores 1 and one at (0, 1) scores 3, so the second fires. There must be at least one
    // offset.
    const auto facing = [&](Vec3 offset) { return glm::dot(normalized(Vec2(offset)), toTarget); };
    laserBeams->play(center + std::ranges::max(settings->spawnBeamOffsets, {}, facing), target);
}

void CrackingLights::show(int idx) {
    Image& light = *lightObjects.at(idx);
    const float scale = scales.at(idx);
    // The last fade left the light transparent and inactive, so both are undone before it grows
    // again.
    light.color = mainColor;
    light.object().setActive(true);
    light.object().setLocalScale(0.0f);
    cancelTweens(light.object());
    tweenScale(light.object(), Vec3(scale), scaleUpTime).ease(scaleUpCurve).onEnd(this, [this, &light, scale] {
        fadeAway(light, scale);
    });
}

void CrackingLights::fadeAway(Image& light, float scale) {
    const auto fade = [this, &light, scale](float t) {
        light.object().setLocalScale(lerp(scale, 0.0f, t));
        light.color = lerp(mainColor, mainColor.withAlpha(0.0f), fadeCurve(t));
    };
    tween(light.object(), scaleDownTime).onStep(this, fade).onEnd(light, [&light] { light.object().setActive(false); });
}

void LavaKillBossSequence::play() {
    spawner->removeItemBricks();
    // Stopping `slowTime_Co` halfway would skip its last line, so normal speed is restored here.
    Time::setScale(1.0f);
    stopRoutines();
    startRoutine(burst_Co());
}

void LavaKillBossSequence::onUpdate() {
    for (int i = 0; i < CrackCount; ++i)
        if (Input::keyPressed(static_cast<char>('1' + i)))
            crackingLights->show(i);
}

Routine LavaKillBossSequence::burst_Co() {
    constexpr float CrackInterval = 0.5f;
    constexpr float Suspense = 1.5f;
    constexpr float Aftermath = 1.0f;
    const Ref<Object> boss = spawner->bricks().at(0)->object();
    const Vec3 centre = boss->position();
    // Trembling has no end of its own; the id is kept to stop it before the boss vanishes.
    const RoutineId trembling = startRoutine(tremble_Co(boss));

    crackingLights->object().setPosition(Vec2(centre));
    // The burst comes after 3 seconds: three cracks at 0.5 each, then 1.5 of suspense.
    for (int i = 0; i < CrackCount; ++i) {
        crackingLights->show(i);
        co_await waitSeconds(CrackInterval);
    }
    co_await waitSeconds(Suspense);

    trembling.stop();
    boss->setActive(false);
    bossExplodeEffectObj->setPosition(Vec2(centre));
    bossExplodeEffectObj->setActive(true);
    QuellmoorGame::Instance->audioPlayer->playOnce(explosionSfx);
    // Not awaited, so that the wave spreads while time is slow.
    startRoutine(slowTime_Co());
    co_await sweep_Co(centre);
    co_await waitSeconds(Aftermath);
    OnCompletion();
}

Routine LavaKillBossSequence::tremble_Co(Ref<Object> boss) {
    constexpr float Swell = 1.03f;
    constexpr float HalfPeriod = 0.1f;
    // Each frame scales this first size, not the last one, so the swelling does not build up.
    const Vec3 scale = boss->localScale();
    for (float time = 0.0f;; time += Time::delta()) {
        boss->setLocalScale(scale * lerp(1.0f, Swell, bossShakeCurve(pingPong(time / HalfPeriod))));
        co_await nextFrame();
    }
}

Routine LavaKillBossSequence::slowTime_Co() {
    constexpr float SlowScale = 0.25f;
    constexpr float SlowTime = 2.0f;
    Time::setScale(SlowScale);
    // Counted in real time: 2 seconds on the slowed clock would last 8 at a quarter of the speed.
    co_await waitUnscaled(SlowTime);
    Time::setScale(1.0f);
}

Routine LavaKillBossSequence::sweep_Co(Vec3 centre) {
    constexpr float ScalePerUnit = 1.44f;
    constexpr int BrickScore = 10;
    // The loop below stops at the first brick out of reach, so it needs the list ordered by
    // distance.
    spawner->sortByRange();
    const BrickObjects bricks = spawner->SpawnedBricks();
    shockwaveTr->setPosition(centre);
    shockwaveTr->setLocalScale(0.0f);

    // Leaves out the boss, which must still be first after the sort. `next` lives across frames,
    // so a brick is broken and scored once.
    std::size_t next = 1;
    for (float t = 0.0f, reach = 0.0f; reach < shockwaveDistance;) {
        co_await nextFrame();
        t += Time::delta() / shockwaveTime;
        // The curve must reach 1, or the wave falls short of `shockwaveDistance` and the loop does
        // not end. At distance 20 and a curve value of 0.5, the reach is 10 and the scale 14.4.
        reach = shockwaveDistance * shockwaveCurve(t);
        shockwaveTr->setLocalScale(reach * ScalePerUnit);
        for (; next < bricks.size() && glm::distance(bricks[next]->position(), centre) <= reach; ++next) {
            bricks[next]->setActive(false);
            control->addBrokenBrick(*bricks[next], BrickScore, 1.0f);
        }
    }
    shockwaveTr->setActive(false);
}

} // namespace Tarvend::Quellmoor

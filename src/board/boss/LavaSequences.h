#pragma once

#include "board/effects/Entrances.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {

class LaserBeamEffects;
class ShootBalls;
class SpawnRandomBricks;
struct CentralConfig;

// Scripted presentations for a boss. They are complete in themselves; no level of the game plays one.

class BossEntranceSequence : public Component {
public:
    Event<> OnEntranceCompletion;

    /// The boss comes first in the list.
    virtual void play(BrickObjects bricks) = 0;
    /// For a range of the list that `play` was given.
    virtual void enterForBossMinions(int start, int count) = 0;
    virtual void placePendingTiles(const BrickObjects& bricks) = 0;
    virtual void enterPendingBricks(BrickObjects bricks) = 0;
};

class KillBossSequence : public Component {
public:
    Event<> OnCompletion;

    /// The boss is the board's first brick.
    virtual void play() = 0;
};

/// The boss fires beams at the places of its bricks, which then rise there.
class LavaBossEntranceSequence : public BossEntranceSequence {
public:
    const CentralConfig* settings = nullptr;
    Ref<ShowUpEffects> showUpEffect;
    Ref<LaserBeamEffects> laserBeams;
    Template beamDownEffectPrefab;
    float minionEntranceTime = 1.0f;
    float spawnInterval = 0.15f;

    void play(BrickObjects bricks) override;
    void enterForBossMinions(int start, int count) override;
    void placePendingTiles(const BrickObjects&) override {}
    void enterPendingBricks(BrickObjects bricks) override;
    void enterLasers(BrickObjects lasers, Action completionCallback);

private:
    void onCreate() override;
    Routine shootBeams_Co(int start, int count);
    Routine raise_Co(BrickObjects bricks);
    void _shootBeamTo(Vec3 center, Vec3 target) const;

    BrickObjects _brickList;
    BeamDownEffects _beamDownEffects;
};

/// Rays of light that break out of something, and fade.
class CrackingLights : public Component {
public:
    std::vector<Ref<Image>> lightObjects;
    std::vector<float> scales;
    float scaleUpTime = 0.1f;
    float scaleDownTime = 0.9f;
    Color mainColor;
    Curve scaleUpCurve, fadeCurve;

    void show(int idx);

private:
    void fadeAway(Image& light, float scale);
};

/// The boss cracks and bursts, time slows, and a shock wave breaks every brick it reaches.
class LavaKillBossSequence : public KillBossSequence {
public:
    Ref<SpawnRandomBricks> spawner;
    Ref<ShootBalls> control;
    Ref<CrackingLights> crackingLights; ///< Three of them.
    Ref<Object> bossExplodeEffectObj, shockwaveTr;
    Curve bossShakeCurve, shockwaveCurve;
    float shockwaveTime = 1.0f;
    float shockwaveDistance = 20.0f;
    ResourceKey explosionSfx;

    void play() override;

private:
    void onUpdate() override;
    Routine burst_Co();
    Routine tremble_Co(Ref<Object> boss);
    Routine slowTime_Co();
    Routine sweep_Co(Vec3 centre);
};

} // namespace Tarvend::Quellmoor

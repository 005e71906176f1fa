#pragma once

#include "board/Brick.h"
#include "core/levels/GameType.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {

class ShootBalls;
class SpawnRandomBricks;
struct LevelConfig;

/// How the faces of bricks show what a boss has done to them.
namespace BossTint {
inline constexpr Color Heated{1.0f, 0.15f, 0.1f};
inline constexpr Color Charged{1.0f, 0.92f, 0.016f};
} // namespace BossTint

/// What the boss's clips call.
class BossAnimEvents : public Component {
public:
    Ref<SpawnRandomBricks> spawner;
    Ref<Brick> bossObj;
    Ref<Object> bossExplosion;
    ResourceKey bossShield, bossAttack, bossExplode;

    void magmaReset() const;
    /// Sinks the boss out of the balls' way, or brings it back.
    void Vanish() const;
    void endBossAction() const;
    void endLevel() const;
    void playShieldSound() const;
    void playAttackSound() const;
    void playExplodeSound() const;
};

/// The boss's look: the body and eyes of its kind, its jail, and its distress when nearly beaten.
class BossComponent : public Component {
public:
    Ref<Object> baseTr, iceTr; ///< Scaled with the boss.
    Ref<Animator> anim;
    Ref<BossAnimEvents> bossAnims;
    Ref<Object> outline; ///< Shown while it is dying.
    Ref<Image> bossBG;
    std::vector<Ref<Image>> eyeRenders;
    std::vector<Sprite> bossBases, bossEyes; ///< By kind; the storm boss takes the first.
    Ref<Object> sandEffect, desertBossStuff, spaceBossStuff;
    std::vector<Ref<Object>> spaceBallEffect; ///< One for each ball it holds.
    Ref<Object> spaceBossText;                ///< On the HUD.
    float textRiseSpeed = 0.025f;             ///< World units a frame.

    LevelTheme levelTheme = LevelTheme::Tutorial;
    int turnsPerDescent = 1;

    void InitBossComponent(Brick& boss, const LevelConfig& config, SpawnRandomBricks& board);
    bool critical() const;
    void updateSpaceBossText(bool jailBreak);

private:
    void onUpdate() override;
    void placeText() const;

    Ref<HealthComponent> hc;
    Ref<SpawnRandomBricks> spawner;
    float startingHeath = 0.0f;
    Vec3 _textPosition{};
};

/// What the clip of the boss's explosion calls.
class BossExplosionAnimationEvents : public Component {
public:
    Ref<ShootBalls> sb;

    void ClearMap() const;
    void EndLevel() const;
};

/// The boss in a level's preview.
class BossPreviewIconComponent : public Component {
public:
    Ref<Object> twoByTwo, threeByThree;
};

class BossTag : public Component {};

/// For those who work on bosses: R without B loads the level again.
class BreakBossTest : public Component {
    void onUpdate() override;
};

} // namespace Tarvend::Quellmoor

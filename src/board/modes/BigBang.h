#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor {

class BigBangManager;
class ShootBalls;
struct LevelConfig;

inline namespace UI {
class ScoreDisplay;
}

/// Dims the meter while the player aims.
class BigBangUIFader : public Component {
public:
    float fadeTime = 0.2f;
    Color dark, light, charged;

    void Init(BigBangManager& manager);
    void fadeOut() { fadeTo(0.0f); }
    void fadeIn() { fadeTo(1.0f); }

private:
    void onUpdate() override;
    void fadeTo(float brightness);

    Ref<BigBangManager> bbm;
    float colorLerpPercent = 1.0f;
};

/// The meter of a level's goal: cores, turns or the hole. When it is full, the big bang is due.
class BigBangManager : public Component {
public:
    Ref<Image> fill, back, icon, explosion;
    Ref<Label> percent;
    Ref<Object> ramp; ///< Shown while the meter is full.
    Ref<BigBangUIFader> fader;
    float updateTime = 1.0f;
    Curve updateCurve;
    ResourceKey fullChargeSound;

    float meterMax = 1.0f;
    float currentMeter = 0.0f;  ///< As shown,
    float _targetCharge = 0.0f; ///< and what that is on its way to.
    Color scoreEffectColor;
    bool dontExplode = false; ///< The level is ending anyway.

    void Init(const LevelConfig& config, ShootBalls& sb);
    void updateScore();
    /// At once, and without arming the big bang.
    void ForceMeter(int meter);
    bool fullyCharged() const { return meterMax <= currentMeter; }

private:
    void onUpdate() override;
    void showMeter(float value);
    void armWhenFull() const;

    Ref<ShootBalls> shoot;
};

/// The finale of a full meter. Its clip sets off mines over one region of the board after another.
class BigBangHandler : public Component {
public:
    Ref<ShootBalls> sb;
    Ref<ScoreDisplay> scoreDisplay;
    std::vector<Ref<Animator>> mines;
    ResourceKey bigBangSound;
    int maxExplosions = 4; ///< The index of the last.
    int currentExplosions = 0;

    void survivalEnd();
    void endLevel();

private:
    void onUpdate() override;

    bool endPending = false;
};

/// Ends a level after a finale: through the explosion bonus, if there is one.
void endLevelAfterBang(ShootBalls& sb);

} // namespace Tarvend::Quellmoor

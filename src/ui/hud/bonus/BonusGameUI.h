#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

#include <array>

namespace Tarvend::Quellmoor {
class ShakeEffect;
}

namespace Tarvend::Quellmoor::inline UI {

/// The meter of a bonus level: bricks broken out of all. A full meter is the jackpot.
class BonusGameUI : public Component {
public:
    Ref<Image> bgImg;
    std::array<Sprite, 2> bgs; ///< Before the jackpot, and after.
    Ref<Label> brickText, prizeText;
    Color textColor, meterOutlineColor;
    Ref<Object> rays;
    std::vector<Ref<ShakeEffect>> shakers;
    Ref<Image> meterBorder, meter;
    Curve curve;
    float updateTime = 0.2f;
    Ref<Animator> anim;
    std::array<ResourceKey, 2> jackPotSounds;
    Ref<ParticleSystem> glassParticle, coinParticle;

    int maxBricks = 0;
    int currentBricks = 0;

    void Init(int bricksInLevel);
    void BreakBrick();

private:
    void showMeter(float bricks);
    void showCount();
    void dress(bool jackpot);
    void celebrate();

    float brickValue = 0.0f; ///< What the meter shows on its way to `currentBricks`.
};

} // namespace Tarvend::Quellmoor::inline UI

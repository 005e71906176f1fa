/*
 * Keeps the brick count of a running bonus level and lets the meter trail behind it. Init must
 * come first, since it sets the total that the fill is measured against. BreakBrick updates the
 * number at once, sends the meter after it, and celebrates when the count reaches the total; no
 * coins are granted here.
 */
#include "ui/hud/bonus/BonusGameUI.h"

#include "core/App.h"
#include "core/motion/ShakeEffect.h"

namespace Tarvend::Quellmoor::inline UI {

void BonusGameUI::Init(int bricksInLevel) {
    cancelTweens(object());
    maxBricks = bricksInLevel;
    currentBricks = 0;
    showMeter(0.0f);
    showCount();
    dress(false);
    for (const auto& shaker : shakers)
        shaker->object().setLocalScale(1.0f);
}

void BonusGameUI::BreakBrick() {
    ++currentBricks;
    showCount();
    cancelTweens(object());
    // Starts from what the meter shows now, so quick breaks do not make it jump: at 3.4 when the
    // fifth brick breaks, it runs from 3.4 to 5.
    tween(object(), updateTime)
        .values(brickValue, currentBricks)
        .ease(curve)
        .unscaled()
        .onStep(this, &BonusGameUI::showMeter);
    if (currentBricks >= maxBricks)
        celebrate();
}

void BonusGameUI::showMeter(float bricks) {
    brickValue = bricks;
    meter->fillAmount = inverseLerp(0.0f, maxBricks, bricks);
}

void BonusGameUI::showCount() {
    brickText->text = fmt::format("{}/{}", currentBricks, maxBricks);
}

void BonusGameUI::dress(bool jackpot) {
    bgImg->sprite = bgs[jackpot];
    rays->setActive(jackpot);
    prizeText->color = jackpot ? Color::white() : textColor;
    meterBorder->color = jackpot ? Color::white() : meterOutlineColor;
    glassParticle->object().setActive(jackpot);
    coinParticle->object().setActive(jackpot);
}

void BonusGameUI::celebrate() {
    // Comes first because it activates the objects of the two particle systems played below.
    dress(true);
    for (const auto& shaker : shakers)
        shaker->Scale();
    for (const ResourceKey sound : jackPotSounds)
        QuellmoorGame::Instance->audioPlayer->playOnce(sound);
    anim->setTrigger("Jackpot");
    glassParticle->play();
    coinParticle->play();
}

} // namespace Tarvend::Quellmoor::inline UI

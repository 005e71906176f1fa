/*
 * Drives the boss's two health bars and the wind streaks. Both bars take their target from
 * `currentHealth`, which falls to 0 once `endPending` is set, whatever the health component says.
 * The wind keeps one side visible at a time, and `onUpdate` moves the streaks of that side alone.
 */
#include "board/boss/BossUI.h"

namespace Tarvend::Quellmoor {

void BossUI::InitBossUI(HealthComponent& health) {
    hc = health;
    maxHealth = static_cast<float>(health.maxValue);
    endPending = false;
    // A tween still running from before would overwrite the fill set below.
    cancelTweens(redHealthBar->object());
    cancelTweens(greenHealthBar->object());
    redHealthBar->fillAmount = greenHealthBar->fillAmount = currentHealth() / maxHealth;
}

void BossUI::updateBossHealth(bool red) {
    if (!hc)
        return;
    Image& bar = red ? *redHealthBar : *greenHealthBar;
    cancelTweens(bar.object());
    tween(bar.object(), red ? redUpdateTime : greenUpdateTime)
        .values(bar.fillAmount, currentHealth() / maxHealth)
        .ease(curve)
        .unscaled()
        .onStep(bar, [&bar](float fill) { bar.fillAmount = fill; });
}

float BossUI::currentHealth() const {
    return hc && !endPending ? static_cast<float>(hc->value) : 0.0f;
}

void BossUI::onUpdate() {
    // With a maximum of 200 and a threshold of 0.25, the bar pulses from 50 down.
    const bool flashes = currentHealth() <= maxHealth * flashThresholdPercent;
    greenHealthBar->color =
        lerp(greenHealthColor, greenHealthColorLight, flashes ? pingPong(Time::scaled() * lerpSpeed) : 0.0f);
    // Holds the bar empty against any tween that is still filling it.
    if (endPending)
        greenHealthBar->fillAmount = 0.0f;
}

void WindManager::InitWind(bool onRight) {
    right = onRight;
    activeSpeed = speed;
    showSide();
}

void WindManager::SwitchWind() {
    right = !right;
    showSide();
}

void WindManager::SpeedUp() {
    blow(3.0f, 0.75f);
}

void WindManager::SlowDown() {
    blow(1.0f, 0.25f);
}

void WindManager::blow(float speedFactor, float alpha) {
    // The factor applies to the base `speed`, not to `activeSpeed`, so repeated calls do not add
    // up: at speed 1, two calls of `SpeedUp` still give 3.
    activeSpeed = speed * speedFactor;
    for (const Ref<Image>& streak : right ? rightWinds : leftWinds)
        streak->color.a = alpha;
}

void WindManager::showSide() const {
    rightWindObj->setActive(right);
    leftWindObj->setActive(!right);
}

void WindManager::onUpdate() {
    for (const Ref<Image>& streak : right ? rightWinds : leftWinds) {
        const Vec2 next = streak->object().anchoredPosition() - Vec2(0.0f, activeSpeed);
        // A streak restarts exactly at `startY`, dropping the overshoot: with `minY` -100, one
        // that would land at -102 goes to `startY`.
        streak->object().setAnchoredPosition({next.x, next.y < minY ? startY : next.y});
    }
    if (Input::keyPressed('J'))
        SwitchWind();
    if (Input::keyPressed('W'))
        SpeedUp();
    if (Input::keyPressed('Q'))
        SlowDown();
}

} // namespace Tarvend::Quellmoor

/*
 * Finds where a ray meets a level's button, and runs the button's effects and unlocking. A touch
 * arrives as onPress, then onRelease, then onSelect if it was a tap. A release leaves the effects
 * up until the next onUpdate, so that onSelect can still keep them. While _locked is set, all
 * three do nothing.
 */
#include "menus/trail/LevelButton.h"

#include "menus/trail/MapSceneControl.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {
constexpr float UnlockPopTime = 0.3f;
constexpr float BeamGrowTime = 0.3f;
constexpr float UnlockEffectTime = 1.0f;
constexpr float EffectPopTime = 0.2f;
} // namespace

std::optional<float> LevelButton::distanceAlong(const Ray& ray) const {
    const Vec3 toButton = btnTr->position() - ray.origin;
    const Vec3 direction = normalized(ray.direction);
    const float along = glm::dot(toButton, direction);
    // What remains of toButton beyond its part along the ray is its distance from the ray. With a
    // radius of 1, a button 10 ahead and 0.5 aside is hit at 10; one behind the origin is missed.
    const bool hit = along > 0.0f && glm::length(toButton - direction * along) <= pickRadius;
    return hit ? std::optional(along) : std::nullopt;
}

void LevelButton::onPress() {
    if (!_locked)
        showEffects(true);
}

void LevelButton::onRelease() {
    if (!_locked)
        _cancelPending = true;
}

void LevelButton::onSelect() {
    if (_locked)
        return;
    _cancelPending = false;
    OnSelectionEvent();
}

void LevelButton::onUpdate() {
    if (std::exchange(_cancelPending, false))
        showEffects(false);
}

void LevelButton::gotoLevel() {
    control->gotoLevel(levelIdx);
}

void LevelButton::lockButton() {
    _locked = true;
    // The indicator belongs to the open state: hidden here, it pops up on unlocking.
    lockedIndicator->setActive(false);
}

void LevelButton::unlockButton() {
    _locked = false;
    popIndicator(UnlockPopTime);
}

void LevelButton::playUnlockEffect() {
    lockedIndicator->setActive(false);
    showEffects(true);
    lightBeamObj->setLocalScale({1.0f, 0.0f, 1.0f});
    tweenScale(*lightBeamObj, Vec3(1.0f), BeamGrowTime);
    // _locked is cleared in endUnlockEffect, so a locked button takes no tap until then.
    delayedCall(object(), UnlockEffectTime, {this, &LevelButton::endUnlockEffect});
}

void LevelButton::endUnlockEffect() {
    popIndicator(EffectPopTime);
    showEffects(false);
    _locked = false;
}

void LevelButton::popIndicator(float duration) {
    lockedIndicator->setActive(true);
    // An earlier tween still running would fight the new one over the scale.
    cancelTweens(*lockedIndicator);
    lockedIndicator->setLocalScale(0.0f);
    tweenScale(*lockedIndicator, Vec3(1.0f), duration).ease(Ease::outBack);
}

void LevelButton::showEffects(bool shown) {
    whirlpoolObj->setActive(shown);
    lightBeamObj->setActive(shown);
}

void LevelButton::setScoreRanks(int rank) {
    starGroup->setActive(rank > 0);
    for (int i = 0; i < std::ssize(stars); ++i)
        stars[i]->color = i < rank ? onColor : offColor;
}

} // namespace Tarvend::Quellmoor::inline UI

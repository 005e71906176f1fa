/*
 * Runs two effects from the frame update, each with its own timer: a sideways shake of the
 * component's object and a change of size of the scaled one. `Shake` and `Scale` only set them up.
 */
#include "core/motion/ShakeEffect.h"

namespace Tarvend::Quellmoor {

void ShakeEffect::Shake(float time) {
    timer = 0.0f;
    timerMax = time;
    shake = true;
}

void ShakeEffect::Scale() {
    // A call during a running effect keeps the size stored at its start; otherwise a half-changed
    // size would become the new original.
    if (!std::exchange(scale, true))
        origScale = scaled().localScale();
    scaleTimer = 0.0f;
    newScale = origScale * scaleMod;
    if (scaleUp)
        scaled().setLocalScale(newScale);
}

void ShakeEffect::onStart() {
    originX = object().position().x;
}

void ShakeEffect::onUpdate() {
    if (shakeObject)
        advanceShake();
    if (scale)
        advanceScale();
}

void ShakeEffect::advanceShake() {
    Vec3 position = object().position();
    timer += Time::delta();
    // Once the time is up, x is put back to its starting value in every frame while `shakeObject`
    // is set.
    if (timer > timerMax) {
        shake = false;
        position.x = originX;
    }
    if (shake)
        position.x += mod * speed * Time::delta();
    if (std::abs(position.x) > dist)
        mod = -mod;
    object().setPosition(position);
}

void ShakeEffect::advanceScale() {
    scaleTimer += Time::delta();
    const float progress = scaleTimer / scaleTimerMax;
    scaled().setLocalScale(scaleUp ? lerp(origScale, newScale, progress) : lerp(newScale, origScale, progress));
    // Tested after the size is set, so the frame that passes the end still gets its step.
    scale = scaleTimer <= scaleTimerMax;
}

} // namespace Tarvend::Quellmoor

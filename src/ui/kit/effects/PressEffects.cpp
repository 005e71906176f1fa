/*
 * Gives a button its pressed look at once and takes it back on release, either directly or with a
 * spring tween. The springing effects keep their tween in the shared handle, and a new press
 * cancels it before setting the pressed state, so that the old spring does not go on writing over
 * it.
 */
#include "ui/kit/effects/PressEffects.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

/// A spring-back shorter than this is skipped.
constexpr float ShortestSpring = 0.005f;

} // namespace

void PressReleaseScaleEffect::onPressed() {
    constexpr Color Darkened{0.73f, 0.73f, 0.73f};
    if (Image* image = darkenedImage()) {
        // Keeps the colour found on the first darkening press. A second press without a release
        // would otherwise store the darkened colour as the normal one.
        _oldColor = _oldColor.value_or(image->color);
        image->color = Darkened;
    }
    stopSpring();
    // An axis at 1 takes the full scale and an axis at 0 stays at 1: with 0.95 and the axis (1, 0,
    // 0) the targets get (0.95, 1, 1).
    scaleTargets(1.0f - scaleAxis * (1.0f - pressedScale));
}

void PressReleaseScaleEffect::onReleased() {
    if (scaleUpTime < ShortestSpring) {
        scaleTargets(Vec3(1.0f));
    } else {
        scaleTargets(Vec3(pressedScale));
        _spring = tween(object(), scaleUpTime)
                      .values(pressedScale, 1.0f)
                      .ease(Ease::outBack)
                      .unscaled()
                      .onStep(this, [this](float scale) { scaleTargets(Vec3(scale)); });
    }
    if (Image* image = darkenedImage(); image && _oldColor)
        image->color = *_oldColor;
}

Image* PressReleaseScaleEffect::darkenedImage() const {
    return changeColorOnPress ? object().get<Image>() : nullptr;
}

void PressReleaseScaleEffect::scaleTargets(Vec3 scale) const {
    for (const auto& target : targetTrList)
        target->setLocalScale(scale);
}

void PressReleaseColorEffect::onPressed() {
    // An image that already has the pressed colour is left alone, or that colour would become the
    // one to restore.
    if (targetImage->color != pressedColor)
        _oldColor = std::exchange(targetImage->color, pressedColor);
}

void PressReleaseFillEffect::onPressed() {
    cancelTweens(*fillerTr);
    fillerTr->setActive(true);
    fillerTr->setLocalScale(startScale);
    tweenScale(*fillerTr, Vec3(filledScale), fillTime).unscaled();
}

void PressReleaseFillEffect::onReleased() {
    cancelTweens(*fillerTr);
    fillerTr->setActive(false);
}

void PressReleasePushEffect::onPressed() {
    stopSpring();
    lift(0.0f);
}

void PressReleasePushEffect::onReleased() {
    if (moveBackTime < ShortestSpring)
        return lift(releasedOffset);
    lift(0.0f);
    _spring = tween(object(), moveBackTime)
                  .values(0.0f, releasedOffset)
                  .ease(Ease::outBack)
                  .unscaled()
                  .onStep(this, &PressReleasePushEffect::lift);
}

// Writes an absolute height and keeps x, so the targets rest at releasedOffset, whatever height
// they were laid out at.
void PressReleasePushEffect::lift(float height) {
    for (const auto& target : targetTrList)
        target->setAnchoredPosition({target->anchoredPosition().x, height});
}

} // namespace Tarvend::Quellmoor::inline UI

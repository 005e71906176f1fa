/*
 * Speeds each ball up along the reclaim line's forward until its y is at or below the line's, then
 * thaws it and hands it to onLanded.
 */
#include "play/FallingBalls.h"

#include "play/BallComponents.h"

namespace Tarvend::Quellmoor {

void FallingBalls::onUpdate() {
    for (FallingComponent& fall : _fallingBalls)
        advance(fall);
    std::erase_if(_fallingBalls, [](const FallingComponent& fall) { return !fall.tr; });
}

void FallingBalls::advance(FallingComponent& fall) const {
    if (!fall.tr)
        return;
    Object& ball = *fall.tr;
    fall.speed += Time::delta() * fallAcceleration;
    ball.setPosition(ball.position() + reclaimLineTr->forward() * fall.speed * Time::delta());
    if (ball.position().y > reclaimLineTr->position().y)
        return;

    // Only marks the entry. onUpdate erases it after its loop, which erasing here would upset.
    fall.tr = nullptr;
    ball.require<BallTextureComponent>().thaw();
    onLanded(ball);
}

} // namespace Tarvend::Quellmoor

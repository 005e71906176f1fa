#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Shakes its object sideways, or pops `tr` in size, on game time.
class ShakeEffect : public Component {
public:
    Ref<Object> tr; ///< By default its own object.
    bool shakeObject = false;
    float speed = 5.0f;
    float dist = 0.03f;   ///< The shake turns round this far from the world's x = 0.
    bool scaleUp = false; ///< Grows to `scaleMod` times its size, instead of shrinking back from there.
    float scaleMod = 3.0f;
    float scaleTimerMax = 1.0f;

    void Shake(float time);
    void Scale();

private:
    void onStart() override;
    void onUpdate() override;
    void advanceShake();
    void advanceScale();
    Object& scaled() const { return tr ? *tr : object(); }

    bool shake = false;
    float timer = 0.0f;
    float timerMax = 0.0f;
    float mod = 1.0f;
    float originX = 0.0f;

    bool scale = false;
    float scaleTimer = 0.0f;
    Vec3 origScale{1.0f};
    Vec3 newScale{1.0f};
};

} // namespace Tarvend::Quellmoor

#pragma once

#include "helpers/Engine.h"
#include "helpers/ResourceKey.h"

namespace Tarvend::Quellmoor::inline UI {

/// A flash with a sound, for a power-up that has no show of its own on the board.
class HourglassEffect : public Component {
public:
    Ref<Image> image;
    Ref<Object> frozenEffectObj; ///< Optional: what stays on the screen while the power-up lasts.
    ResourceKey sfxKey;
    float stayDuration = 1.0f;
    Event<> OnEffectComplete;

    void start();
    void endEffect();

private:
    void onUpdate() override;
    void finish();
};

/// The show of a turn being wound back. Its clip tells the level when it has played.
class RetryEffect : public Component {
public:
    Ref<Animator> animCtrl;

    void start();
    void end();

private:
    Routine end_Co();
};

} // namespace Tarvend::Quellmoor::inline UI

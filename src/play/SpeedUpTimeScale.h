#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Hurries a volley that drags on. Only the balls go faster: the engine's time scale is left alone.
class SpeedUpTimeScale : public Component {
public:
    float speedUpInterval = 5.0f; ///< Unscaled seconds, not counting a pause.
    float speedUpFactor = 2.0f;
    float maxTimeScale = 10.0f;
    float scaleUpTime = 0.5f;
    Event<> OnScaleUpBegin;
    Event<> OnScaleUpEnd;
    Ref<Object> speedUpGroup;
    Ref<Label> speedUpLabel;

    float currentScale = 1.0f;

    void startTracking();
    void stopTracking();

private:
    void onUpdate() override;
    void beginRamp();
    void advanceRamp();
    void endRamp();

    float _speedUpTimer = 0.0f;
    bool _scalingUp = false;
    float _scaleUpTicks = 0.0f;
    float _fromScale = 1.0f;
    float _toScale = 1.0f;
};

} // namespace Tarvend::Quellmoor

#pragma once

#include "helpers/Engine.h"

// Decoration that follows the tilt of the device.

namespace Tarvend::Quellmoor {

/// The pull on the device along the screen's x and y, in units of gravity. A desktop stands still, so this is zero
/// unless something feeds it.
Vec2& accelerometer();

/// Something that a `TiltTransformSystem` moves.
class ITiltTransformComponent : public Component {
public:
    /// `t` runs from 0 to 1.
    virtual void update(float t) = 0;
};

/// Turns its target with the tilt.
class TiltRotateAxis : public ITiltTransformComponent {
public:
    Ref<Object> targetTr;
    Vec2 angleLimit{}; ///< The degrees at 0 and at 1.
    Vec3 rotateAxis{1.0f, 0.0f, 0.0f};
    Curve rotateCurve;

    void update(float t) override;
};

/// Shifts its target with the tilt.
class TiltTranslateAxis : public ITiltTransformComponent {
public:
    Ref<Object> targetTr;
    Vec2 offsetLimit{}; ///< The offsets at 0 and at 1.
    Vec3 translateAxis{0.0f, 0.0f, 1.0f};
    Curve moveCurve;

    void update(float t) override;
};

/// Learns how the device is held, and then tells its components how far it is tilted from there.
class TiltTransformSystem : public Component {
public:
    float sensitivity = 0.5f;
    float initialTime = 1.0f; ///< Seconds of learning.
    Vec2 valueLimit{};        ///< The degrees that count as 0 and as 1.
    std::vector<Ref<ITiltTransformComponent>> components;

private:
    struct Calibration {
        float sum = 0.0f;
        int count = 0;
        float seconds = 0.0f;

        float baseValue() const { return sum / static_cast<float>(count); }
    };

    void onEnable() override;
    void onDisable() override { updateComponents(0.0f); }
    void onLateUpdate() override;
    void updateComponents(float t) const;

    Calibration _calibration;
    bool _ready = false;
    float _sampleMinus1 = 0.0f;
    float _sampleMinus2 = 0.0f;
};

/// Lets its target slide with the tilt over the ground plane (x and z), within the rectangle between two markers.
class MovingBackground : public Component {
public:
    Ref<Object> targetTr;
    Ref<Object> limitTrA;
    Ref<Object> limitTrB;
    float moveSpeed = 5.0f;

private:
    void onCreate() override;
    void onUpdate() override;

    Rect _limitingArea;
};

} // namespace Tarvend::Quellmoor

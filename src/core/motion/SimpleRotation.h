#pragma once

#include "helpers/Engine.h"

// Decoration that turns. Speeds are degrees a second, and a target that is not set is the component's own object.

namespace Tarvend::Quellmoor {

/// Spins on unscaled time.
class SimpleRotation : public Component {
public:
    explicit SimpleRotation(float speed = 180.0f) : speed(speed) {}

    Ref<Object> rotateTr;
    float speed;
    Vec3 axis{0.0f, 0.0f, 1.0f};

private:
    void onUpdate() override;
};

/// Spins on game time.
class SingleSpin : public Component {
public:
    Ref<Object> targetTr;
    Vec3 axis{};
    float rotateSpeed = 180.0f;

private:
    void onUpdate() override;
};

/// Spins about an axis on game time.
class RotateAxisComponent : public Component {
public:
    Ref<Object> axisTr;
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float angleSpeed = 720.0f;

private:
    void onUpdate() override;
};

/// Keeps a list of the spinners on some objects.
class RotateAxisSystem : public Component {
public:
    std::vector<Ref<Object>> existingTargets;

    void addTargets(const std::vector<Ref<Object>>& targetTrs);
    const std::vector<Ref<RotateAxisComponent>>& targets() const { return _targetList; }

private:
    void onCreate() override { addTargets(existingTargets); }

    std::vector<Ref<RotateAxisComponent>> _targetList;
};

/// Gives its target a random number of quarter turns about the up axis, once.
class RandomTriangleRotation : public Component {
public:
    Ref<Object> rotateTr;

private:
    void onCreate() override;
};

/// Turns a picture within its graphic, on game time.
class RotateTextureUV : public Component {
public:
    /// Sets the property of a graphic's look that has this name.
    Callback<const std::string&, float> targetMaterial;
    std::string propertyName = "_Rotation";
    float angleSpeed = 180.0f;

private:
    void onUpdate() override;

    float _angle = 0.0f;
};

/// Turns its object to face the camera.
class LookAtCamera : public Component {
public:
    Ref<Object> camTr; ///< By default the main camera's object.
    Vec3 lookCoeff{1.0f};
    bool keepLooking = true;

private:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override { look(); }
    void look();
};

} // namespace Tarvend::Quellmoor

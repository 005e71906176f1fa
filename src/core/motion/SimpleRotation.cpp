/*
 * Turns objects, or a picture's angle, a little in each frame from a speed and the frame's time.
 * The spinners multiply a small turn onto the present rotation, whereas the random quarter turn
 * and the camera-facing one replace the local rotation.
 */
#include "core/motion/SimpleRotation.h"

#include "core/motion/Rotation.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr Vec3 Up{0.0f, 1.0f, 0.0f};

Object& targetOf(const Component& component, const Ref<Object>& target) {
    return target ? *target : component.object();
}

} // namespace

void SimpleRotation::onUpdate() {
    // The axis isn't normalized here, so its length scales the speed: (0, 0, 2) at 180 turns 360
    // degrees a second.
    Rotation::turn(targetOf(*this, rotateTr), Rotation::fromEuler(axis * speed * Time::unscaledDelta()));
}

void SingleSpin::onUpdate() {
    Rotation::turn(targetOf(*this, targetTr), Rotation::fromEuler(axis * rotateSpeed * Time::delta()));
}

void RotateAxisComponent::onUpdate() {
    // `aboutAxis` normalizes the axis, so only its direction counts.
    Rotation::turn(targetOf(*this, axisTr), Rotation::aboutAxis(axis, angleSpeed * Time::delta()));
}

void RotateAxisSystem::addTargets(const std::vector<Ref<Object>>& targetTrs) {
    // Nothing checks for duplicates: an object passed twice is listed twice.
    for (const Ref<Object>& target : targetTrs)
        _targetList.emplace_back(target->get<RotateAxisComponent>());
}

void RandomTriangleRotation::onCreate() {
    targetOf(*this, rotateTr).setLocalRotation(Up * 90.0f * static_cast<float>(rng().range(0, 4)));
    setEnabled(false);
}

void RotateTextureUV::onUpdate() {
    // The remainder keeps the angle small, so it doesn't lose precision over time: 350 + 18
    // becomes 8.
    _angle = std::fmod(_angle + angleSpeed * Time::delta(), 360.0f);
    targetMaterial(propertyName, _angle);
}

void LookAtCamera::onEnable() {
    if (!camTr && Camera::main())
        camTr = Camera::main()->object();
}

void LookAtCamera::onStart() {
    look();
}

void LookAtCamera::look() {
    if (!camTr)
        return;
    // Without `keepLooking` this ends the updates after one look. It comes after the camera check,
    // so a component without a camera stays enabled and tries again.
    setEnabled(keepLooking);
    // The object faces against the camera's view direction, wherever the camera stands. A
    // `lookCoeff` of (1, 0, 1) drops the vertical part and keeps the object upright.
    const Vec3 forward = normalized(-camTr->forward() * lookCoeff);
    const Vec3 right = normalized(glm::cross(Up, forward));
    // A forward straight up or down gives no right axis, so the object keeps its rotation.
    if (right == Vec3(0.0f))
        return;
    const glm::mat3 facing(right, glm::cross(forward, right), forward);
    // The transpose of a rotation is its inverse, so this takes the parent's turn out and leaves
    // the local one.
    object().setLocalRotation(Rotation::toEuler(glm::transpose(Rotation::inWorld(*object().parent())) * facing));
}

} // namespace Tarvend::Quellmoor

/*
 * Maps between world and screen, and chooses the camera the world is seen through. Points go
 * through view, then projection, into the square -1..1, and from there to screen coordinates;
 * screenRay runs the same matrices backwards. Shake enters only in viewProjection, so pointing at
 * things stays steady while the picture moves.
 */
#include "engine/render/Camera.h"

#include "engine/base/RunLocal.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

constexpr float NearPlane = 0.3f;
constexpr float FarPlane = 1000.0f;
constexpr float Aspect = Screen::Width / Screen::Height;

RunLocal<std::vector<Ref<Camera>>> enabledCameras;

Vec3 project(const glm::mat4& matrix, Vec3 point) {
    // The division by w gives perspective its foreshortening, and an inverted projection needs it
    // as well.
    const Vec4 projected = matrix * Vec4(point, 1.0f);
    return Vec3(projected) / projected.w;
}

} // namespace

Camera* Camera::main() {
    // Nothing removes a camera when it is disabled; it is dropped here and returns through
    // onEnable, at the back.
    std::erase_if(*enabledCameras, [](const Ref<Camera>& camera) { return !camera || !camera->live(); });
    return enabledCameras->empty() ? nullptr : enabledCameras->back().get();
}

void Camera::onEnable() {
    enabledCameras->emplace_back(this);
}

glm::mat4 Camera::projection() const {
    if (_customProjection)
        return *_customProjection;
    // Both forms put the near plane at depth -1, where screenRay starts; a custom projection must
    // do the same.
    if (!orthographic)
        return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect, NearPlane, FarPlane);
    const Vec2 half{orthographicSize * Aspect, orthographicSize};
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, NearPlane, FarPlane);
}

glm::mat4 Camera::view() const {
    const glm::mat3 axes{object().right(), object().up(), object().forward()};
    // The axes are perpendicular and of unit length, so the transpose undoes the rotation. The
    // move to the origin applies first.
    return glm::translate(glm::mat4(glm::transpose(axes)), -object().position());
}

glm::mat4 Camera::viewProjection() const {
    // Placed between view and projection, the offset is in world units along the camera's own
    // axes.
    return projection() * glm::translate(glm::mat4(1.0f), Vec3(shakeOffset(), 0.0f)) * view();
}

Vec2 Camera::worldToScreen(Vec3 point) const {
    return Screen::Bounds.at(0.5f + 0.5f * Vec2(project(projection() * view(), point)));
}

Ray Camera::screenRay(Vec2 screenPoint) const {
    const glm::mat4 toWorld = glm::inverse(projection() * view());
    const Vec2 inSquare = 2.0f * screenPoint / Screen::Size - 1.0f;
    const Vec3 near = project(toWorld, Vec3(inSquare, -1.0f));
    constexpr float FarDepth = 0.99f; // Far enough for a steady direction, short of where precision ends.
    return {near, normalized(project(toWorld, Vec3(inSquare, FarDepth)) - near)};
}

Vec3 Camera::screenToWorld(Vec2 screenPoint, float z) const {
    const Ray ray = screenRay(screenPoint);
    // A ray parallel to the plane never meets it, and its origin is returned. From z = -9.7
    // straight ahead to z = 0, the distance is 9.7.
    return ray.direction.z == 0.0f ? ray.origin : ray.at((z - ray.origin.z) / ray.direction.z);
}

void Camera::shake(float magnitude, float roughness, float fadeIn, float fadeOut) {
    _shake = {magnitude, roughness, fadeIn, fadeOut, Time::scaled()};
}

Vec2 Camera::shakeOffset() const {
    if (!_shake)
        return {};
    const auto& [magnitude, roughness, fadeIn, fadeOut, startTime] = *_shake;
    const float age = Time::scaled() - startTime;
    if (age >= fadeIn + fadeOut)
        return {};
    // Neither fade can divide by zero: with fadeIn 0 the first branch is not taken, and with
    // fadeOut 0 the shake has already ended above.
    const float strength = age < fadeIn ? age / fadeIn : 1.0f - (age - fadeIn) / fadeOut;
    // Two separate paths through the noise, so that x and y do not move in step.
    const Vec2 noise{perlinNoise({age * roughness, 0.5f}), perlinNoise({7.5f, age * roughness})};
    return (2.0f * noise - 1.0f) * magnitude * strength;
}

} // namespace engine

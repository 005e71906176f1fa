#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Object.h"

#include <glm/mat4x4.hpp>

#include <optional>

namespace engine {

/// Looks along its object's z axis at everything that is not on a canvas. Place it at a negative z.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f; ///< Half the height of the view.
    float fieldOfView = 60.0f;     ///< Vertical, in degrees.

    /// The live camera that was enabled last, or null. A disabled camera still projects.
    static Camera* main();

    glm::mat4 projection() const;
    /// Overrides what the fields describe.
    void setProjection(const glm::mat4& projection) { _customProjection = projection; }

    Vec2 worldToScreen(Vec3 point) const;
    Ray screenRay(Vec2 screenPoint) const;
    /// Where the ray through a screen point meets the plane at depth `z`.
    Vec3 screenToWorld(Vec2 screenPoint, float z = 0.0f) const;

    /// Shakes the picture by up to `magnitude` world units, about `roughness` times a second, swelling and then dying
    /// away over the given seconds of game time. Only the picture moves: the conversions above do not.
    void shake(float magnitude, float roughness, float fadeIn, float fadeOut);

    /// From the world to the square -1..1, shake included.
    glm::mat4 viewProjection() const;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut, startTime;
    };

    void onEnable() override;
    glm::mat4 view() const;
    Vec2 shakeOffset() const;

    std::optional<glm::mat4> _customProjection;
    std::optional<Shake> _shake;
};

} // namespace engine

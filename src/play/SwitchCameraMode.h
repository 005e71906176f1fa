#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Blends a camera between the projections of two others, a flat one and one with perspective.
class SwitchCameraMode : public Component {
public:
    static constexpr const char* StoredModeKey = "UseOrthographic";

    Ref<Camera> targetCamera;
    Ref<Camera> orthographicRefCamera, perspectiveRefCamera;
    float transitTime = 0.5f;

    /// Changes only when a blend ends.
    bool UsingOrthographic() const { return _usingOrthographic; }
    void toggleMode() { switchTo(!_usingOrthographic, transitTime); }
    void toPerspective(float duration) { switchTo(false, duration); }
    void toOrthographic(float duration) { switchTo(true, duration); }

private:
    void onCreate() override;
    void switchTo(bool orthographic, float duration);
    void blend(float t);
    void finish();

    bool _usingOrthographic = false;
    glm::mat4 _fromMatrix{1.0f};
    glm::mat4 _toMatrix{1.0f};
};

} // namespace Tarvend::Quellmoor

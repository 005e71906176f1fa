/*
 * Takes a camera from one projection to another by mixing their matrices. A switch reads both ends
 * from the reference cameras and starts a tween, whose steps set the mix and whose end sets the
 * exact target and flips the mode.
 */
#include "play/SwitchCameraMode.h"

#include "engine/io/Preferences.h"

namespace Tarvend::Quellmoor {

void SwitchCameraMode::onCreate() {
    _usingOrthographic = Preferences::getInt(StoredModeKey, 0) == 1;
}

void SwitchCameraMode::switchTo(bool orthographic, float duration) {
    constexpr float ShortestBlend = 0.05f;
    if (orthographic == _usingOrthographic)
        return;
    _fromMatrix = (orthographic ? perspectiveRefCamera : orthographicRefCamera)->projection();
    _toMatrix = (orthographic ? orthographicRefCamera : perspectiveRefCamera)->projection();

    // The older tween goes first, even before a switch without a blend; otherwise it could write
    // over the new projection.
    cancelTweens(object());
    if (duration <= ShortestBlend)
        return finish();
    blend(0.0f);
    tween(object(), duration).onStep(this, &SwitchCameraMode::blend).onEnd(this, &SwitchCameraMode::finish);
}

void SwitchCameraMode::blend(float t) {
    targetCamera->setProjection(lerp(_fromMatrix, _toMatrix, t));
}

void SwitchCameraMode::finish() {
    Preferences::setInt(StoredModeKey, _usingOrthographic ? 1 : 0); // The mode that was left.
    targetCamera->setProjection(_toMatrix);
    _usingOrthographic = !_usingOrthographic;
}

} // namespace Tarvend::Quellmoor

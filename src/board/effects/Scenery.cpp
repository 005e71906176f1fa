/*
 * Stateless camera fitting and shake requests, plus small components that move background layers,
 * cycle a wall's texture and blink a zone. The components share no state: each reads its public
 * settings and writes straight to the objects it refers to.
 */
#include "board/effects/Scenery.h"

namespace Tarvend::Quellmoor {

void AdjustCameraSize::adjustToFitCameraCanvas(const Object& refTrA, const Object& refTrB) const {
    adjustToFit(Rect::spanning(refTrA.position(), refTrB.position()));
}

void AdjustCameraSize::adjustToFit(Rect container) const {
    Camera& camera = *targetCamera;
    const Vec3 cornerA = areaMarkerA->position();
    const Vec3 cornerB = areaMarkerB->position();
    const float ratio =
        getFitRatio(Rect::spanning(camera.worldToScreen(cornerA), camera.worldToScreen(cornerB)), container);
    if (!approximately(ratio, 1.0f)) {
        camera.orthographicSize *= ratio;
        if (bgTr)
            bgTr->setLocalScale(bgTr->localScale() * ratio);
    }

    // Half of the way: a level is fitted more than once.
    const float misfit = camera.screenToWorld(container.centre()).y - 0.5f * (cornerA.y + cornerB.y);
    // Measured after the zoom. Lowering the camera raises the board on screen, so a misfit of 2
    // moves it down by 1 and leaves 1 for the next call.
    camera.object().setPosition(camera.object().position() - Vec3(0.0f, 0.5f * misfit, 0.0f));
}

float AdjustCameraSize::getFitRatio(Rect area, Rect container) {
    // The larger ratio wins, so both sides fit: 600 by 900 in 500 by 600 gives max(1.2, 1.5) =
    // 1.5.
    return std::max(area.width() / container.width(), area.height() / container.height());
}

void DampedFollow::onCreate() {
    for (const Ref<Object>& layer : trList)
        _originPositions.push_back(layer->position());
}

void DampedFollow::onUpdate() {
    // Computed from the starting position, not the last one, so nothing accumulates. With factor
    // 0.5, origin 2 and camera 10, the layer sits at 6. The list must not grow after onCreate,
    // which stores one origin per layer.
    for (std::size_t i = 0; i < trList.size(); ++i)
        trList[i]->setPosition(_originPositions[i] + (cameraTr->position() - _originPositions[i]) * dampFactor);
}

void WallTextureEffect::onUpdate() {
    _t = repeat(_t + Time::unscaledDelta() / interval, 1.0f);
    Vec4 values(initialTiling, initialOffset);
    // The other three values are rewritten from the initial settings; propIdx must lie in 0 to 3.
    values[propIdx] = textureCurve(_t);
    targetRenderer->tiling = {values.x, values.y};
    targetRenderer->scroll = {values.z, values.w};
}

void HighlightDangerZone::onEnable() {
    _t = 0.0f;
    zoneImg->color = Color::white();
}

void HighlightDangerZone::onUpdate() {
    _t += Time::unscaledDelta() / interval;
    zoneImg->color.a = 1.0f - pingPong(_t);
}

void shakeCamera(float magnitude, float roughness, float fadeIn, float fadeOut) {
    constexpr float UnitsPerMagnitude = 0.15f;
    constexpr float JoltsPerRoughness = 4.0f;
    if (Camera* camera = Camera::main())
        camera->shake(magnitude * UnitsPerMagnitude, roughness * JoltsPerRoughness, fadeIn, fadeOut);
}

void shakeCameraForBlast() {
    // Reaches the camera as magnitude 0.75 and roughness 20.
    shakeCamera(5.0f, 5.0f, 0.05f, 0.15f);
}

} // namespace Tarvend::Quellmoor

#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

/// Zooms and shifts the board's camera so that the board fits the room that the HUD leaves.
class AdjustCameraSize : public Component {
public:
    Ref<Camera> targetCamera;
    Ref<Object> bgTr;                     ///< Scaled with the zoom; may be absent.
    Ref<Object> areaMarkerA, areaMarkerB; ///< Opposite corners of the board, in the world.

    /// The two are opposite corners of the room, on a canvas.
    void adjustToFitCameraCanvas(const Object& refTrA, const Object& refTrB) const;
    void adjustToFit(Rect container) const;
    /// By how much `area` must shrink to fit.
    static float getFitRatio(Rect area, Rect container);
};

/// Lets layers of the background follow the camera part of the way.
class DampedFollow : public Component {
public:
    std::vector<Ref<Object>> trList;
    Ref<Object> cameraTr;
    Vec3 dampFactor{1.0f}; ///< 0 stays put on that axis; 1 keeps up.

private:
    void onCreate() override;
    void onUpdate() override;

    std::vector<Vec3> _originPositions;
};

/// Cycles the tiling or the offset of a wall's picture, on unscaled time.
class WallTextureEffect : public Component {
public:
    Ref<Image> targetRenderer;
    float interval = 1.0f;
    Curve textureCurve;
    Vec2 initialTiling{1.0f};
    Vec2 initialOffset{0.0f};
    int propIdx = 2; ///< Tiling x and y, then offset x and y.

private:
    void onUpdate() override;

    float _t = 0.0f;
};

/// Blinks the zone before the loss line while it is shown.
class HighlightDangerZone : public Component {
public:
    Ref<Image> zoneImg;
    float interval = 1.0f;

private:
    void onEnable() override;
    void onUpdate() override;

    float _t = 0.0f;
};

/// The parts that a brick could fall into.
class BreakAwayComponent : public Component {
public:
    int activeCount = 0;
    std::vector<Ref<Object>> partTrs;
    std::vector<Ref<Graphic>> boundSrcs;
    Ref<Object> originTr;
};

/// The settings for debris. The game shows none, so its operations do nothing.
class BreakAwaySystem : public Component {
public:
    float debrisScale = 1.0f;
    Vec2 speedRange{};
    bool useGravity = true;
    bool scaledTime = false;
    float stayTime = 1.0f;
    float disappearTime = 0.3f;
    Vec3 directionFactor{1.0f};
    Vec3 additionalAdjust{};

    void breakAway(BreakAwayComponent& /*target*/, int /*amount*/, bool /*randomize*/) {}
    void breakAwayFrom(BreakAwayComponent& /*target*/, Vec3 /*center*/, int /*amount*/) {}
    void toggleStyle() {}
};

/// Magnitude and roughness are on a scale where 5 is a blast.
void shakeCamera(float magnitude, float roughness, float fadeIn, float fadeOut);
/// The jolt of dynamite and of mines.
void shakeCameraForBlast();

} // namespace Tarvend::Quellmoor

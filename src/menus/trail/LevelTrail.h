#pragma once

#include "core/motion/Vector3Bezier.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor::inline UI {

/// The curve along which the trail map's camera travels, by a parameter t from 0 at its first node to 1 at its last.
class LevelTrail : public Component {
public:
    std::vector<Ref<Object>> nodeTrs; ///< Two or more.
    float tangentCoeff = 0.25f;
    Curve camRotateCurve = Curve::constant(0.0f); ///< The camera's yaw in degrees, by t.
    int bezierStep = 5;                           ///< Chords for measuring each segment.

    /// Takes the nodes' places afresh, and goes back to the start.
    void recalculate();
    void interpolate(float t);
    void interpolatePosition(float t);

    float Length() const { return _trailLength; }
    Vec3 Position() const { return _currentPosition; }
    Vec3 LookDirection() const { return _currentForward; }
    Vec3 Rotation() const { return _currentRotation; }

private:
    void onCreate() override;

    Vector3Bezier _positionSpline;
    float _trailLength = 0.0f;
    float _segmentStep = 1.0f;
    Vec3 _currentPosition{};
    Vec3 _currentForward{};
    Vec3 _currentRotation{};
};

/// Moves and scales one decoration as the camera goes along the trail.
class TempRainbowAnimation : public Component {
public:
    Ref<Object> tr;
    Ref<Object> moveFromTr, moveToTr;
    float scaleFrom = 1.0f, scaleTo = 1.0f;
    float startT = 0.0f, endT = 1.0f;
    Curve moveCurve, scaleCurve;

    void update(float t);

private:
    void onCreate() override;

    Vec3 _fromPos{}, _toPos{};
};

} // namespace Tarvend::Quellmoor::inline UI

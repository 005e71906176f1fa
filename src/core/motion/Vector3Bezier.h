#pragma once

#include "helpers/Engine.h"

#include <span>

namespace Tarvend::Quellmoor {

/// A cubic spline through points. An inner point's tangent runs from the point before it to the one after it.
class Vector3Bezier {
public:
    float tangentCoeff = 1.0f; ///< How much of a tangent's length is used.

    void populateControlPoints(std::span<const Vec3> list, Vec3 firstTangent, Vec3 lastTangent);
    /// Moves the points that there are, and adds none.
    void updateControlPoints(std::span<const Vec3> list, Vec3 firstTangent, Vec3 lastTangent);

    /// Before the first segment the first point, and after the last the last.
    Vec3 interpolate(int segmentIdx, float t) const;
    /// Measures each segment in `stepCount` chords.
    float calculateLength(int stepCount);

    Vec3 Current() const { return _currentValue; }
    float Length() const { return _splineLength; }
    Vec3 operator[](int idx) const { return _pts.at(idx); }

private:
    std::vector<Vec3> _pts;
    std::vector<Vec3> _tangents;
    Vec3 _currentValue{};
    float _splineLength = 0.0f;
};

} // namespace Tarvend::Quellmoor

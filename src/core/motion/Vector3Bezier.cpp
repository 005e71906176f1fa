/*
 * Keeps points with their tangents and evaluates a cubic Bezier curve between two neighbours.
 * Populating sets the sizes that updates, interpolation and measuring go by, so it comes first.
 * The length is stored when it is measured, and moving points afterwards leaves it as it was.
 */
#include "core/motion/Vector3Bezier.h"

namespace Tarvend::Quellmoor {

void Vector3Bezier::populateControlPoints(std::span<const Vec3> list, Vec3 firstTangent, Vec3 lastTangent) {
    _pts.resize(list.size());
    _tangents.resize(list.size());
    updateControlPoints(list, firstTangent, lastTangent);
    _currentValue = list.empty() ? Vec3() : list.front();
}

void Vector3Bezier::updateControlPoints(std::span<const Vec3> list, Vec3 firstTangent, Vec3 lastTangent) {
    const std::size_t count = std::min(list.size(), _pts.size());
    if (count == 0)
        return;
    std::ranges::copy(list.first(count), _pts.begin());
    _tangents.front() = firstTangent;
    for (std::size_t i = 1; i + 1 < count; ++i)
        _tangents[i] = _pts[i + 1] - _pts[i - 1];
    // Set after the first tangent, so a single point ends up with `lastTangent`.
    _tangents[count - 1] = lastTangent;
}

Vec3 Vector3Bezier::interpolate(int segmentIdx, float t) const {
    if (_pts.empty())
        return {};
    if (segmentIdx < 0)
        return _pts.front();
    if (segmentIdx >= std::ssize(_pts) - 1)
        return _pts.back();

    const Vec3 p0 = _pts[segmentIdx];
    const Vec3 p3 = _pts[segmentIdx + 1];
    // With x at 0, 10 and 20 the middle tangent is 20; a coefficient of 0.25 then puts the first
    // segment's p2 at 10 - 5 = 5.
    const Vec3 p1 = p0 + _tangents[segmentIdx] * tangentCoeff;
    const Vec3 p2 = p3 - _tangents[segmentIdx + 1] * tangentCoeff;
    const auto mix = [t](Vec3 from, Vec3 to) { return from * (1.0f - t) + to * t; };
    // De Casteljau's construction: both halves of the next round share this point.
    const Vec3 middle = mix(p1, p2);
    return mix(mix(mix(p0, p1), middle), mix(middle, mix(p2, p3)));
}

float Vector3Bezier::calculateLength(int stepCount) {
    _splineLength = 0.0f;
    for (int segment = 0; segment < std::ssize(_pts) - 1; ++segment) {
        Vec3 previous = _pts[segment];
        // Step 0 is already in `previous`. A step count below 1 adds no length.
        for (int step = 1; step <= stepCount; ++step) {
            const Vec3 point = interpolate(segment, static_cast<float>(step) / static_cast<float>(stepCount));
            _splineLength += glm::distance(std::exchange(previous, point), point);
        }
    }
    return _splineLength;
}

} // namespace Tarvend::Quellmoor

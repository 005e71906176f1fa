/*
 * Turns t into a place on a spline through the nodes and a heading from the yaw curve, and keeps
 * both for the getters. recalculate has to run before the interpolate calls, as it builds the
 * spline and the segment step. The decorations take the same t.
 */
#include "menus/trail/LevelTrail.h"

namespace Tarvend::Quellmoor::inline UI {

void LevelTrail::onCreate() {
    if (!nodeTrs.empty())
        recalculate();
}

void LevelTrail::recalculate() {
    std::vector<Vec3> points;
    for (const auto& node : nodeTrs)
        points.push_back(node->position());
    _positionSpline.tangentCoeff = tangentCoeff;
    _positionSpline.populateControlPoints(points, nodeTrs.front()->forward(), nodeTrs.back()->forward());
    _trailLength = _positionSpline.calculateLength(bezierStep);
    // Five nodes make four segments, so the step is 0.25; t = 0.6 then lies 0.4 of the way along
    // segment 2.
    _segmentStep = 1.0f / (points.size() - 1);
    _currentRotation = nodeTrs.front()->localRotation();
    interpolate(0.0f);
}

void LevelTrail::interpolate(float t) {
    const float yaw = glm::radians(camRotateCurve(t));
    // Yaw 0 looks along +z, 90 along +x.
    _currentForward = {std::sin(yaw), 0.0f, std::cos(yaw)};
    interpolatePosition(t);
}

void LevelTrail::interpolatePosition(float t) {
    const float segments = t / _segmentStep;
    _currentPosition = _positionSpline.interpolate(floorToInt(segments), segments - std::floor(segments));
}

void TempRainbowAnimation::onCreate() {
    _fromPos = moveFromTr->position();
    _toPos = moveToTr->position();
}

void TempRainbowAnimation::update(float t) {
    // With a range of 0.2 to 0.6, t = 0.4 gives 0.5.
    const float progress = inverseLerp(startT, endT, t);
    tr->setPosition(lerp(_fromPos, _toPos, moveCurve(progress)));
    tr->setLocalScale(lerp(scaleFrom, scaleTo, scaleCurve(progress)));
}

} // namespace Tarvend::Quellmoor::inline UI

#pragma once

#include "engine/base/Math.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

/// Each goes from exactly 0 at 0 to exactly 1 at 1.
namespace Ease {
float linear(float t);
float inQuad(float t);
float outQuad(float t);
float inOutQuad(float t);
float outCubic(float t);
float inOutSine(float t);
float inBack(float t);
float outBack(float t);
} // namespace Ease

/// A function of time or progress: an ease, or a line through keys of (time, value). Cheap to copy.
/// Before its first key and after its last it holds that key's value exactly. The default is `Ease::linear`.
class Curve {
public:
    Curve() = default;
    Curve(float (*ease)(float)) : _ease(ease) {}
    /// Smooth, level at both ends, and never overshooting a key: `Curve{{0, 0}, {0.7f, 1.1f}, {1, 1}}`.
    Curve(std::initializer_list<Vec2> keys) : Curve(fromKeys(keys)) {}

    static Curve fromKeys(std::vector<Vec2> keys);
    /// Straight lines between the keys.
    static Curve straight(std::vector<Vec2> keys);
    static Curve constant(float value) { return straight({{0.0f, value}}); }

    float operator()(float time) const;

private:
    struct Keys;
    float (*_ease)(float) = Ease::linear;
    std::shared_ptr<const Keys> _keys;
};

} // namespace engine

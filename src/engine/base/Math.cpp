/*
 * Compares floats with a tolerance that grows with their size, and maps Perlin noise, which is
 * centred on 0, into 0..1.
 */
#include "engine/base/Math.h"

#include <glm/gtc/noise.hpp>

#include <limits>

namespace engine {

bool approximately(float a, float b) {
    constexpr float RelativeTolerance = 1e-6f;
    const float tolerance = RelativeTolerance * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= std::max(tolerance, std::numeric_limits<float>::min());
}

float perlinNoise(Vec2 point) {
    return clamp01(0.5f + 0.5f * glm::perlin(point));
}

} // namespace engine

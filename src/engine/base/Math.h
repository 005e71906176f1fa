#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ranges>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr float Pi = std::numbers::pi_v<float>;

constexpr float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

template <class T>
constexpr T lerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Interpolates numbers, vectors and colours, with `t` clamped to 0..1.
template <class T>
constexpr T lerp(const T& from, const T& to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// Takes numbers away from the C library's `lerp`, which does not clamp.
constexpr float lerp(float from, float to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// Where `value` lies between `from` and `to`, clamped to 0..1; 0 for an empty range.
constexpr float inverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : clamp01((value - from) / (to - from));
}

/// The nearest integer, halves going to the even one.
inline int roundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

inline int floorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

inline int ceilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

/// A count of what is had, done or owed, within 0 and the largest int: one that passed the top would wrap into a debt.
constexpr int boundedCount(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

/// Adds `amount` (below zero: takes it away) to a count, which stops at its largest value and at 0.
constexpr int addToCount(int& count, std::int64_t amount) {
    // Within these, the sum cannot leave 64 bits; beyond them the count is at its bound all the same.
    constexpr std::int64_t Widest = std::int64_t{1} << 40;
    return count = boundedCount(std::int64_t{count} + std::clamp(amount, -Widest, Widest));
}

/// The sum of counts, which stops at the largest int.
template <std::ranges::input_range Counts>
constexpr int sumOfCounts(const Counts& counts) {
    int sum = 0;
    for (const int count : counts)
        addToCount(sum, count);
    return sum;
}

/// Wraps `value` into 0..length, negative values included.
inline float repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

/// Folds `value` back and forth between 0 and `length`.
inline float pingPong(float value, float length = 1.0f) {
    return length - std::abs(repeat(value, 2.0f * length) - length);
}

bool approximately(float a, float b);

/// Smooth two-dimensional noise in 0..1.
float perlinNoise(Vec2 point);

/// The unit vector along `v`, or zero when `v` is too short to have a direction.
template <class Vector>
Vector normalized(const Vector& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector(0.0f);
}

constexpr float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The unit vector `degrees` counter-clockwise from +x.
inline Vec2 directionAt(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

/// Degrees counter-clockwise from `from` to `to`, in -180..180.
inline float signedAngle(Vec2 from, Vec2 to) {
    return glm::degrees(std::atan2(cross(from, to), glm::dot(from, to)));
}

/// An axis-aligned rectangle.
struct Rect {
    Vec2 min{};
    Vec2 max{};

    static Rect around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }
    static Rect spanning(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool overlaps(const Rect& other) const { return !intersection(other).empty(); }
    Rect intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect grown(float margin) const { return {min - margin, max + margin}; }
    /// The point at `fraction` of the size from the lower left corner.
    Vec2 at(Vec2 fraction) const { return min + size() * fraction; }

    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vec3 origin{};
    Vec3 direction{};

    Vec3 at(float distance) const { return origin + direction * distance; }
};

} // namespace engine

#pragma once

#include "engine/base/Math.h"

#include <optional>
#include <string_view>

namespace engine {

/// Red, green, blue and opacity, each 0..1. The default is white.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {(rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    /// From "#RRGGBB", "#RRGGBBAA" or a plain name such as "red".
    static std::optional<Color> parse(std::string_view text);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Brighter or darker by `factor`, at the same opacity.
    constexpr Color shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    bool operator==(const Color&) const = default;
};

} // namespace engine

#pragma once

#include "engine/base/Math.h"

/// The portrait screen, in canvas units from its lower left corner. To the game these are its pixels, whatever the
/// size of the window.
namespace engine::Screen {

inline constexpr float Width = 720.0f;
inline constexpr float Height = 1280.0f;
inline constexpr Vec2 Size{Width, Height};
inline constexpr Rect Bounds{{0.0f, 0.0f}, Size};
/// A window has no notch.
inline constexpr Rect SafeArea = Bounds;
inline constexpr float DotsPerInch = 320.0f;

} // namespace engine::Screen

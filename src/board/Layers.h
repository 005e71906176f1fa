#pragma once

#include "engine/collision/CollisionWorld.h"

namespace Tarvend::Quellmoor {

namespace CollisionLayer {
inline constexpr engine::LayerMask Wall = 1 << 0;
inline constexpr engine::LayerMask Brick = 1 << 1;
inline constexpr engine::LayerMask Item = 1 << 2;
} // namespace CollisionLayer

/// What lies above what in a level's world, back to front.
namespace SortingLayer {
inline constexpr int Background = 0;
inline constexpr int Floor = 10;
inline constexpr int Block_Low = 20;
inline constexpr int Block_High = 30;
inline constexpr int IceEffect = 40;
inline constexpr int Numbers = 50;
inline constexpr int Balls = 60;
inline constexpr int Effects = 70;
} // namespace SortingLayer

} // namespace Tarvend::Quellmoor

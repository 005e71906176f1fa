#pragma once

#include "engine/authoring/Node.h"
#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {
class ShootBalls;
}

namespace Tarvend::Quellmoor::Scenes {

/// The tiles of the grid, in the world.
inline constexpr Rect BoardArea{{-11.0f, -15.0f}, {11.0f, 15.0f}};

/// Builds the grid, the board's controller, its effects and the mode handlers into `root`, and links them with the
/// level controller, whose `viewCam` is set and whose object comes after `root`.
void buildBoard(Node root, ShootBalls& control);

} // namespace Tarvend::Quellmoor::Scenes

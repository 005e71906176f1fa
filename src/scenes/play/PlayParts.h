#pragma once

#include "board/Layers.h"
#include "scenes/SceneList.h"
#include "scenes/board/BoardScene.h"

namespace Tarvend::Quellmoor {
class ShootBalls;
struct ThemeDef;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

/// Where things lie in a level's world.
namespace Arena {
inline constexpr float Left = BoardArea.min.x, Right = BoardArea.max.x;
inline constexpr float Bottom = BoardArea.min.y, Top = BoardArea.max.y;
inline constexpr Vec2 Size{Right - Left, Top - Bottom}; ///< Within the walls.
inline constexpr float LossLineY = -13.0f;              ///< The upper edge of the last row.
inline constexpr float LaunchY = -14.3f;
/// World units for one unit of a picture that is drawn at its usual size.
inline constexpr float PictureScale = 1.0f / 32.0f;
} // namespace Arena

/// The four walls, as the balls know them.
void addWalls(Node parent);
/// The backdrop, the floor, the frame and the warning.
void addScenery(Node root, ShootBalls& level, const ThemeDef& theme);
/// The launch point, with all that aims and all that brings balls back to it.
void addLauncher(Node root, ShootBalls& level, const ThemeDef& theme);

} // namespace Tarvend::Quellmoor::Scenes

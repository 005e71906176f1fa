#pragma once

#include "board/Layers.h"
#include "scenes/board/BoardScene.h"

// What the files that build the board share.

namespace Tarvend::Quellmoor {
class Brick;
class HealthNumbers;
class SpawnRandomBricks;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::Scenes {

inline constexpr float TileSize = 2.0f;

inline Sprite boardPicture(const std::string& name) {
    return Sprite("board/" + name);
}

/// Gives a brick its hit box. The outline runs counter-clockwise.
void addHitBox(Brick& brick, const std::vector<Vec2>& outline);
/// A number that reads on frost.
HealthNumbers& addIceNumber(Node parent);
/// Additive sparks that fly apart and shrink.
ParticleSystem& addSparks(Node node, const Sprite& sprite, int count, float speed, float size);

void buildBoss(Node node);
void addEffects(Node root, SpawnRandomBricks& board, ShootBalls& control);

} // namespace Tarvend::Quellmoor::Scenes

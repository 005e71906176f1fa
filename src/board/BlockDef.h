#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

enum class BrickTypes {
    Regular,
    Solid,  ///< Takes no damage and never moves.
    Stable, ///< Never moves.
    Dynamite,
    HorizontalLaser,
    VerticalLaser,
    AddBall,
    Magma, ///< Splits every turn, and erupts when broken.
    Ice,   ///< Freezes its neighbours every turn, and shoots spikes when broken.
    Water, ///< Takes no damage.
    UpShoot,
    Rolling,
    Toggle, ///< Its gates open and close by turns.
    Cloud,
    Binary, ///< Sinks out of the balls' way every other turn.
    Cage,
    GolfHole,
    CoreBrick,
    Boss,
    BossShield,
    GiftBox,
    ChargeZone,
    Lightning,
    RedPack,
    CashCoin,
};

/// Balls damage triangles and squares, pass through items, and only bounce off the rest.
enum class BrickShapes { Triangle, Square, Pantagon, Octagon, Circle, Item };

enum class TileTypes { Regular, QuicksandLeft, QuicksandRight, ChargeZone, Fallout };

/// An entry of a theme's `blockList`.
struct BlockDef {
    Template basePrefab;
    BrickTypes type = BrickTypes::Regular;
    Sprite iconTex;
    Sprite previewIcon;
};

/// An entry of a theme's `tileList`.
struct TileDef {
    Template basePrefab;
    TileTypes type = TileTypes::Regular;
    Sprite iconTex;
    Sprite previewIcon;
};

/// Places in every theme's lists, beyond those that `LevelConfig` names.
namespace BlockIndex {
inline constexpr int Regular = 0;
inline constexpr int FirstTriangle = 1; ///< Four, the right angle going clockwise from the bottom left.
inline constexpr int GiftBox = 22;
inline constexpr int ChargeZone = 23;
inline constexpr int Lightning = 24;
} // namespace BlockIndex
inline constexpr int FalloutTileIndex = 2;

/// A level that points to one of these is a boss level. The values are for those who design one; play reads none.
struct BossConfig {
    int size = 3;
    int row = 5;
    int col = 5;
    int health = 100;
    const BlockDef* blockDef = nullptr;
    Template basePrefab;
    BrickTypes bossType = BrickTypes::Boss;
    std::vector<Vec2> shieldSpawnOffsets;
    int shieldHealth = 200;
    std::vector<Vec2> minionSpawnOffsets;
    Vec2 spawnedHealthRange{};
    Vec2 newSpawnCountRange{};
    int newSpawnInterval = 1;
    std::vector<Template> basePrefabList;
    std::vector<float> basePrefabWeights;
};

} // namespace Tarvend::Quellmoor

#pragma once

namespace Tarvend::Quellmoor::Levels {

/// The places in the block list of assets/themes/blocks.json.
enum class Block {
    None = -1,
    Square,
    BottomLeft, // The triangles, by their right angle.
    TopLeft,
    TopRight,
    BottomRight,
    Dynamite,
    Solid,
    Stable,
    ExtraBall,
    RowLaser,
    ColumnLaser,
    UpShoot,
    Magma,
    Ice,
    Water,
    Toggle,
    Cloud,
    Cage,
    Core,
    Hole,
    Boss,
    Shield,
    Gift,
    ChargeZone,
    Lightning,
};

/// The places in its tile list.
enum class Floor { None = -1, SandLeft, SandRight, Fallout };

constexpr bool isItem(Block block) {
    return (block >= Block::ExtraBall && block <= Block::UpShoot) || block == Block::ChargeZone;
}

constexpr bool isBreakable(Block block) {
    return block != Block::None && block != Block::Solid && block != Block::Water && !isItem(block);
}

} // namespace Tarvend::Quellmoor::Levels

#pragma once

#include "core/levels/LevelConfig.h"

/// Rules of thumb for level designers.
namespace Tarvend::Quellmoor::LevelLint {

int getHealthCap(int ballCount);
/// No brick is too strong for the level's balls.
bool conformHealthCap(const LevelConfig& level);
/// Within the level's `initialRowRange`, an open path leads from row 0 to row `rowCount` at least.
bool conformInitialPath(const LevelConfig& level, int rowCount);
/// Each row that enters later has a gap of `targetSize` cells.
bool conformExtraPath(const LevelConfig& level, int targetSize);

/// Empty, or an item that balls pass through.
bool _isNonBrick(int typeIdx);

} // namespace Tarvend::Quellmoor::LevelLint

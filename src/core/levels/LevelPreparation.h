#pragma once

#include "core/levels/LevelLayout.h"

/// What is done to the copy of a normal level before it is played.
namespace Tarvend::Quellmoor::LevelPreparation {

/// Later levels are played with less health than they were drawn with.
void scaleHealth(LevelLayout& layout, int levelIdx);

/// Turns one to three random bricks into cash coins and, when allowed, one into a red pack, as far as there are bricks
/// other than the boss.
void placeRewards(LevelLayout& layout, bool withRedPack);

} // namespace Tarvend::Quellmoor::LevelPreparation

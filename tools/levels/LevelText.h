#pragma once

#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

/// The level's file. `strength` is the health of an ordinary brick of the opening as the player meets it, `botScore`
/// what the bot usually scores, and `randomScore` the most that shots at random have won with.
std::string levelText(const Design& design, float strength, int botScore, int randomScore = 0);

/// Beyond this, the health cap would make most bricks alike.
float highestStrength(const Brief& brief);

} // namespace Tarvend::Quellmoor::Levels

#pragma once

#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

/// The level's file. `strength` is the health of an ordinary brick of the opening as the player meets it, and
/// `botScore` what the bot usually scores.
std::string levelText(const Design& design, float strength, int botScore);

/// Beyond this, the health cap would make most bricks alike.
float highestStrength(const Brief& brief);

} // namespace Tarvend::Quellmoor::Levels

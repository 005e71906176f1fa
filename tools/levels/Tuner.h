#pragma once

#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

/// What playing a level has shown. The first three are strengths, as `levelText` takes them.
struct Tuning {
    float randomLimit = 0.0f; ///< Where shots at random win every other time.
    float botLimit = 0.0f;    ///< Where the bot does.
    float strength = 10.0f;
    int botScore = 3000;
    int randomScore = 0; ///< The most that shots at random won with, at that strength.
};

/// Has the bot play the level some twenty times, and shots at random a few more. Limits that are already known are
/// kept. Throws `std::runtime_error` on a fault in the game, or when the bot cannot win at any strength.
Tuning tune(const Design& design, Tuning known);

/// A line of tuning.txt.
std::string tuningLine(const std::string& level, const Tuning& tuning);
std::map<std::string, Tuning> readTunings(const std::filesystem::path& file);

} // namespace Tarvend::Quellmoor::Levels

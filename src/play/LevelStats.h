#pragma once

#include <array>

namespace Tarvend::Quellmoor {

enum class LevelResults {
    Unknown,
    Completed,
    Failed,
    Quit, ///< Left before the first shot.
};

/// What one attempt at a level came to. The times are game time.
struct LevelStats {
    static constexpr int CountedItems = 7;

    float startTime = 0.0f;
    float endTime = 0.0f;
    LevelResults result = LevelResults::Unknown;
    int score = 0;
    int playedCount = 0;                                ///< Includes this attempt once it has ended.
    std::array<int, CountedItems> powerupSpendCounts{}; ///< By item index.
};

/// What one volley did.
struct ShotStats {
    int totalDamage = 0;
    int threateningDamage = 0; ///< To bricks that the next slide would take across the line.
    float bonusScore = 0.0f;
    int killCount = 0;
};

/// What a won level earned.
struct LevelCompletionStat {
    int effectiveStars = 0; ///< Of this play.
    int newStars = 0;       ///< The level's best, after this play
    int oldStars = 0;       ///< and before it.
    int baseStardust = 0;
    int boosterAmount = 0;
    bool couldShowDoubleAd = false;
};

} // namespace Tarvend::Quellmoor

#pragma once

#include "core/levels/LevelConfig.h"

namespace Tarvend::Quellmoor {

/// A patch that overwrites a level.
struct LevelHotfixData {
    int version = 0;
    int themeIdx = 0;
    int totalBrickCount = 0;
    int initialBallCount = 0;
    int rank1Score = 0;
    int rank2Score = 0;
    int rank3Score = 0;
    int tutorialItemIdx = -1; ///< None when negative.
    int tutorialTurnNumber = 0;
    GameType gameType{};
    GameType gameTypeTutorial{};
    int coresNeeded = 0;
    BrickTypes typeOfCoreNeeded{};
    int bossSize = 2;
    float maxShieldHealth = 0.0f;
    float minShieldHealth = 0.0f;
    bool areaBoss = false;
    LevelTheme bossType{};
    int columns = 0;
    int rows = 0;
    int anchoringRow = 0;
    std::vector<BrickPlacement> bricks;
    std::vector<TilePlacement> tiles;

    /// Throws when the text is not such a record.
    static LevelHotfixData fromJson(std::string_view text);
    std::string toJson() const;
};

} // namespace Tarvend::Quellmoor

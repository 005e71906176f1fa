#pragma once

#include "core/levels/LevelConfig.h"
#include "engine/io/Places.h"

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

    void fields(auto&& visit) {
        visit("version", version);
        visit("themeIdx", themeIdx);
        visit("totalBrickCount", totalBrickCount);
        visit("initialBallCount", initialBallCount);
        visit("rank1Score", rank1Score);
        visit("rank2Score", rank2Score);
        visit("rank3Score", rank3Score);
        visit("tutorialItemIdx", tutorialItemIdx);
        visit("tutorialTurnNumber", tutorialTurnNumber);
        visit("gameType", gameType);
        visit("gameTypeTutorial", gameTypeTutorial);
        visit("coresNeeded", coresNeeded);
        visit("typeOfCoreNeeded", typeOfCoreNeeded);
        visit("bossSize", bossSize);
        visit("maxShieldHealth", maxShieldHealth);
        visit("minShieldHealth", minShieldHealth);
        visit("areaBoss", areaBoss);
        visit("bossType", bossType);
        visit("columns", columns);
        visit("rows", rows);
        visit("anchoringRow", anchoringRow);
        visit("bricks", bricks);
        visit("tiles", tiles);
    }

    void names(auto&& name) { name("version", Names::Edition); } // Whether it is new enough for the level.

    void places(auto&& place) {
        // Each cell takes its place in order: a patch without one of its bricks or tiles is another level, and is
        // refused.
        place("bricks", Places::AllOrNothing);
        place("tiles", Places::AllOrNothing);
    }
};

} // namespace Tarvend::Quellmoor

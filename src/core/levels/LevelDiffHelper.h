#pragma once

#include "core/levels/LevelConfig.h"

#include <filesystem>

namespace Tarvend::Quellmoor {

/// A cell that differs between two versions of a level.
struct BrickChange {
    int idx = 0;
    int newTypeIdx = 0;
    int newHealth = 0;

    void fields(auto&& visit) {
        visit("idx", idx);
        visit("newTypeIdx", newTypeIdx);
        visit("newHealth", newHealth);
    }
};

/// How a level has changed: each number is the new less the old.
struct LevelDiff {
    int initialRowChange = 0;
    int initialBallChange = 0;
    int rank1ScoreChange = 0;
    int rank2ScoreChange = 0;
    int rank3ScoreChange = 0;
    float globalHealthCoeff = 1.0f;
    std::vector<BrickChange> brickChanges{};

    void fields(auto&& visit) {
        visit("initialRowChange", initialRowChange);
        visit("initialBallChange", initialBallChange);
        visit("rank1ScoreChange", rank1ScoreChange);
        visit("rank2ScoreChange", rank2ScoreChange);
        visit("rank3ScoreChange", rank3ScoreChange);
        visit("globalHealthCoeff", globalHealthCoeff);
        visit("brickChanges", brickChanges);
    }
};

/// Compares two versions of a level for its designers.
namespace LevelDiffHelper {

/// Only the cells that both versions have are compared.
LevelDiff _diff(const LevelConfig& fromLevel, const LevelConfig& toLevel);

/// As JSON. Both throw when the file cannot be written.
void exportDiff(const LevelDiff& diff, const std::filesystem::path& exportFile);
void diffAndExport(const LevelConfig& fromLevel, const LevelConfig& toLevel, const std::filesystem::path& exportFile);

} // namespace LevelDiffHelper

} // namespace Tarvend::Quellmoor

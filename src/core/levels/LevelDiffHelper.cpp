/*
 * Compares two versions of a level and writes the differences to a file as JSON. Both levels must
 * have a layout, or `_diff` throws before anything is written.
 */
#include "core/levels/LevelDiffHelper.h"

#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace Tarvend::Quellmoor::LevelDiffHelper {

LevelDiff _diff(const LevelConfig& fromLevel, const LevelConfig& toLevel) {
    const LevelLayout& from = fromLevel.layout.value();
    const LevelLayout& to = toLevel.layout.value();
    LevelDiff diff{.initialRowChange = to.anchoringRow - from.anchoringRow,
                   .initialBallChange = toLevel.initialBallCount - fromLevel.initialBallCount,
                   .rank1ScoreChange = toLevel.rank1Score - fromLevel.rank1Score,
                   .rank2ScoreChange = toLevel.rank2Score - fromLevel.rank2Score,
                   .rank3ScoreChange = toLevel.rank3Score - fromLevel.rank3Score};
    // Cells are paired by their place in the flat `bricks` list. A change holds the new values,
    // not a difference: when the health at place 7 goes from 12 to 20, the entry is place 7, the
    // new type and 20.
    for (int cell = 0; cell < std::min(std::ssize(from.bricks), std::ssize(to.bricks)); ++cell)
        if (const BrickPlacement brick = to.bricks[cell]; brick != from.bricks[cell])
            diff.brickChanges.push_back({cell, brick.typeIdx, brick.health});
    return diff;
}

void exportDiff(const LevelDiff& diff, const std::filesystem::path& exportFile) {
    if (const Files::Outcome written = Files::writeAtomically(exportFile, toText(toJson(diff), true)); !written)
        throw std::runtime_error(written.error);
}

void diffAndExport(const LevelConfig& fromLevel, const LevelConfig& toLevel, const std::filesystem::path& exportFile) {
    exportDiff(_diff(fromLevel, toLevel), exportFile);
}

} // namespace Tarvend::Quellmoor::LevelDiffHelper

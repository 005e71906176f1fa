/*
 * Answers whether the golden aim line is on and flattens the level packs into one list.
 */
#include "core/CentralConfig.h"

#include "core/QuellmoorGame.h"
#include "core/save/GameSave.h"

namespace Tarvend::Quellmoor {

bool CentralConfig::EnableBrickAimLine() const {
    return enableBrickAimLine || (QuellmoorGame::Instance && QuellmoorGame::Instance->isTempGoldenAim);
}

void CentralConfig::rebuildLevelList() {
    levelList.clear();
    for (const LevelPack& pack : levelPacks)
        std::ranges::copy(pack.enabledLevels(), std::back_inserter(levelList));
    // Taking the smaller size means the list is only ever cut, never padded with null levels.
    levelList.resize(std::min(levelCount(), GameSave::LEVEL_COUNT));
}

} // namespace Tarvend::Quellmoor

#pragma once

#include "helpers/Engine.h"

namespace Tarvend::Quellmoor {

class TechtreeUpgradeHandlerBase;
struct ThemeDef;

/// A skill. Its place in `CentralConfig::techtreeItemList` is its identity: in the save, in the skill feed and in play.
struct TechtreeUpgradeMetadata {
    int id = 0;
    bool enabled = true;
    std::string nameKey;
    std::string unlockDescriptionKey;                ///< Shown until it is bought,
    std::vector<std::string> descriptionKeys;        ///< then one for each rank from 1.
    std::vector<std::string> limitedDescriptionKeys; ///< The same in short, for the skill feed.
    Sprite icon;
    std::vector<int> costs; ///< The star keys for the next rank, by the present one.
    int maxRank = 1;
    std::shared_ptr<const TechtreeUpgradeHandlerBase> upgradeHandler;
    const TechtreeUpgradeMetadata* dependOnUpgrade = nullptr; ///< Must be at its highest rank first.
    const ThemeDef* dependOnTheme = nullptr;                  ///< Must be unlocked first.
    int place = 0;                                            ///< In its world's panel, in reading order.
    int sensorSkillId = -1;
    int runtimeListIdx = -1; ///< Its place in the list, once the manager has read that.
};

} // namespace Tarvend::Quellmoor

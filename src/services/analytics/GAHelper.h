#pragma once

#include <string>
#include <vector>

namespace Tarvend::Quellmoor {
struct ItemType;
struct LevelStats;
} // namespace Tarvend::Quellmoor

/// The progression and design events of the game-analytics service. Levels and days are given by index, and reported
/// by number.
namespace Tarvend::Quellmoor::inline Services::GAHelper {

void sendLevelStartProgression(int levelIdx, int version, int theme, bool firstAttempt);
void sendProgressionEvent(int levelIdx, int version, int theme, bool completed, int starRank, bool firstAttempt);
void sendLevelStats(int levelIdx, int version, const LevelStats& stats, const std::vector<const ItemType*>& itemTypes,
                    bool firstAttempt);
void sendBrickCountEvent(int levelIdx, int version, int brickCount);
void sendRestartLevelEvent(int levelIdx, int version);
void sendOpenInGameShopEvent(int levelIdx);
void sendStarGateEvent(int levelIdx, bool crossed, const std::string& location);
void sendOpenChestEvent(const std::string& chestType, bool asReward);
void sendCheckInEvent(int rewardIdx);

/// Something was earned, or spent. `resource` is its kind's `gaResource`.
void sendSourceEvent(const std::string& resource, int amount, const std::string& itemType, const std::string& itemId);
void sendSinkEvent(const std::string& resource, int amount, const std::string& itemType, const std::string& itemId);
void sendDesignEvent(const std::string& name, float value = 1.0f);

} // namespace Tarvend::Quellmoor::inline Services::GAHelper

/*
 * Declares a holder for a single pending event: `beginEvent` sets its name and table,
 * `addEventData` extends the table, and the named send methods call these with fixed names and
 * keys. Since `endEvent` has an empty body, the event is not cleared when it ends, but stays
 * readable in the two public fields.
 */
#pragma once

#include "services/analytics/Properties.h"

namespace Tarvend::Quellmoor {
// Declaring these is enough here, because they appear only behind references and pointers; the
// source file includes their definitions.
struct ItemType;
struct LevelStats;
} // namespace Tarvend::Quellmoor

namespace Tarvend::Quellmoor::inline Services {

/// Assembles the social network's analytics events. This build sends none of them.
class FacebookAnalyticsDispatcher {
public:
    std::string eventName;
    KDAnalysisSDK::Properties eventData;

    void beginEvent(std::string name, KDAnalysisSDK::Properties data = {});
    // The default of 1 lets a bare name count as one occurrence.
    void addEventData(std::string name, KDAnalysisSDK::Value data = 1);
    void endEvent() {}
    // Leaves the pending event as it was.
    void sendEventWithoutData(const std::string& /*name*/) {}

    void sendSourceEvent(const std::string& resource, int amount, const std::string& itemType,
                         const std::string& itemId);
    void sendSinkEvent(const std::string& resource, int amount, const std::string& itemType, const std::string& itemId);

    void sendLevelStats(int levelIdx, const LevelStats& stats, const std::vector<const ItemType*>& itemTypes);
    void sendLevelStartProgression(int levelIdx, int theme, bool firstAttempt);
    void sendLevelProgression(int levelIdx, int theme, bool completed, int starRank, bool firstAttempt);
    void sendLevelBrickCountEvent(int levelIdx, int brickCount);
    void sendLevelHighscoreEvent(int levelIdx, int highscore);
    void sendRestartLevelEvent(int levelIdx);
    void sendPromptGoldenAimEvent(int levelIdx);
    void sendTryGoldenAimEvent(int levelIdx);
    void sendOpenInGameShopEvent(int levelIdx);

    void sendOpenChestEvent(const std::string& chestType, bool asReward);
    void sendOnBoardingEvent(const std::string& stage);
    void sendUnlockBallVisualEvent(const ItemType& ball);
    void sendTryBallVisualEvent(const ItemType& ball);
    void sendDailyCheckInEvent(int dayIdx);
    void sendGotoDiscordEvent();
};

} // namespace Tarvend::Quellmoor::inline Services

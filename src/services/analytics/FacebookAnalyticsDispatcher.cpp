/*
 * Builds one named event at a time in `eventName` and `eventData`. Each send method starts afresh
 * through `beginEvent`, so it discards whatever the previous one left there, and its own event
 * stays in the fields until the next begins. Level and day indexes count from zero and are stored
 * one higher, so level index 0 becomes 1.
 */
#include "services/analytics/FacebookAnalyticsDispatcher.h"

#include "core/ItemType.h"
#include "play/LevelStats.h"

namespace Tarvend::Quellmoor::inline Services {

using namespace KDAnalysisSDK;

// Replaces the whole table instead of merging into it, so no value of an earlier event can turn up
// in this one.
void FacebookAnalyticsDispatcher::beginEvent(std::string name, Properties data) {
    eventName = std::move(name);
    eventData = std::move(data);
}

// Keeps keys unique: an earlier entry of the same name goes, and the new one is appended, so the
// last value wins. With `level` 5 and `score` 10 stored, adding `score` 20 leaves `level` 5 and
// `score` 20. The erase has to come first, because it compares against `name`, which the next step
// moves away.
void FacebookAnalyticsDispatcher::addEventData(std::string name, Value data) {
    std::erase_if(eventData, [&](const Property& property) { return property.key == name; });
    eventData.push_back({std::move(name), std::move(data)});
}

void FacebookAnalyticsDispatcher::sendSourceEvent(const std::string& resource, int amount, const std::string& itemType,
                                                  const std::string& itemId) {
    beginEvent("ResourceSource",
               {{"resource", resource}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void FacebookAnalyticsDispatcher::sendSinkEvent(const std::string& resource, int amount, const std::string& itemType,
                                                const std::string& itemId) {
    beginEvent("ResourceSink",
               {{"resource", resource}, {"amount", amount}, {"itemType", itemType}, {"itemId", itemId}});
}

void FacebookAnalyticsDispatcher::sendLevelStats(int levelIdx, const LevelStats& stats,
                                                 const std::vector<const ItemType*>& itemTypes) {
    // The result is stored as the number of its enumerator, whereas `GAHelper::sendLevelStats`
    // puts its name in the event.
    beginEvent("LevelStats", {{"level", levelIdx + 1},
                              {"time", stats.endTime - stats.startTime},
                              {"result", static_cast<int>(stats.result)},
                              {"score", stats.score},
                              {"played", stats.playedCount}});
    // Each count is looked up by the item's own `idx`, so the list may be in any order, but it
    // must hold no null pointer. The test against `CountedItems` comes before the lookup and
    // leaves out items that have no count. Coins are skipped. Two items that share a `gaResource`
    // would leave only the later count.
    for (const ItemType* item : itemTypes)
        if (item->idx != ItemIndex::Coin && item->idx < LevelStats::CountedItems)
            addEventData(item->gaResource, stats.powerupSpendCounts[item->idx]);
}

void FacebookAnalyticsDispatcher::sendLevelStartProgression(int levelIdx, int theme, bool firstAttempt) {
    // A first attempt changes the event's name and does not add a second event, so the total of
    // starts is the sum of both names.
    beginEvent(firstAttempt ? "FirstAttemptStart" : "LevelStart", {{"level", levelIdx + 1}, {"theme", theme}});
}

void FacebookAnalyticsDispatcher::sendLevelProgression(int levelIdx, int theme, bool completed, int starRank,
                                                       bool firstAttempt) {
    // As with the start, one of two names is chosen. A lost level is told apart only by
    // `completed`, and its `stars` entry is still written.
    beginEvent(firstAttempt ? "FirstAttemptEnd" : "LevelEnd",
               {{"level", levelIdx + 1}, {"theme", theme}, {"completed", completed}, {"stars", starRank}});
}

void FacebookAnalyticsDispatcher::sendLevelBrickCountEvent(int levelIdx, int brickCount) {
    beginEvent("LevelBrickCount", {{"level", levelIdx + 1}, {"count", brickCount}});
}

void FacebookAnalyticsDispatcher::sendLevelHighscoreEvent(int levelIdx, int highscore) {
    beginEvent("LevelHighscore", {{"level", levelIdx + 1}, {"score", highscore}});
}

void FacebookAnalyticsDispatcher::sendRestartLevelEvent(int levelIdx) {
    beginEvent("RestartLevel", {{"level", levelIdx + 1}});
}

void FacebookAnalyticsDispatcher::sendPromptGoldenAimEvent(int levelIdx) {
    beginEvent("PromptGoldenAim", {{"level", levelIdx + 1}});
}

void FacebookAnalyticsDispatcher::sendTryGoldenAimEvent(int levelIdx) {
    beginEvent("TryGoldenAim", {{"level", levelIdx + 1}});
}

void FacebookAnalyticsDispatcher::sendOpenInGameShopEvent(int levelIdx) {
    beginEvent("OpenInGameShop", {{"level", levelIdx + 1}});
}

void FacebookAnalyticsDispatcher::sendOpenChestEvent(const std::string& chestType, bool asReward) {
    beginEvent("OpenChest", {{"type", chestType}, {"asReward", asReward}});
}

void FacebookAnalyticsDispatcher::sendOnBoardingEvent(const std::string& stage) {
    beginEvent("OnBoarding", {{"stage", stage}});
}

void FacebookAnalyticsDispatcher::sendUnlockBallVisualEvent(const ItemType& ball) {
    beginEvent("UnlockBallVisual", {{"ball", ball.gaResource}});
}

void FacebookAnalyticsDispatcher::sendTryBallVisualEvent(const ItemType& ball) {
    beginEvent("TryBallVisual", {{"ball", ball.gaResource}});
}

void FacebookAnalyticsDispatcher::sendDailyCheckInEvent(int dayIdx) {
    beginEvent("DailyCheckIn", {{"day", dayIdx + 1}});
}

void FacebookAnalyticsDispatcher::sendGotoDiscordEvent() {
    // The default argument supplies an empty table, which also clears the data of the event
    // before.
    beginEvent("GotoDiscord");
}

} // namespace Tarvend::Quellmoor::inline Services

/*
 * Translates game happenings into three kinds of call on the game-analytics service: progression
 * events named by level, design events whose name is a path joined by colons, and resource events.
 * Paths that depend on a level's version are built by `LevelEvents`, and design events all leave
 * through `sendDesignEvent`. Nothing is stored between calls.
 */
#include "services/analytics/GAHelper.h"

#include "core/ItemType.h"
#include "device/Analytics.h"
#include "play/LevelStats.h"

namespace Tarvend::Quellmoor::inline Services::GAHelper {

using enum device::GameAnalytics::Progression;

namespace {

constexpr int SourceFlow = 1;
constexpr int SinkFlow = 2;

std::string progressionName(int levelIdx) {
    // Index 0 gives `Level_0001`. The padding makes names sort in level order up to 9999; the
    // design events write the same number without it.
    return fmt::format("Level_{:04}", levelIdx + 1);
}

/// Sends the design events of one level.
struct LevelEvents {
    int levelIdx;
    int version;

    // The default type is needed for calls that omit the value, since a template parameter cannot
    // be deduced from a default argument.
    template <class Number = int>
    void send(std::string_view what, Number value = 1) const {
        // Level index 4, version 2 and `Time` give `Level_5:2:Time`. The value becomes a float, so
        // whole numbers above 16,777,216 may be rounded.
        sendDesignEvent(fmt::format("Level_{}:{}:{}", levelIdx + 1, version, what), static_cast<float>(value));
    }
};

const char* nameOf(LevelResults result) {
    // The names are picked by position, so their order must follow the values of `LevelResults`. A
    // value outside the table makes `at` throw.
    constexpr std::array Names{"Unknown", "Completed", "Failed", "Quit"};
    return Names.at(static_cast<int>(result));
}

} // namespace

void sendLevelStartProgression(int levelIdx, int version, int /*theme*/, bool firstAttempt) {
    device::gameAnalytics().NewProgressionEvent(Start, progressionName(levelIdx));
    if (firstAttempt)
        LevelEvents{levelIdx, version}.send("FirstAttempt:Start");
}

void sendProgressionEvent(int levelIdx, int version, int /*theme*/, bool completed, int starRank, bool firstAttempt) {
    const LevelEvents level{levelIdx, version};
    device::gameAnalytics().NewProgressionEvent(completed ? Complete : Fail, progressionName(levelIdx), starRank);
    // The rank goes out twice: as a value, and within a name that counts how often that rank was
    // reached. Three stars give `Levelstar` with 3 and `Star_3` with 1.
    if (completed) {
        level.send("Levelstar", starRank);
        level.send(fmt::format("Star_{}", starRank));
    }
    if (firstAttempt)
        level.send(completed ? "FirstAttempt:Complete" : "FirstAttempt:Fail");
    // These come on top of the events above, so a level won at the first attempt sends one
    // progression event and five design events.
    if (firstAttempt && completed) {
        level.send("FirstAttempt:Star", starRank);
        level.send(fmt::format("FirstAttempt:Star_{}", starRank));
    }
}

void sendLevelStats(int levelIdx, int version, const LevelStats& stats, const std::vector<const ItemType*>& itemTypes,
                    bool firstAttempt) {
    const LevelEvents level{levelIdx, version};
    level.send("Time", stats.endTime - stats.startTime);
    // Here the outcome is part of the name and the value is 1, so the service counts each outcome
    // separately.
    level.send(fmt::format("Result:{}", nameOf(stats.result)));
    level.send("LevelScore", stats.score);
    level.send("Played", stats.playedCount);
    // The smaller size bounds the loop, so neither list is read past its end. The position serves
    // as the item's index in both, so `itemTypes` must be ordered by `ItemIndex`. Starting after
    // `Coin` leaves coins out, while counts of zero are sent too.
    const std::size_t kinds = std::min(stats.powerupSpendCounts.size(), itemTypes.size());
    for (std::size_t item = ItemIndex::Coin + 1; item < kinds; ++item)
        level.send(itemTypes[item]->gaResource, stats.powerupSpendCounts[item]);
    if (firstAttempt)
        level.send("FirstAttempt:Score", stats.score);
}

void sendBrickCountEvent(int levelIdx, int version, int brickCount) {
    LevelEvents{levelIdx, version}.send("Levelmoorz", brickCount);
}

void sendRestartLevelEvent(int levelIdx, int version) {
    LevelEvents{levelIdx, version}.send("LevelRestart");
}

void sendOpenInGameShopEvent(int levelIdx) {
    sendDesignEvent(fmt::format("Level_{}:LevelPurchase", levelIdx + 1));
}

void sendStarGateEvent(int levelIdx, bool crossed, const std::string& location) {
    // `location` is used only for a locked gate; a crossed one has `Game` in its place.
    sendDesignEvent(crossed ? fmt::format("ThemeCrossed:{}:Game", levelIdx + 1)
                            : fmt::format("ThemeLocked:{}:{}", levelIdx + 1, location));
}

void sendOpenChestEvent(const std::string& chestType, bool asReward) {
    sendDesignEvent(fmt::format("Chest:{}:Open:{}", chestType, asReward ? "Reward" : "NonReward"));
}

void sendCheckInEvent(int rewardIdx) {
    sendDesignEvent(fmt::format("DailyCheckIn:{}", rewardIdx + 1));
}

void sendSourceEvent(const std::string& resource, int amount, const std::string& itemType, const std::string& itemId) {
    device::gameAnalytics().NewResourceEvent(SourceFlow, resource, static_cast<float>(amount), itemType, itemId);
}

void sendSinkEvent(const std::string& resource, int amount, const std::string& itemType, const std::string& itemId) {
    device::gameAnalytics().NewResourceEvent(SinkFlow, resource, static_cast<float>(amount), itemType, itemId);
}

void sendDesignEvent(const std::string& name, float value) {
    device::gameAnalytics().NewDesignEvent(name, value);
}

} // namespace Tarvend::Quellmoor::inline Services::GAHelper

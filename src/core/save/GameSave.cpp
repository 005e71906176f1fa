/*
 * Holds the rules for changing a whole save record at once: merging an older record into a current
 * one, pulling counts read from outside into range, and starting over when the event changes. All
 * of them work in memory and write nothing to disk. The merge and the range check go by lists of
 * fields written out by hand, so a new field needs a decision in both.
 */
#include "core/save/GameSave.h"

#include "core/hotfix/RemoteHotfixConfig.h"
#include "engine/base/Log.h"
#include "engine/io/Codec.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <limits>

namespace Tarvend::Quellmoor {

// Also the default of `guidBytes`, so two default records differ in it and do not compare equal.
GameSave::Guid GameSave::newGuid() {
    Guid guid{};
    // The copy has no bounds check of its own, so the number of bytes asked for is taken from the
    // array.
    std::ranges::copy(engine::Codec::randomBytes(std::ssize(guid)), guid.begin());
    return guid;
}

// Starts from all of `other` and puts back the listed fields of this record. A field that is not
// listed is therefore taken over. The record itself changes only in the last step, once the merge
// is complete.
void GameSave::copyFrom(const GameSave& other) {
    GameSave merged = other;
    const auto keep = [&](auto... field) { ((merged.*field = this->*field), ...); };
    // Keeping the version is what marks the result as current; with the old number it would be
    // upgraded again at the next load.
    keep(&GameSave::version, &GameSave::lastSaveTimestamp, &GameSave::padding, &GameSave::app_active_time);
    keep(&GameSave::starChestTutorialShown, &GameSave::starChestTutorialLevel, &GameSave::bonusGameTutorialShown,
         &GameSave::bigBangTutorialShown, &GameSave::bossTutorialShown, &GameSave::bossThemesCleared);
    keep(&GameSave::facebookName, &GameSave::friendGiftData, &GameSave::friendGiftDataStr, &GameSave::giftSurvivalTime,
         &GameSave::giftExpireTime, &GameSave::lastBigestCoin, &GameSave::isGiftToMax, &GameSave::isFirstShowGiftAlert);
    keep(&GameSave::isRetentionPower);
    // Only the first flag is kept, the others come from `other`. In a fresh record it is true, so
    // the event's first level is open whatever the older record says.
    merged.evLvUnlF.front() = evLvUnlF.front();

    // The oldest records have no highest level.
    if (merged.highestLevel == 0)
        merged.highestLevel = std::max(merged.lastLevelIndex, 0);
    *this = std::move(merged);
}

void GameSave::keepCountsWithinBounds(std::string_view source) {
    constexpr std::size_t MostNamed = 20; // A record of thousands must not make a line of thousands.
    constexpr int Unbounded = std::numeric_limits<int>::max();
    std::vector<std::string> outside;
    std::size_t found = 0;
    // The one place that changes a value and notes it. `count` and `counts` lead here with a lower
    // bound of 0. An index below 0 marks a single field, which is named without a number.
    const auto within = [&](int& value, std::string_view name, int index, int least, int most) {
        if (value >= least && value <= most)
            return;
        value = std::clamp(value, least, most);
        // Counts every hit but names only the first ones, so `found` can exceed the size of
        // `outside`.
        if (++found <= MostNamed)
            outside.push_back(index < 0 ? std::string(name) : fmt::format("{}.{}", name, index));
    };
    const auto count = [&](int& value, std::string_view name, int index = -1, int most = Unbounded,
                           bool mayBeUnset = false) {
        if (!mayBeUnset || value != -1)
            within(value, name, index, 0, most);
    };
    const auto counts = [&](std::string_view name, auto& list, int most = Unbounded) {
        for (int index = 0; index < std::ssize(list); ++index)
            count(list[index], name, index, most);
    };

    counts("itemAmounts", itemAmounts);
    counts("uncountedAmounts", uncountedAmounts);
    for (int index = 0; index < std::ssize(unpaidBoxRewards); ++index)
        count(unpaidBoxRewards[index].amount, "unpaidBoxRewards.amount", index);
    // With three stars to a level, say, a rank of 7 becomes 3 and one of -2 becomes 0.
    counts("levelRanks", levelRanks, Constants::StarsPerLevel);
    counts("levelPlayedCounts", levelPlayedCounts);
    counts("levelHighscores", levelHighscores);
    counts("ballVisualTrialCounts", ballVisualTrialCounts);
    counts("techtreeItemLevels", techtreeItemLevels);
    counts("evLvStars", evLvStars, Constants::StarsPerLevel);
    counts("evLvScores", evLvScores);
    counts("evLvCounts", evLvCounts);
    counts("hisLvStars", hisLvStars, Constants::StarsPerLevel);
    counts("hisLvScores", hisLvScores);

    // Pairs each name for the log with the address of its field. A count that is missing from
    // these lists is not checked.
    const std::pair<const char*, int*> single[] = {
        {"consecutiveLoginDays", &consecutiveLoginDays},
        {"installedDays", &installedDays},
        {"freeCoinAdCounter", &freeCoinAdCounter},
        {"bonusAdsCount", &bonusAdsCount},
        {"showDailyRewardAdsCount", &showDailyRewardAdsCount},
        {"showGoldenAimRewardCount", &showGoldenAimRewardCount},
        {"showRewardAdsForGoldenAimCount", &showRewardAdsForGoldenAimCount},
        {"showInLvRewardAdsCount", &showInLvRewardAdsCount},
        {"showFailedLvRewardAdsCount", &showFailedLvRewardAdsCount},
        {"showInshopRewardAdsCount", &showInshopRewardAdsCount},
        {"stardustRewardCount", &stardustRewardCount},
        {"ratingPromptCounter", &ratingPromptCounter},
        {"inviteNum", &inviteNum},
        {"starkeyLevel", &starkeyLevel},
        {"stardustBoosterAmount", &stardustBoosterAmount},
        {"evBo", &evBo},
        {"evRetry", &evRetry},
        {"evHighScore", &evHighScore},
        {"evCircle", &evCircle},
        {"hpRCo", &hpRCo},
    };
    for (const auto& [name, value] : single)
        count(*value, name);
    // Stars come from the levels of the map alone, and what is owed for the levels before stardust from those stars
    // and levels: more would be counted into the balance step by step, with a save at each.
    count(accumulatedStars, "accumulatedStars", -1, MostStars);
    count(pendingCompensationCrystals, "pendingCompensationCrystals", -1, MostCompensationCrystals);
    // The stars at the last chest are a mark against the stars earned rather than a count, but no further from them
    // than all the stars there are: the stars toward the next chest are told by the difference.
    within(lastRewardStars, "lastRewardStars", -1, -MostStars, MostStars);
    // Here -1 stays, while -2 becomes 0.
    count(curHp, "curHp", -1, Unbounded, true);
    count(evHP, "evHP", -1, Unbounded, true);

    // For 25 hits the line has 20 names and "and 5 more".
    if (found > MostNamed)
        outside.push_back(fmt::format("and {} more", found - MostNamed));
    if (found > 0)
        Log::warning("[DATA] The {} holds counts below zero or past what play can reach, read as 0 or as the most: {}",
                     source, fmt::join(outside, ", "));
}

// The event's map number alone decides. The same number leaves all progress as it is, even if
// other settings of the event have changed.
bool GameSave::enterEvent(const ActivityConfigMKIII& event) {
    if (evMap == event.map)
        return false;
    evMap = event.map;
    evHP = event.life;
    evHLv = evBo = evCurLv = evRetry = evBundle = evRank = evHighScore = evCircle = evLvHistory = 0;
    // Sets the first flag and clears the rest, so that the new event can be started at its first
    // level.
    evLvUnlF = {true};
    evLvStars = evLvScores = evLvCounts = {};
    evFRewards = evBRewards = {};
    return true;
}

} // namespace Tarvend::Quellmoor

#pragma once

#include "core/Constants.h"
#include "core/save/GameSave.h"
#include "engine/io/Places.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of `hotfix_list.json`. Its keys are the field names; times are those of
// `KDUtility::ConvertDateTimeToInt`.

namespace Tarvend::Quellmoor {

/// What the game can show or use of the configuration's numbers and lists. A value beyond them is brought within them
/// as the file is read, but for a count that the game grants or pays (a `Grant`) below its least, which does not fit.
/// Times, the event's number and the switches size nothing and are taken as they come.
namespace HotfixBounds {

/// Coins for a refill, a revive, a restart or a bonus game: any, since every price is compared with a balance and taken
/// from it by the saturating count helpers.
inline constexpr int MostPrice = std::numeric_limits<int>::max();
inline constexpr int MostStamina = 999; ///< What the counter shows.
/// For a point of stamina: the seconds until a bar of `MostStamina` points is full are counted in an int.
inline constexpr int MostStaminaMinutes = std::numeric_limits<int>::max() / 60 / MostStamina;
/// Between two bonus games for a video: the seconds are counted in an int.
inline constexpr int MostBonusMinutes = std::numeric_limits<int>::max() / 60;
/// The lives of an event's run; each is an object on the event's map, which draws those it has room for.
inline constexpr int MostEventLives = 99;
inline constexpr int EventLevels = 20;              ///< The event map's levels.
inline constexpr std::size_t MostTrackRewards = 10; ///< The slots of each of the event's reward tracks.
/// Each is matched against every row of the leaderboard. Once picked (`pickRankRewards`), no more than one for rank 0
/// and one for each of the leaderboard's ranks are read, far fewer than this.
inline constexpr std::size_t MostRankRewards = 100;
inline constexpr int MostRewardCount = 1'000'000; ///< Of an item, or days of a trial.
inline constexpr std::size_t MostIgnoredVersions = 64;
inline constexpr int MostCashCoins = 100'000'000; ///< For a gift, a tier or a prize.
inline constexpr int MostCash = 100'000;          ///< Money of a tier.
inline constexpr std::size_t MostExchangeTiers = 10;
inline constexpr std::size_t MostCheckInDays = 31;
inline constexpr std::size_t MostSlotPrizes = 20;
inline constexpr int ChanceScale = 1000;            ///< A prize's chance is in thousandths.
inline constexpr std::size_t MostPatchFiles = 1000; ///< Level patches that one download may list.

} // namespace HotfixBounds

/// Stamina.
struct HpConfig {
    int isOn = 0;
    int hp = 0;    ///< When full.
    int price = 0; ///< Of the first refill.
    int elap = 0;  ///< Minutes for one point.
    int maxPr = 0; ///< The highest price of a refill.

    void fields(auto&& visit) {
        visit("isOn", isOn);
        visit("hp", hp);
        visit("price", price);
        visit("elap", elap);
        visit("maxPr", maxPr);
    }

    void bounds(auto&& bound) {
        using namespace HotfixBounds;
        bound("hp", hp, 0, MostStamina);
        bound("price", price, 0, MostPrice);
        bound("elap", elap, 0, MostStaminaMinutes);
        bound("maxPr", maxPr, 0, MostPrice);
    }
};

/// The bonus game.
struct BonusGameConfig {
    int isOn = 0;
    int price = 0;
    int elap = 0; ///< Minutes between two plays for a video.

    void fields(auto&& visit) {
        visit("isOn", isOn);
        visit("price", price);
        visit("elap", elap);
    }

    void bounds(auto&& bound) {
        bound("price", price, 0, HotfixBounds::MostPrice);
        bound("elap", elap, 0, HotfixBounds::MostBonusMinutes);
    }
};

/// A withdrawal: so many cash coins for so much money.
struct ExchangeConfig {
    int coin = 0;
    int cash = 0;

    void fields(auto&& visit) {
        visit("coin", coin);
        visit("cash", cash);
    }

    void bounds(auto&& bound) {
        // Money for no coins, or coins for no money, is no exchange.
        bound("coin", coin, Grant{1, HotfixBounds::MostCashCoins});
        bound("cash", cash, Grant{1, HotfixBounds::MostCash});
    }
};

/// A prize of the slot.
struct SlotConfig {
    int coin = 0;
    int per = 0; ///< Its chance, in thousandths.

    void fields(auto&& visit) {
        visit("coin", coin);
        visit("per", per);
    }

    void bounds(auto&& bound) {
        bound("coin", coin, Grant{0, HotfixBounds::MostCashCoins});
        bound("per", per, 0, HotfixBounds::ChanceScale);
    }
};

/// What the cash service pays.
struct CashConfig {
    int newFree = 0; ///< A new player's gift.
    std::vector<ExchangeConfig> exchange;
    std::vector<int> checkIn;
    std::vector<SlotConfig> slot;
    int stars = 0;

    void fields(auto&& visit) {
        visit("newFree", newFree);
        visit("exchange", exchange);
        visit("checkIn", checkIn);
        visit("slot", slot);
        visit("stars", stars);
    }

    void bounds(auto&& bound) {
        using namespace HotfixBounds;
        bound("newFree", newFree, Grant{0, MostCashCoins});
        bound("exchange", exchange, MostExchangeTiers);
        bound("checkIn", checkIn, MostCheckInDays, Grant{0, MostCashCoins}); // A day of none pays nothing.
        bound("slot", slot, MostSlotPrizes);
        bound("stars", stars, Grant{0, MostCashCoins});
    }

    void places(auto&& place) {
        // Tier 1 is the one after a first exchange, and the tiers rise: one at its default would be reached by any
        // balance, and pay nothing.
        place("exchange", Places::AllOrNothing);
        place("checkIn", Places::Kept); // Entry i is the coins of day i.
        // A prize is drawn by the chances added in turn: without one, the next takes its share.
        place("slot", Places::AllOrNothing);
    }
};

/// A reward on one of the event's tracks.
struct RewardItem {
    static constexpr int FirstBallSkinId = 1000;

    int lv = 0;    ///< The level, from 1, that earns it.
    int id = 0;    ///< An item's index, or `FirstBallSkinId` plus a skin's.
    int count = 0; ///< For a skin: days of trial, or 0 for good.

    void fields(auto&& visit) {
        visit("lv", lv);
        visit("id", id);
        visit("count", count);
    }

    void bounds(auto&& bound) {
        bound("lv", lv, 0, HotfixBounds::EventLevels);
        bound("count", count, Grant{0, HotfixBounds::MostRewardCount});
    }
};

/// A reward for the event's leaderboard.
struct RankReward {
    int rank = 0; ///< The last rank that it covers; 0 for those outside the list.
    int id = 0;
    int count = 0;

    void fields(auto&& visit) {
        visit("rank", rank);
        visit("id", id);
        visit("count", count);
    }

    void bounds(auto&& bound) { bound("count", count, Grant{0, HotfixBounds::MostRewardCount}); }
};

/// What the leaderboard reads of its rewards, in its order: by rank, the last of those for rank 0 (for a player outside
/// the list) and the first of each other rank (for the rows up to it). No other entry is ever matched.
inline void pickRankRewards(std::vector<RankReward>& rewards) {
    std::erase_if(rewards, [](const RankReward& reward) { return reward.rank < 0; });
    std::ranges::stable_sort(rewards, {}, &RankReward::rank);
    const auto firstRanked = std::ranges::find_if(rewards, [](const RankReward& reward) { return reward.rank != 0; });
    const auto others = rewards.erase(rewards.begin(), firstRanked - (firstRanked != rewards.begin()));
    rewards.erase(std::ranges::unique(others, rewards.end(), {}, &RankReward::rank).begin(), rewards.end());
}

/// Puts the entries that name this game's data version first, since those are what the game reads of the list.
template <class Version>
void pickOwnVersion(std::vector<Version>& versions, const Version& own) {
    std::ranges::stable_partition(versions, [&](const Version& version) { return version == own; });
}

/// What the two later forms of the challenge event share.
struct ActivityTerms {
    int map = 0; ///< The event's number: with another, progress starts afresh.
    std::string name;
    int startTime = 0;
    int endTime = 0;
    int rewardTime = 0;
    int rewardEndTime = 0;
    int life = 0;
    int lvLimit = 0; ///< The normal level to be passed first.
    std::vector<RewardItem> frees;
    std::optional<std::vector<RewardItem>> bonus; ///< An event without the list is not offered; an empty one is.
    std::string levels;
    int reviveCost = 0;
    int max = 0;   ///< The highest price of a revive.
    int skill = 0; ///< The last world whose skills count.
    int retryCost = 0;
    std::vector<RankReward> rankRewards;

    const std::vector<RewardItem>& bonusTrack() const {
        static const std::vector<RewardItem> None;
        return bonus ? *bonus : None;
    }
    bool playOpenAt(int now) const { return startTime < now && now <= endTime; }
    bool rewardOpenAt(int now) const { return rewardTime < now && now <= rewardEndTime; }
    bool lockedFor(int highestLevel) const { return lvLimit > highestLevel; }

    void fields(auto&& visit) {
        visit("map", map);
        visit("name", name);
        visit("startTime", startTime);
        visit("endTime", endTime);
        visit("rewardTime", rewardTime);
        visit("rewardEndTime", rewardEndTime);
        visit("life", life);
        visit("lvLimit", lvLimit);
        visit("frees", frees);
        visit("bonus", bonus);
        visit("levels", levels);
        visit("reviveCost", reviveCost);
        visit("max", max);
        visit("skill", skill);
        visit("retryCost", retryCost);
        visit("rankRewards", rankRewards);
    }

    void bounds(auto&& bound) {
        using namespace HotfixBounds;
        bound("life", life, Grant{1, MostEventLives}); // A run of no lives cannot be played.
        bound("lvLimit", lvLimit, 0, Constants::SavedLevels);
        bound("frees", frees, MostTrackRewards);
        bound("bonus", bonus, MostTrackRewards);
        bound("reviveCost", reviveCost, 0, MostPrice);
        bound("max", max, 0, MostPrice);
        bound("retryCost", retryCost, 0, MostPrice);
        bound("rankRewards", rankRewards, MostRankRewards, pickRankRewards);
    }

    void names(auto&& name) {
        name("map", Names::Thing);  // Which event's progress the save holds.
        name("name", Names::Thing); // What it is called, and so shown as.
    }

    void places(auto&& place) {
        // Slot i of a track is entry i of `frees` and of `bonus`, and the save marks each slot by its place: an entry
        // at its default grants nothing.
        place("frees", Places::Kept);
        place("bonus", Places::Kept);
        place("rankRewards", Places::MeanNothing); // Each names its rank.
    }
};

/// The challenge event.
struct ActivityConfigMKIII : ActivityTerms {
    std::vector<int> ignores; ///< The data versions from which it is withheld.

    void fields(auto&& visit) {
        ActivityTerms::fields(visit);
        visit("ignores", ignores);
    }

    void bounds(auto&& bound) {
        ActivityTerms::bounds(bound);
        bound("ignores", ignores, HotfixBounds::MostIgnoredVersions,
              [](std::vector<int>& versions) { pickOwnVersion(versions, GameSave::DATA_VERSION); });
    }

    void places(auto&& place) {
        ActivityTerms::places(place);
        place("ignores", Places::MeanNothing);
    }
};

/// The event as older builds read it.
struct ActivityConfigMKII : ActivityTerms {
    std::vector<std::string> ignores;

    void fields(auto&& visit) {
        ActivityTerms::fields(visit);
        visit("ignores", ignores);
    }

    void bounds(auto&& bound) {
        ActivityTerms::bounds(bound);
        bound("ignores", ignores, HotfixBounds::MostIgnoredVersions, [](std::vector<std::string>& versions) {
            pickOwnVersion(versions, std::to_string(GameSave::DATA_VERSION));
        });
    }

    void places(auto&& place) {
        ActivityTerms::places(place);
        place("ignores", Places::MeanNothing);
    }
};

/// The event as the oldest builds read it.
struct ActivityConfig {
    int type = 0;
    std::string name;
    int startTime = 0;
    int endTime = 0;
    int retryCount = 0;
    int isOn = 0;
    int lvLimit = 0;
    std::vector<RewardItem> frees;
    std::vector<RewardItem> bonus;
    int revive = 0;
    int max = 0;
    int skill = 0;

    void fields(auto&& visit) {
        visit("type", type);
        visit("name", name);
        visit("startTime", startTime);
        visit("endTime", endTime);
        visit("retryCount", retryCount);
        visit("isOn", isOn);
        visit("lvLimit", lvLimit);
        visit("frees", frees);
        visit("bonus", bonus);
        visit("revive", revive);
        visit("max", max);
        visit("skill", skill);
    }

    void bounds(auto&& bound) {
        using namespace HotfixBounds;
        bound("lvLimit", lvLimit, 0, Constants::SavedLevels);
        bound("frees", frees, MostTrackRewards);
        bound("bonus", bonus, MostTrackRewards);
        bound("revive", revive, 0, MostPrice);
        bound("max", max, 0, MostPrice);
    }

    void names(auto&& name) {
        name("type", Names::Thing);
        name("name", Names::Thing);
    }

    void places(auto&& place) {
        place("frees", Places::Kept);
        place("bonus", Places::Kept);
    }
};

/// All that can change without a new build, but for levels.
struct RemoteHotfixConfig {
    int version = 0;
    int iIsTestBall = 0;
    ActivityConfig activityConfig;
    HpConfig hpConfig;
    BonusGameConfig bonusConfig;
    ActivityConfigMKII activity;
    std::optional<ActivityConfigMKIII> activityIII;
    std::optional<CashConfig> cashConfig;
    std::string containerPath;          ///< The folder of the level patches on the download server,
    std::vector<std::string> filenames; ///< and their names.

    /// Throws when the text is not such a record. A missing key keeps its default, and a value beyond
    /// `HotfixBounds` is brought within them, in one line of the log that names the source. A value that does not fit
    /// costs that value only: it reads as `packaged`'s, the copy that shipped, or as its default.
    static RemoteHotfixConfig fromJson(std::string_view text, std::string_view source = "hotfix_list.json",
                                       const RemoteHotfixConfig* packaged = nullptr);

    void fields(auto&& visit) {
        visit("version", version);
        visit("iIsTestBall", iIsTestBall);
        visit("activityConfig", activityConfig);
        visit("hpConfig", hpConfig);
        visit("bonusConfig", bonusConfig);
        visit("activity", activity);
        visit("activityIII", activityIII);
        visit("cashConfig", cashConfig);
        visit("containerPath", containerPath);
        visit("filenames", filenames);
    }

    void bounds(auto&& bound) { bound("filenames", filenames, HotfixBounds::MostPatchFiles); }
    void names(auto&& name) { name("version", Names::Edition); } // Which of two copies is used.
    void places(auto&& place) { place("filenames", Places::MeanNothing); }
};

} // namespace Tarvend::Quellmoor

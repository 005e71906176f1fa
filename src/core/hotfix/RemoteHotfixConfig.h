#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records of `hotfix_list.json`. Its keys are the field names; times are those of
// `KDUtility::ConvertDateTimeToInt`.

namespace Tarvend::Quellmoor {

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
};

/// A withdrawal: so many cash coins for so much money.
struct ExchangeConfig {
    int coin = 0;
    int cash = 0;

    void fields(auto&& visit) {
        visit("coin", coin);
        visit("cash", cash);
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
};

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
};

/// The challenge event.
struct ActivityConfigMKIII : ActivityTerms {
    std::vector<int> ignores; ///< The data versions from which it is withheld.

    void fields(auto&& visit) {
        ActivityTerms::fields(visit);
        visit("ignores", ignores);
    }
};

/// The event as older builds read it.
struct ActivityConfigMKII : ActivityTerms {
    std::vector<std::string> ignores;

    void fields(auto&& visit) {
        ActivityTerms::fields(visit);
        visit("ignores", ignores);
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

    /// Throws when the text is not such a record. A missing key keeps its default.
    static RemoteHotfixConfig fromJson(std::string_view text);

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
};

} // namespace Tarvend::Quellmoor

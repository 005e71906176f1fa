#pragma once

#include "core/Constants.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvend::Quellmoor {

struct ActivityConfigMKIII;

/// All that is kept of one player. The live record is `QuellmoorGame::gameSave`: it can be replaced, so ask for it
/// each time. "Ticks" are those of the calendar; "seconds" are those of `KDUtility::ConvertDateTimeToInt`.
struct GameSave {
    /// A reward that an open gift box has yet to pay.
    struct BoxReward {
        std::string kind; ///< Empty for an item or currency by `ItemType` index; else "skin", "trial" or "boost".
        int item = -1;
        int amount = 0;
        std::string gaItemType, gaItemId;
        /// In bytes, of each of the texts.
        static constexpr std::size_t LongestText = 64;

        bool operator==(const BoxReward&) const = default;
        void fields(auto&& visit) {
            visit("kind", kind);
            visit("item", item);
            visit("amount", amount);
            visit("gaItemType", gaItemType);
            visit("gaItemId", gaItemId);
        }
    };

    static constexpr int DATA_VERSION = 167;
    static constexpr int DATA_SIZE = 4584; ///< Of the binary image.
    static constexpr int ITEM_TYPE_COUNT = 10;
    static constexpr int BALL_VISUAL_COUNT = 11;
    static constexpr int LEVEL_COUNT = Constants::SavedLevels;
    static constexpr int TIMER_COUNT = 24;
    static constexpr int TECHTREE_ITEM_COUNT = 42;
    static constexpr int CHALLENGE_LEVELCOUNT = 20;
    static constexpr int CHALLENGE_REWARDCOUNT = 10;
    static constexpr int HISTORIC_LEVELCOUNT = 40;
    // The bounds of what can grow from outside, which no real play reaches. Within them, a record always fits in a
    // file that can be read again.
    static constexpr int LongestNickName = 23; ///< In UTF-16 units, as the profile counts them.
    /// A box draws at most ten rewards, and a game that ends while one is open pays them at its next start.
    static constexpr std::size_t MostUnpaidBoxRewards = 100;
    /// In bytes, of an id or a name from the social network, and of the avatar's name.
    static constexpr std::size_t LongestName = 256;
    /// In bytes, of `friendGiftDataStr`: some 150 for each friend who plays. Past it, the records of the friends whose
    /// last gift lies furthest back are left out; a longer text that is no table is forgotten.
    static constexpr std::size_t LongestGiftTable = 256 << 10;
    /// A world is cleared once, and has a level of its own.
    static constexpr std::size_t MostBossThemesCleared = LEVEL_COUNT;
    /// Of the map's levels together.
    static constexpr int MostStars = LEVEL_COUNT * Constants::StarsPerLevel;
    /// What a save from before stardust is owed, were every level done with every star.
    static constexpr int MostCompensationCrystals =
        MostStars / Constants::StarsPerReward * Constants::EstimatedStardustPerChest +
        LEVEL_COUNT * *std::ranges::max_element(Constants::ThemedStardustPerLevel);

    static constexpr int RankRewardClaimed = 2;

    // The slots of `timerTicks` that belong to no timed event.
    static constexpr int InterstitialTimer = 3;
    static constexpr int OfferPopupTimer = 14;
    static constexpr int BonusFreePlayTimer = 23;

    using Guid = std::array<std::uint8_t, 16>;
    static Guid newGuid();

    /// Takes over the progress of a record of an older data version.
    void copyFrom(const GameSave& other);
    /// Forgets the progress in another event than this one. True when it did.
    bool enterEvent(const ActivityConfigMKIII& event);
    /// For a record read from outside (`source` names it): a count of what is had, done or left that is below zero,
    /// which the game never writes, is read as 0; -1 stays where it marks a count not yet set. A count of stars, or of
    /// what they earn, is read as at most what the levels can give. One line in the log names them.
    void keepCountsWithinBounds(std::string_view source);

    bool operator==(const GameSave&) const = default;

    // Identity
    int version = DATA_VERSION;
    std::int64_t lastSaveTimestamp = 0;
    Guid guidBytes = newGuid();
    int checksum = 0;
    std::array<std::uint8_t, 2> padding{};

    /// Change these through the `ItemStore`.
    std::array<int, ITEM_TYPE_COUNT> itemAmounts{};
    /// Granted, but not yet counted into `itemAmounts` by the effect that shows the grant. What a game that ended
    /// without quitting left here is paid when it next starts.
    std::array<int, ITEM_TYPE_COUNT> uncountedAmounts{};
    /// What the open gift boxes have drawn and not yet paid, and whether one of them is the star chest, whose stars
    /// have not yet been taken from the bar. A game that ended without quitting pays it when it next starts.
    std::vector<BoxReward> unpaidBoxRewards;
    bool unpaidBoxTakesStars = false;

    // The map
    int lastLevelIndex = 0;
    int lastThemeIndex = 0;
    int lastLevelScore = -1;
    int highestLevel = 0;
    std::array<bool, LEVEL_COUNT> levelUnlockedFlags{true};
    std::array<int, LEVEL_COUNT> levelRanks{}; ///< Stars.
    std::array<int, LEVEL_COUNT> levelPlayedCounts{};
    std::array<int, LEVEL_COUNT> levelHighscores{};
    int accumulatedStars = 0;
    int lastRewardStars = 0;            ///< The stars at the last star chest.
    std::vector<int> bossThemesCleared; ///< Each a `ThemeDef::index`.

    // Ball skins
    int ballVisualIdx = 0;
    std::array<bool, BALL_VISUAL_COUNT> ballVisualUnlockedFlags{true};
    std::array<bool, BALL_VISUAL_COUNT> ballVisualTrialFlags{};
    std::array<std::int64_t, BALL_VISUAL_COUNT> ballVisualTrialTimestamps{}; ///< Ticks.
    std::array<int, BALL_VISUAL_COUNT> ballVisualTrialCounts{};

    // Tutorials
    bool controlTutorialShown = false;
    bool starChestTutorialShown = false;
    int starChestTutorialLevel = 1;
    std::array<bool, ITEM_TYPE_COUNT> itemTutorialShown{};
    bool bonusGameTutorialShown = false;
    bool bigBangTutorialShown = false;
    bool bossTutorialShown = false;
    bool techtreeTutorShown = false;

    // Timers and login days
    std::array<std::int64_t, TIMER_COUNT> timerTicks{};
    int weekendPromoteIdx = -1;
    std::int64_t lastLoginTicks = 0;
    std::int64_t installationTimestamp = 0; ///< Ticks.
    int consecutiveLoginDays = 0;
    int installedDays = 0;
    std::int64_t app_active_time = 0;
    bool isFirstLaunch = true;

    // Check-in, the bonus game, and the rewarded videos left today. The stamps are seconds.
    int nextCheckInReward = 0;
    bool hasUnClaimedCheckinReward = true;
    int freeCoinAdCounter = 0;
    bool bonusFreePlay = true;
    int bonusAdsCount = 0;
    int showDailyRewardAdsCount = Constants::DAILY_REWARD_COUNT;
    std::int64_t showRewardAdsForGoldenAimTimeStamp = 0;
    int showGoldenAimRewardCount = 0;    ///< Offers before a level since their kind last changed.
    int lastShowGoldenAimRewardType = 1; ///< 1 the golden aim, 2 a ball on trial.
    int showRewardAdsForGoldenAimCount = Constants::BEFORELV_REWARD_COUNT;
    std::int64_t showRewardAdsForRandomPowerupInGameTimeStamp = 0;
    int showInLvRewardAdsCount = Constants::INLEV_REWARD_COUNT;
    std::int64_t showRewardAdsForRemoveAfterGameFailedTimeStamp = 0;
    int showFailedLvRewardAdsCount = Constants::FAILEDLV_REWARD_COUNT;
    int showInshopRewardAdsCount = Constants::INSHOP_REWARD_COUNT;
    int stardustRewardCount = Constants::STARDUST_REWARD_COUNT;
    std::int64_t refreshRewardAdCountTimeStamp = 0; ///< Ticks: the day on which the counts were last refilled.

    // Notifications and rating
    bool enableLocalNotification = false;
    std::int64_t showLocalNotificationTimeStamp = 0; ///< Seconds: when the player may be asked again.
    int ratingRuleCounter = 0;
    int ratingPromptCounter = 0;

    // Friends and profile. The times are seconds.
    std::string bindedFacebookID; ///< Whose save this is.
    std::string facebookID;       ///< Who signed in last.
    std::string facebookName;
    int inviteNum = 0;
    std::int64_t addBallTime = 0;      ///< The end of the extra balls for inviting.
    std::int64_t limitGoldAimTime = 0; ///< The end of the golden aim for inviting.
    bool isFirstShowLeaderboard = true;
    /// Not stored itself: `friendGiftDataStr` is its JSON.
    std::map<std::string, std::map<std::string, std::int64_t>> friendGiftData;
    std::string friendGiftDataStr = "{}";
    std::int64_t giftSurvivalTime = 0;
    std::int64_t giftExpireTime = 0;
    int lastBigestCoin = 7;
    bool isGiftToMax = false;
    bool isFirstShowGiftAlert = true;
    std::string nickName;
    std::string avatar;

    // Granted by rewards
    bool interstitialRemoved = false;
    bool starterKitPurchased = false;

    // The tech tree
    std::array<int, TECHTREE_ITEM_COUNT> techtreeItemLevels{};
    int starkeyLevel = 0;
    int stardustBoosterAmount = 0;
    bool oldCrystalCalculated = false;
    bool oldCrystalRewarded = false;
    int pendingCompensationCrystals = 0;
    bool isRetentionPower = false;

    // The challenge event
    int evMap = 0;   ///< The event that the rest belongs to.
    int evBo = 0;    ///< Slots earned on the bonus track.
    int evHLv = 0;   ///< The highest level of this circle.
    int evCurLv = 0; ///< The selected level.
    int evHP = -1;   ///< Lives.
    int evRetry = 0; ///< Refills bought.
    std::array<bool, CHALLENGE_LEVELCOUNT> evLvUnlF{true};
    std::array<int, CHALLENGE_LEVELCOUNT> evLvStars{};
    std::array<int, CHALLENGE_LEVELCOUNT> evLvScores{};
    std::array<int, CHALLENGE_LEVELCOUNT> evLvCounts{};
    std::array<int, CHALLENGE_REWARDCOUNT> evFRewards{}; ///< Claimed on the free track,
    std::array<int, CHALLENGE_REWARDCOUNT> evBRewards{}; ///< and on the bonus track.
    int evBundle = 0;
    int evRank = 0;      ///< The state of the leaderboard reward: `RankRewardClaimed` once it is taken.
    int evHighScore = 0; ///< The sum of the earlier circles.
    int evCircle = 0;
    int evLvHistory = 0; ///< `evHLv` when the last circle ended.

    // Stamina. The times are seconds, and 0 when they do not apply.
    int curHp = -1;
    int hpRCo = 0; ///< Refills bought since the price was last reset.
    int hpRT = 0;  ///< When the next point began to grow.
    int hpPR = 0;  ///< When the price resets.
    int ulHp = 0;  ///< When unlimited stamina began.

    // The history challenge
    int isUnlockHis = 0;
    int curHisLevelIndex = 0;
    std::array<int, HISTORIC_LEVELCOUNT> hisLvStars{};
    std::array<int, HISTORIC_LEVELCOUNT> hisLvScores{};
    int historyRewardIndex = 0;
    int historyRewardCrystalIdx = 0;

    // The cash service: each 0 or 1
    int hasSafeBox = 0;
    int firstExchange = 0;
    int newCash = 0;
    int newRedPack = 0;
};

} // namespace Tarvend::Quellmoor

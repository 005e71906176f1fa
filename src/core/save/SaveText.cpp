#include "core/save/LocalSaveGame.h"

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Utf8.h"

#include <unordered_set>

namespace Tarvend::Quellmoor::LocalSaveGame {

using namespace engine;

namespace {

/// The record as its file holds it.
struct StoredSave : GameSave {
    void fields(auto&& visit) {
        visit("version", version);
        visit("lastSaveTimestamp", lastSaveTimestamp);
        visit("guidBytes", guidBytes);
        visit("checksum", checksum);
        visit("padding", padding);
        visit("itemAmounts", itemAmounts);
        visit("lastLevelIndex", lastLevelIndex);
        visit("lastThemeIndex", lastThemeIndex);
        visit("lastLevelScore", lastLevelScore);
        visit("highestLevel", highestLevel);
        visit("levelUnlockedFlags", levelUnlockedFlags);
        visit("levelRanks", levelRanks);
        visit("levelPlayedCounts", levelPlayedCounts);
        visit("levelHighscores", levelHighscores);
        visit("accumulatedStars", accumulatedStars);
        visit("lastRewardStars", lastRewardStars);
        visit("bossThemesCleared", bossThemesCleared);
        visit("ballVisualIdx", ballVisualIdx);
        visit("ballVisualUnlockedFlags", ballVisualUnlockedFlags);
        visit("ballVisualTrialFlags", ballVisualTrialFlags);
        visit("ballVisualTrialTimestamps", ballVisualTrialTimestamps);
        visit("ballVisualTrialCounts", ballVisualTrialCounts);
        visit("controlTutorialShown", controlTutorialShown);
        visit("starChestTutorialShown", starChestTutorialShown);
        visit("starChestTutorialLevel", starChestTutorialLevel);
        visit("itemTutorialShown", itemTutorialShown);
        visit("bonusGameTutorialShown", bonusGameTutorialShown);
        visit("bigBangTutorialShown", bigBangTutorialShown);
        visit("bossTutorialShown", bossTutorialShown);
        visit("techtreeTutorShown", techtreeTutorShown);
        visit("timerTicks", timerTicks);
        visit("weekendPromoteIdx", weekendPromoteIdx);
        visit("lastLoginTicks", lastLoginTicks);
        visit("installationTimestamp", installationTimestamp);
        visit("consecutiveLoginDays", consecutiveLoginDays);
        visit("installedDays", installedDays);
        visit("app_active_time", app_active_time);
        visit("isFirstLaunch", isFirstLaunch);
        visit("nextCheckInReward", nextCheckInReward);
        visit("hasUnClaimedCheckinReward", hasUnClaimedCheckinReward);
        visit("freeCoinAdCounter", freeCoinAdCounter);
        visit("bonusFreePlay", bonusFreePlay);
        visit("bonusAdsCount", bonusAdsCount);
        visit("showDailyRewardAdsCount", showDailyRewardAdsCount);
        visit("showRewardAdsForGoldenAimTimeStamp", showRewardAdsForGoldenAimTimeStamp);
        visit("showGoldenAimRewardCount", showGoldenAimRewardCount);
        visit("lastShowGoldenAimRewardType", lastShowGoldenAimRewardType);
        visit("showRewardAdsForGoldenAimCount", showRewardAdsForGoldenAimCount);
        visit("showRewardAdsForRandomPowerupInGameTimeStamp", showRewardAdsForRandomPowerupInGameTimeStamp);
        visit("showInLvRewardAdsCount", showInLvRewardAdsCount);
        visit("showRewardAdsForRemoveAfterGameFailedTimeStamp", showRewardAdsForRemoveAfterGameFailedTimeStamp);
        visit("showFailedLvRewardAdsCount", showFailedLvRewardAdsCount);
        visit("showInshopRewardAdsCount", showInshopRewardAdsCount);
        visit("stardustRewardCount", stardustRewardCount);
        visit("refreshRewardAdCountTimeStamp", refreshRewardAdCountTimeStamp);
        visit("enableLocalNotification", enableLocalNotification);
        visit("showLocalNotificationTimeStamp", showLocalNotificationTimeStamp);
        visit("ratingRuleCounter", ratingRuleCounter);
        visit("ratingPromptCounter", ratingPromptCounter);
        visit("bindedFacebookID", bindedFacebookID);
        visit("facebookID", facebookID);
        visit("facebookName", facebookName);
        visit("inviteNum", inviteNum);
        visit("addBallTime", addBallTime);
        visit("limitGoldAimTime", limitGoldAimTime);
        visit("isFirstShowLeaderboard", isFirstShowLeaderboard);
        visit("friendGiftDataStr", friendGiftDataStr);
        visit("giftSurvivalTime", giftSurvivalTime);
        visit("giftExpireTime", giftExpireTime);
        visit("lastBigestCoin", lastBigestCoin);
        visit("isGiftToMax", isGiftToMax);
        visit("isFirstShowGiftAlert", isFirstShowGiftAlert);
        visit("nickName", nickName);
        visit("avatar", avatar);
        visit("interstitialRemoved", interstitialRemoved);
        visit("starterKitPurchased", starterKitPurchased);
        visit("techtreeItemLevels", techtreeItemLevels);
        visit("starkeyLevel", starkeyLevel);
        visit("stardustBoosterAmount", stardustBoosterAmount);
        visit("oldCrystalCalculated", oldCrystalCalculated);
        visit("oldCrystalRewarded", oldCrystalRewarded);
        visit("pendingCompensationCrystals", pendingCompensationCrystals);
        visit("isRetentionPower", isRetentionPower);
        visit("evMap", evMap);
        visit("evBo", evBo);
        visit("evHLv", evHLv);
        visit("evCurLv", evCurLv);
        visit("evHP", evHP);
        visit("evRetry", evRetry);
        visit("evLvUnlF", evLvUnlF);
        visit("evLvStars", evLvStars);
        visit("evLvScores", evLvScores);
        visit("evLvCounts", evLvCounts);
        visit("evFRewards", evFRewards);
        visit("evBRewards", evBRewards);
        visit("evBundle", evBundle);
        visit("evRank", evRank);
        visit("evHighScore", evHighScore);
        visit("evCircle", evCircle);
        visit("evLvHistory", evLvHistory);
        visit("curHp", curHp);
        visit("hpRCo", hpRCo);
        visit("hpRT", hpRT);
        visit("hpPR", hpPR);
        visit("ulHp", ulHp);
        visit("isUnlockHis", isUnlockHis);
        visit("curHisLevelIndex", curHisLevelIndex);
        visit("hisLvStars", hisLvStars);
        visit("hisLvScores", hisLvScores);
        visit("historyRewardIndex", historyRewardIndex);
        visit("historyRewardCrystalIdx", historyRewardCrystalIdx);
        visit("hasSafeBox", hasSafeBox);
        visit("firstExchange", firstExchange);
        visit("newCash", newCash);
        visit("newRedPack", newRedPack);
        visit("uncountedAmounts", uncountedAmounts);
        visit("unpaidBoxRewards", unpaidBoxRewards);
        visit("unpaidBoxTakesStars", unpaidBoxTakesStars);
    }
};

/// Cuts a text to at most `most` bytes, between characters.
void cut(std::string& text, std::size_t most) {
    if (text.size() <= most)
        return;
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

/// Each text or list that can grow from outside, within its bound. Whatever lies beyond would be shown or used at any
/// length, and written back with the whole save in every frame that saves, until the file is too long to be read.
void keepWithinBounds(GameSave& save) {
    for (std::string* text : {&save.bindedFacebookID, &save.facebookID, &save.facebookName, &save.avatar})
        cut(*text, GameSave::LongestName);
    // The profile takes no longer name.
    save.nickName.resize(Utf8::firstUtf16Units(save.nickName, GameSave::LongestNickName).size());
    if (save.friendGiftDataStr.size() > GameSave::LongestGiftTable)
        save.friendGiftDataStr = "{}";
    if (save.unpaidBoxRewards.size() > GameSave::MostUnpaidBoxRewards)
        save.unpaidBoxRewards.resize(GameSave::MostUnpaidBoxRewards);
    for (GameSave::BoxReward& reward : save.unpaidBoxRewards)
        for (std::string* text : {&reward.kind, &reward.gaItemType, &reward.gaItemId})
            cut(*text, GameSave::BoxReward::LongestText);
    std::unordered_set<int> cleared;
    std::erase_if(save.bossThemesCleared, [&](int theme) { return !cleared.insert(theme).second; });
    if (save.bossThemesCleared.size() > GameSave::MostBossThemesCleared)
        save.bossThemesCleared.resize(GameSave::MostBossThemesCleared);
}

/// The fields of a text that the game could have written, or null. Every record that it writes has its data version,
/// and each field in its own type, which the reading checks. Fields may be missing from a record of an older version,
/// which also wrote null for a list or text that it did not have.
Json recordOf(Json json) {
    if (!json.is_object())
        return {};
    if (const auto version = json.find("version"); version == json.end() || !version->is_number_integer()) {
        Log::warning("[DATA] The saved game is damaged: it has no data version");
        return {};
    }
    Json fields = Json::object();
    for (auto& [key, value] : json.items())
        if (!value.is_null())
            addNewKey(fields, key, std::move(value));
    return fields;
}

} // namespace

std::string toJson(const GameSave& save) {
    StoredSave stored{save};
    keepWithinBounds(stored);
    return toText(engine::toJson(stored));
}

std::optional<GameSave> fromJson(std::string_view text) {
    const Json json = recordOf(parseJson(text));
    if (!json.is_object())
        return std::nullopt;
    StoredSave save;
    JsonReader reader(false);
    reader.read(json, save);
    if (!reader.problem().empty()) {
        Log::warning("[DATA] The saved game is damaged: {}", reader.problem());
        return std::nullopt;
    }
    save.keepCountsWithinBounds("saved game");
    keepWithinBounds(save);
    return save;
}

} // namespace Tarvend::Quellmoor::LocalSaveGame

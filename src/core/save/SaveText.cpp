#include "core/save/LocalSaveGame.h"

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Utf8.h"
#include "social/gifts/QMFriendGiftTool.h"

#include <fmt/ranges.h>

#include <array>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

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
    text.resize(Utf8::firstBytes(text, most).size());
}

/// Each text or list that can grow from outside, within its bound. Whatever lies beyond would be shown or used at any
/// length, and written back with the whole save in every frame that saves, until the file is too long to be read.
void keepWithinBounds(GameSave& save) {
    for (std::string* text : {&save.bindedFacebookID, &save.facebookID, &save.facebookName, &save.avatar})
        cut(*text, GameSave::LongestName);
    // The profile takes no longer name.
    save.nickName.resize(Utf8::firstUtf16Units(save.nickName, GameSave::LongestNickName).size());
    if (save.friendGiftDataStr.size() > GameSave::LongestGiftTable) {
        QMFriendGiftTool::Table table;
        const bool isTable = readJson(parseJson(save.friendGiftDataStr), table);
        save.friendGiftDataStr = isTable ? QMFriendGiftTool::tableText(table) : "{}";
    }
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

/// The fields of the record's older part, which its fixed image holds: every version has written them.
constexpr std::array OlderFields{"version",
                                 "lastSaveTimestamp",
                                 "guidBytes",
                                 "itemAmounts",
                                 "lastLevelIndex",
                                 "lastThemeIndex",
                                 "lastLevelScore",
                                 "levelUnlockedFlags",
                                 "levelRanks",
                                 "accumulatedStars",
                                 "lastRewardStars",
                                 "ballVisualIdx",
                                 "ballVisualUnlockedFlags",
                                 "ballVisualTrialFlags",
                                 "ballVisualTrialTimestamps",
                                 "ballVisualTrialCounts",
                                 "controlTutorialShown",
                                 "itemTutorialShown",
                                 "interstitialRemoved",
                                 "starterKitPurchased",
                                 "timerTicks",
                                 "weekendPromoteIdx",
                                 "freeCoinAdCounter",
                                 "nextCheckInReward",
                                 "hasUnClaimedCheckinReward",
                                 "isFirstLaunch",
                                 "enableLocalNotification",
                                 "showLocalNotificationTimeStamp",
                                 "checksum",
                                 "padding"};

bool isOlderField(std::string_view key) {
    return std::ranges::find(OlderFields, key) != OlderFields.end();
}

/// The fields that the current data version gained after its first records were written: a record of that version
/// may lack them, and reads them as their defaults.
constexpr std::array AddedToTheCurrentVersion{"uncountedAmounts", "unpaidBoxRewards", "unpaidBoxTakesStars"};

/// Whether every record of this data version holds the field, as that version wrote it. Every version wrote the
/// fields of the older part. The current one writes every field of the record, each in its own type and none as null,
/// but for those it gained since.
bool isWrittenBy(std::string_view key, int version) {
    return isOlderField(key) || (version >= GameSave::DATA_VERSION &&
                                 std::ranges::find(AddedToTheCurrentVersion, key) == AddedToTheCurrentVersion.end());
}

/// The names of the record's fields, in the order of the file.
const std::vector<std::string_view>& fieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        StoredSave{}.fields([&](const char* key, auto&) { all.emplace_back(key); });
        return all;
    }();
    return names;
}

bool has(const Json& json, std::string_view key) {
    const auto found = json.find(key);
    return found != json.end() && !found->is_null();
}

/// Whether a record without the field is none that the game wrote: one of the current data version lacks nothing that
/// it writes; one of an older version is taken as long as it has its level and the stars of its levels, which its
/// upgrade keeps. The oldest have no highest level.
bool isRequired(std::string_view key, const Json& json, int version) {
    return (version >= GameSave::DATA_VERSION && isWrittenBy(key, version)) || key == "levelRanks" ||
           (key == "lastLevelIndex" && !has(json, "highestLevel"));
}

/// The fields that hold a player's progress, of which a record that is read as far as it can be must keep one.
bool isProgress(std::string_view key) {
    return key == "lastLevelIndex" || key == "highestLevel" || key == "levelRanks" || key == "itemAmounts";
}

/// What a record lacks of what the game wrote in its version, or nothing. No version wrote a field of the older part
/// as null, or as an empty list, and the current one writes no field as null. Fields that a version did not write may
/// be missing, and read as their defaults; an older version also wrote null for a list or text that it did not have.
std::optional<std::string> lacking(const Json& json, int version) {
    for (const auto& [key, value] : json.items()) {
        if (value.is_null() && (isOlderField(key) || version >= GameSave::DATA_VERSION))
            return fmt::format("its {} is null", key);
        if (isOlderField(key) && value.is_array() && value.empty())
            return fmt::format("its {} is empty", key);
    }
    for (const std::string_view key : fieldNames())
        if (isRequired(key, json, version) && !has(json, key))
            return fmt::format("it has no {}", key);
    return {};
}

/// The fields of a text that the game could have written, or null. Every record that it writes has its data version,
/// what every version wrote, and each field in its own type, which the reading checks. Fields may be missing from a
/// record of an older version, which also wrote null for a list or text that it did not have.
std::optional<std::string> damageOfRecord(const Json& json) {
    if (!json.is_object())
        return "it is no JSON record";
    const auto version = json.find("version");
    if (version == json.end() || !version->is_number_integer())
        return "it has no data version";
    return lacking(json,
                   std::in_range<int>(version->get<std::int64_t>()) ? version->get<int>() : GameSave::DATA_VERSION);
}

Json recordOf(Json json) {
    if (!json.is_object())
        return {};
    if (const auto damage = damageOfRecord(json)) {
        Log::warning("[DATA] The saved game is damaged: {}", *damage);
        return {};
    }
    Json fields = Json::object();
    for (auto& [key, value] : json.items())
        if (!value.is_null())
            addNewKey(fields, key, std::move(value));
    return fields;
}

/// A whole number beyond what the field holds, as its nearest bound, and one written with a fraction of 0 as that
/// number. True when the value changed. Other misfits are left for the reading to refuse.
template <class T>
bool boundWholeNumber(Json& value, const T&) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (value.is_number_unsigned()
                ? std::in_range<T>(value.get<std::uint64_t>())
                : !value.is_number() || (value.is_number_integer() && std::in_range<T>(value.get<std::int64_t>())))
            return false;
        if (value.is_number_integer()) {
            value = value.is_number_unsigned() || value.get<std::int64_t>() > 0 ? Limits::max() : Limits::min();
            return true;
        }
        const double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number))
            return false;
        value = number >= static_cast<double>(Limits::max())   ? Limits::max()
                : number <= static_cast<double>(Limits::min()) ? Limits::min()
                                                               : static_cast<T>(number);
        return true;
    } else if constexpr (Record<T>) {
        bool changed = false;
        T record{};
        record.fields([&](const char* key, const auto& field) {
            if (const auto found = value.is_object() ? value.find(key) : value.end(); found != value.end())
                changed |= boundWholeNumber(*found, field);
        });
        return changed;
    } else if constexpr (requires { typename T::value_type; } && !std::is_convertible_v<T, std::string_view>) {
        bool changed = false;
        if (value.is_array())
            for (Json& element : value)
                changed |= boundWholeNumber(element, typename T::value_type{});
        return changed;
    } else {
        return false;
    }
}

} // namespace

std::string toJson(const GameSave& save) {
    StoredSave stored{save};
    keepWithinBounds(stored);
    return toText(engine::toJson(stored));
}

std::optional<std::string> damageOf(std::string_view text) {
    return damageOfRecord(parseJson(text));
}

std::optional<GameSave> fromJson(std::string_view text) {
    const Json json = recordOf(parseJson(text));
    if (!json.is_object())
        return std::nullopt;
    StoredSave save;
    JsonReader reader(false);
    reader.read(json, save);
    // A misfit entry of a table costs only that entry when the record is read as far as it can be; a whole backup
    // loses nothing.
    if (!reader.problem().empty() || reader.misfitCount() > 0) {
        Log::warning("[DATA] The saved game is damaged: {}",
                     reader.problem().empty() ? reader.misfits().front() : reader.problem());
        return std::nullopt;
    }
    save.keepCountsWithinBounds("saved game");
    keepWithinBounds(save);
    return save;
}

std::optional<GameSave> readWhatCanBeRead(std::string_view text) {
    // A text cut short, the commonest damage, still holds whole what came before the cut.
    std::optional<std::size_t> fault;
    const Json json = parseJsonAsFarAsItGoes(text, fault);
    if (!json.is_object())
        return std::nullopt;
    constexpr std::size_t MostNamed = 20;
    std::vector<std::string> damaged;
    std::size_t found = 0;
    bool hasVersion = false, hasProgress = false;
    StoredSave save;
    save.fields([&](const char* key, auto& field) {
        const auto stored = json.find(key);
        if (stored == json.end() || (stored->is_null() && !isOlderField(key))) {
            if (isRequired(key, json, save.version) && ++found <= MostNamed)
                damaged.emplace_back(key);
            return;
        }
        Json value = *stored;
        const bool bounded = boundWholeNumber(value, field);
        JsonReader reader(false);
        if (!value.is_null())
            reader.read(value, field);
        const bool read = !value.is_null() && reader.problem().empty();
        if (!read || bounded || reader.misfitCount() > 0) {
            if (++found <= MostNamed)
                damaged.emplace_back(key);
        }
        hasVersion |= read && std::string_view(key) == "version";
        hasProgress |= read && isProgress(key);
    });
    // Without its version there is no telling how to read a record, and without any progress nothing to keep.
    if (!hasVersion || !hasProgress)
        return std::nullopt;
    if (found > MostNamed)
        damaged.push_back(fmt::format("and {} more", found - MostNamed));
    Log::error("[DATA] The saved game is read as far as it can be{}; these fields are damaged, and read as their "
               "defaults or as the nearest value they hold: {}",
               fault ? fmt::format(", which is {} of its {} bytes", *fault, text.size()) : "",
               fmt::join(damaged, ", "));
    save.keepCountsWithinBounds("saved game");
    keepWithinBounds(save);
    return save;
}

} // namespace Tarvend::Quellmoor::LocalSaveGame

#include "core/save/LocalSaveGame.h"

#include "core/ItemType.h"
#include "economy/SafeBoxDialog.h"

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/Preferences.h"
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

/// The fields that name the record rather than hold progress: a record begun anew keeps them from a text that held
/// them whole.
constexpr std::array Identity{"lastSaveTimestamp", "guidBytes"};

bool isOlderField(std::string_view key) {
    return std::ranges::find(OlderFields, key) != OlderFields.end();
}

/// The fields that the current data version gained after its first records were written: a record of that version
/// may lack them, and reads them as their defaults.
constexpr std::array AddedToTheCurrentVersion{"uncountedAmounts", "unpaidBoxRewards", "unpaidBoxTakesStars"};

/// What a salvage reads for a field that is lost when nothing grants, offers or marks as new again by its default.
struct AsNew {};

/// The data version of a record that lost its own: the current one, unless it holds nothing but what the older part
/// holds, which every version wrote, and so is taken for a record of the version before.
int versionOfItsFields(const GameSave&, const Json& stored) {
    const bool onlyOlder =
        std::ranges::all_of(stored.items(), [](const auto& field) { return isOlderField(field.key()); });
    return onlyOlder ? GameSave::DATA_VERSION - 1 : GameSave::DATA_VERSION;
}

/// The last level played or unlocked, or the one after the last that has stars, whichever lies furthest.
int highestLevelReached(const GameSave& save, const Json&) {
    int highest = std::clamp(save.lastLevelIndex, 0, GameSave::LEVEL_COUNT - 1);
    for (int level = 0; level < GameSave::LEVEL_COUNT; ++level) {
        if (save.levelUnlockedFlags[level])
            highest = std::max(highest, level);
        if (save.levelRanks[level] > 0)
            highest = std::max(highest, std::min(level + 1, GameSave::LEVEL_COUNT - 1));
    }
    return highest;
}

std::array<bool, GameSave::LEVEL_COUNT> unlockedUpToTheHighest(const GameSave& save, const Json&) {
    std::array<bool, GameSave::LEVEL_COUNT> unlocked{};
    for (int level = 0; level < GameSave::LEVEL_COUNT; ++level)
        unlocked[level] = level <= save.highestLevel || save.levelRanks[level] > 0;
    return unlocked;
}

/// A level before the highest reached has been won, with a star at least, which is not earned again.
std::array<int, GameSave::LEVEL_COUNT> oneStarBeforeTheHighest(const GameSave& save, const Json&) {
    std::array<int, GameSave::LEVEL_COUNT> stars{};
    for (int level = 0; level < std::min(save.highestLevel, GameSave::LEVEL_COUNT); ++level)
        stars[level] = 1;
    return stars;
}

int starsOfTheLevels(const GameSave& save, const Json&) {
    return sumOfCounts(save.levelRanks);
}

/// Every chest that the stars earned so far could give has been given.
int everyStarRewarded(const GameSave& save, const Json&) {
    return save.accumulatedStars;
}

/// The rewarded videos are counted again from the day of the last login, with none left on it.
std::int64_t dayOfTheLastLogin(const GameSave& save, const Json&) {
    return save.lastLoginTicks;
}

/// Every tier that the friends invited so far have reached has been offered.
int everyInviteTierOffered(const GameSave&, const Json&) {
    return std::numeric_limits<int>::max();
}

/// As many star keys as the player holds, and one for each rank of the tech tree, were made at least: each rank costs
/// a key or more.
int starKeysMade(const GameSave& save, const Json&) {
    return boundedCount(std::int64_t{save.itemAmounts[ItemIndex::StarKey]} + sumOfCounts(save.techtreeItemLevels));
}

std::array<bool, GameSave::CHALLENGE_LEVELCOUNT> eventUnlockedUpToTheHighest(const GameSave& save, const Json&) {
    std::array<bool, GameSave::CHALLENGE_LEVELCOUNT> unlocked{};
    for (int level = 0; level < GameSave::CHALLENGE_LEVELCOUNT; ++level)
        unlocked[level] = level <= save.evHLv;
    return unlocked;
}

/// The history challenge has been bought when any of it has been played.
int historyUnlockedWhenPlayed(const GameSave& save, const Json&) {
    return sumOfCounts(save.hisLvStars) > 0 || save.curHisLevelIndex > 0 || save.historyRewardIndex > 0 ? 1 : 0;
}

/// Every milestone that the history stars have reached has been paid,
int historyMilestonesPaid(const GameSave& save, const Json&) {
    return SafeBoxDialog::milestonesReached(save);
}

/// and its stardust too when the safe box was had.
int historyCrystalMilestonesPaid(const GameSave& save, const Json&) {
    return save.hasSafeBox == 1 ? SafeBoxDialog::milestonesReached(save) : 0;
}

/// The stardust of a milestone is paid only to one who has the safe box.
int safeBoxWhenItsMilestonesWerePaid(const GameSave& save, const Json&) {
    return save.historyRewardCrystalIdx > 0 ? 1 : 0;
}

/// The stored preferences note the new player's red packet too.
int redPackWhenCollected(const GameSave&, const Json&) {
    return Preferences::has(Constants::REDPACK_NEWER) ? 1 : 0;
}

/// An unpaid box may be the star chest, whose stars are then taken, so that the chest is not given again.
bool starChestWhenABoxIsUnpaid(const GameSave& save, const Json&) {
    return !save.unpaidBoxRewards.empty();
}

/// The record as its file holds it. Beside each field stands what a salvage reads for it when it is lost from a save
/// that existed: what that save implies, so that what a player has done once stays done and a grant made once stays
/// made. `AsNew` keeps the new player's default, where that grants, offers or marks as new nothing that was had; a
/// value, or what a function of the rest of the record and of its text gives, stands for the others (for a fixed list,
/// for each entry that was lost).
struct StoredSave : GameSave {
    void declare(auto&& field) {
        field("version", version, versionOfItsFields);
        field("lastSaveTimestamp", lastSaveTimestamp, AsNew{});
        field("guidBytes", guidBytes, AsNew{});
        field("checksum", checksum, AsNew{});
        field("padding", padding, AsNew{});
        field("itemAmounts", itemAmounts, AsNew{});
        field("lastLevelIndex", lastLevelIndex, AsNew{});
        field("lastThemeIndex", lastThemeIndex, AsNew{});
        field("lastLevelScore", lastLevelScore, AsNew{});
        field("highestLevel", highestLevel, highestLevelReached);
        field("levelUnlockedFlags", levelUnlockedFlags, unlockedUpToTheHighest);
        field("levelRanks", levelRanks, oneStarBeforeTheHighest);
        field("levelPlayedCounts", levelPlayedCounts, AsNew{});
        field("levelHighscores", levelHighscores, AsNew{});
        field("accumulatedStars", accumulatedStars, starsOfTheLevels);
        field("lastRewardStars", lastRewardStars, everyStarRewarded);
        field("bossThemesCleared", bossThemesCleared, AsNew{});
        field("ballVisualIdx", ballVisualIdx, AsNew{});
        field("ballVisualUnlockedFlags", ballVisualUnlockedFlags, AsNew{});
        field("ballVisualTrialFlags", ballVisualTrialFlags, AsNew{});
        field("ballVisualTrialTimestamps", ballVisualTrialTimestamps, AsNew{});
        field("ballVisualTrialCounts", ballVisualTrialCounts, AsNew{});
        field("controlTutorialShown", controlTutorialShown, true);
        field("starChestTutorialShown", starChestTutorialShown, true);
        field("starChestTutorialLevel", starChestTutorialLevel, AsNew{});
        field("itemTutorialShown", itemTutorialShown, true);
        field("bonusGameTutorialShown", bonusGameTutorialShown, true);
        field("bigBangTutorialShown", bigBangTutorialShown, true);
        field("bossTutorialShown", bossTutorialShown, true);
        field("techtreeTutorShown", techtreeTutorShown, true);
        field("timerTicks", timerTicks, AsNew{});
        field("weekendPromoteIdx", weekendPromoteIdx, AsNew{});
        field("lastLoginTicks", lastLoginTicks, AsNew{});
        field("installationTimestamp", installationTimestamp, AsNew{});
        field("consecutiveLoginDays", consecutiveLoginDays, AsNew{});
        field("installedDays", installedDays, AsNew{});
        field("app_active_time", app_active_time, AsNew{});
        field("isFirstLaunch", isFirstLaunch, false);
        field("nextCheckInReward", nextCheckInReward, AsNew{});
        field("hasUnClaimedCheckinReward", hasUnClaimedCheckinReward, false);
        field("freeCoinAdCounter", freeCoinAdCounter, AsNew{});
        field("bonusFreePlay", bonusFreePlay, false);
        field("bonusAdsCount", bonusAdsCount, AsNew{});
        field("showDailyRewardAdsCount", showDailyRewardAdsCount, 0);
        field("showRewardAdsForGoldenAimTimeStamp", showRewardAdsForGoldenAimTimeStamp, AsNew{});
        field("showGoldenAimRewardCount", showGoldenAimRewardCount, AsNew{});
        field("lastShowGoldenAimRewardType", lastShowGoldenAimRewardType, AsNew{});
        field("showRewardAdsForGoldenAimCount", showRewardAdsForGoldenAimCount, 0);
        field("showRewardAdsForRandomPowerupInGameTimeStamp", showRewardAdsForRandomPowerupInGameTimeStamp, AsNew{});
        field("showInLvRewardAdsCount", showInLvRewardAdsCount, 0);
        field("showRewardAdsForRemoveAfterGameFailedTimeStamp", showRewardAdsForRemoveAfterGameFailedTimeStamp,
              AsNew{});
        field("showFailedLvRewardAdsCount", showFailedLvRewardAdsCount, 0);
        field("showInshopRewardAdsCount", showInshopRewardAdsCount, 0);
        field("stardustRewardCount", stardustRewardCount, 0);
        field("refreshRewardAdCountTimeStamp", refreshRewardAdCountTimeStamp, dayOfTheLastLogin);
        field("enableLocalNotification", enableLocalNotification, AsNew{});
        field("showLocalNotificationTimeStamp", showLocalNotificationTimeStamp, AsNew{});
        field("ratingRuleCounter", ratingRuleCounter, AsNew{});
        field("ratingPromptCounter", ratingPromptCounter, AsNew{});
        field("bindedFacebookID", bindedFacebookID, AsNew{});
        field("facebookID", facebookID, AsNew{});
        field("facebookName", facebookName, AsNew{});
        field("inviteNum", inviteNum, everyInviteTierOffered);
        field("addBallTime", addBallTime, AsNew{});
        field("limitGoldAimTime", limitGoldAimTime, AsNew{});
        field("isFirstShowLeaderboard", isFirstShowLeaderboard, false);
        field("friendGiftDataStr", friendGiftDataStr, AsNew{});
        field("giftSurvivalTime", giftSurvivalTime, AsNew{});
        field("giftExpireTime", giftExpireTime, AsNew{});
        field("lastBigestCoin", lastBigestCoin, AsNew{});
        field("isGiftToMax", isGiftToMax, AsNew{});
        field("isFirstShowGiftAlert", isFirstShowGiftAlert, false);
        field("nickName", nickName, AsNew{});
        field("avatar", avatar, AsNew{});
        field("interstitialRemoved", interstitialRemoved, AsNew{});
        field("starterKitPurchased", starterKitPurchased, AsNew{});
        field("techtreeItemLevels", techtreeItemLevels, AsNew{});
        field("starkeyLevel", starkeyLevel, starKeysMade);
        field("stardustBoosterAmount", stardustBoosterAmount, AsNew{});
        field("oldCrystalCalculated", oldCrystalCalculated, true);
        field("oldCrystalRewarded", oldCrystalRewarded, true);
        field("pendingCompensationCrystals", pendingCompensationCrystals, AsNew{});
        field("isRetentionPower", isRetentionPower, AsNew{});
        field("evMap", evMap, AsNew{});
        field("evBo", evBo, AsNew{});
        field("evHLv", evHLv, AsNew{});
        field("evCurLv", evCurLv, AsNew{});
        field("evHP", evHP, AsNew{});
        field("evRetry", evRetry, AsNew{});
        field("evLvUnlF", evLvUnlF, eventUnlockedUpToTheHighest);
        field("evLvStars", evLvStars, AsNew{});
        field("evLvScores", evLvScores, AsNew{});
        field("evLvCounts", evLvCounts, AsNew{});
        field("evFRewards", evFRewards, AsNew{});
        field("evBRewards", evBRewards, AsNew{});
        field("evBundle", evBundle, AsNew{});
        field("evRank", evRank, GameSave::RankRewardClaimed);
        field("evHighScore", evHighScore, AsNew{});
        field("evCircle", evCircle, AsNew{});
        field("evLvHistory", evLvHistory, AsNew{});
        field("curHp", curHp, AsNew{});
        field("hpRCo", hpRCo, AsNew{});
        field("hpRT", hpRT, AsNew{});
        field("hpPR", hpPR, AsNew{});
        field("ulHp", ulHp, AsNew{});
        field("isUnlockHis", isUnlockHis, historyUnlockedWhenPlayed);
        field("curHisLevelIndex", curHisLevelIndex, AsNew{});
        field("hisLvStars", hisLvStars, AsNew{});
        field("hisLvScores", hisLvScores, AsNew{});
        field("historyRewardIndex", historyRewardIndex, historyMilestonesPaid);
        field("historyRewardCrystalIdx", historyRewardCrystalIdx, historyCrystalMilestonesPaid);
        field("hasSafeBox", hasSafeBox, safeBoxWhenItsMilestonesWerePaid);
        field("firstExchange", firstExchange, AsNew{});
        field("newCash", newCash, AsNew{});
        field("newRedPack", newRedPack, redPackWhenCollected);
        field("uncountedAmounts", uncountedAmounts, AsNew{});
        field("unpaidBoxRewards", unpaidBoxRewards, AsNew{});
        field("unpaidBoxTakesStars", unpaidBoxTakesStars, starChestWhenABoxIsUnpaid);
    }

    void fields(auto&& visit) {
        declare([&](const char* key, auto& value, const auto&) { visit(key, value); });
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

template <class T>
constexpr std::optional<std::size_t> FixedLength = std::nullopt;
template <class T, std::size_t Length>
constexpr std::optional<std::size_t> FixedLength<std::array<T, Length>> = Length;

/// The length of a fixed list of the record, which the current data version writes whole, and older ones in lengths
/// of their own.
std::optional<std::size_t> fixedLengthOf(std::string_view key) {
    static const std::map<std::string_view, std::size_t> lengths = [] {
        std::map<std::string_view, std::size_t> all;
        StoredSave{}.fields([&](const char* name, const auto& field) {
            if (const auto length = FixedLength<std::remove_cvref_t<decltype(field)>>)
                all.emplace(name, *length);
        });
        return all;
    }();
    const auto found = lengths.find(key);
    return found == lengths.end() ? std::nullopt : std::optional(found->second);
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
        if (const auto length = fixedLengthOf(key);
            version >= GameSave::DATA_VERSION && length && value.is_array() && value.size() != *length)
            return fmt::format("its {} has {} entries, not {}", key, value.size(), *length);
    }
    for (const std::string_view key : fieldNames())
        if (isRequired(key, json, version) && !has(json, key))
            return fmt::format("it has no {}", key);
    return {};
}

/// Whether a data version is one that a version of the game wrote, or a later one may write: a whole number that an
/// int holds, and not below 0.
bool isWrittenVersion(const Json& version) {
    return version.is_number_unsigned() ? std::in_range<int>(version.get<std::uint64_t>())
                                        : version.is_number_integer() && version.get<std::int64_t>() >= 0 &&
                                              std::in_range<int>(version.get<std::int64_t>());
}

/// The fields of a text that the game could have written, or null. Every record that it writes has its data version,
/// what every version wrote, and each field in its own type, which the reading checks. Fields may be missing from a
/// record of an older version, which also wrote null for a list or text that it did not have.
std::optional<std::string> damageOfRecord(const Json& json) {
    if (!json.is_object())
        return "it is no JSON record";
    const auto version = json.find("version");
    if (version == json.end() || !isWrittenVersion(*version))
        return "it has no data version that the game writes";
    return lacking(json, version->get<int>());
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

/// A whole number beyond what the field holds, as its nearest bound, and one written with a fraction as the whole
/// number it holds. True when the value changed. Other misfits are left for the reading to refuse.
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
        // A fraction is read as the whole number toward 0, which holds no more than the text did.
        const double number = std::trunc(value.get<double>());
        if (!std::isfinite(number))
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

/// Reads a field, or its entries from `from` on, as lost: as its default, or as the value or function declared beside
/// it gives.
template <class T, class WhenLost>
void readAsLost(T& field, std::size_t from, const WhenLost& whenLost, const GameSave& save, const Json& stored) {
    if constexpr (!std::is_same_v<WhenLost, AsNew>) {
        const auto value = [&] {
            if constexpr (std::is_invocable_v<const WhenLost&, const GameSave&, const Json&>)
                return whenLost(save, stored);
            else
                return whenLost;
        }();
        if constexpr (FixedLength<T>) {
            for (std::size_t entry = from; entry < field.size(); ++entry) {
                if constexpr (std::is_same_v<decltype(value), const T>)
                    field[entry] = value[entry];
                else
                    field[entry] = value;
            }
        } else {
            field = value;
        }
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

GameSave anewAs(std::string_view text) {
    std::optional<std::size_t> fault;
    const Json json = parseJsonAsFarAsItGoes(text, fault);
    StoredSave save;
    save.fields([&](const char* key, auto& field) {
        const auto stored = json.is_object() && std::ranges::find(Identity, std::string_view(key)) != Identity.end()
                                ? json.find(key)
                                : json.end();
        if (stored == json.end())
            return;
        auto read = field;
        JsonReader reader(true); // A list of another length is no guid.
        reader.read(*stored, read);
        if (reader.problem().empty())
            field = read;
    });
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
    bool hasProgress = false;
    // For each field in turn, none when it was read whole, else the first of its entries that was lost.
    std::vector<std::optional<std::size_t>> lostFrom;
    StoredSave save;
    save.fields([&](const char* key, auto& field) {
        const auto stored = json.find(key);
        std::optional<std::size_t>& lost = lostFrom.emplace_back(0);
        // A data version that no game wrote tells nothing of the fields, which tell it instead.
        if (stored == json.end() || (stored->is_null() && !isOlderField(key)) ||
            (std::string_view(key) == "version" && !isWrittenVersion(*stored))) {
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
        const auto length = FixedLength<std::remove_cvref_t<decltype(field)>>;
        const bool cut = read && length && value.size() < *length;
        if (read)
            lost = cut ? std::optional(value.size()) : std::nullopt;
        if ((!read || bounded || cut || reader.misfitCount() > 0) && ++found <= MostNamed)
            damaged.emplace_back(key);
        hasProgress |= read && isProgress(key);
    });
    // Without any progress there is nothing to keep.
    if (!hasProgress)
        return std::nullopt;
    // What is lost is read as the save implies, in the order of the fields, each from what came before it.
    auto place = lostFrom.begin();
    save.declare([&](const char*, auto& field, const auto& whenLost) {
        if (const std::optional<std::size_t> from = *place++)
            readAsLost(field, *from, whenLost, save, json);
    });
    if (found > MostNamed)
        damaged.push_back(fmt::format("and {} more", found - MostNamed));
    Log::error("[DATA] The saved game is read as far as it can be{}; these fields are damaged, and read as what the "
               "rest of it implies or as the nearest value they hold: {}",
               fault ? fmt::format(", which is {} of its {} bytes", *fault, text.size()) : "",
               fmt::join(damaged, ", "));
    save.keepCountsWithinBounds("saved game");
    keepWithinBounds(save);
    return save;
}

} // namespace Tarvend::Quellmoor::LocalSaveGame

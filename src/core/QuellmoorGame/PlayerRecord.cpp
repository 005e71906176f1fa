#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "social/network/QMRemoteConfig.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr int LevelsBeforeRating = 30;

void clampToList(int& index, const auto& list) {
    index = std::max(0, std::min(index, static_cast<int>(std::size(list)) - 1));
}

/// A record comes from a file, or from a build with other content. Its indexes must not be trusted.
void fitToContent(GameSave& save, const CentralConfig& content) {
    clampToList(save.lastLevelIndex, content.levelList);
    clampToList(save.highestLevel, content.levelList);
    clampToList(save.lastThemeIndex, content.themeList);
    clampToList(save.evCurLv, save.evLvUnlF);
    clampToList(save.evHLv, save.evLvUnlF);
    clampToList(save.curHisLevelIndex, save.hisLvStars);
    if (save.ballVisualIdx < 0 || save.ballVisualIdx >= GameSave::BALL_VISUAL_COUNT)
        save.ballVisualIdx = 0;
}

} // namespace

void QuellmoorGame::saveGame() const {
    LocalSaveGame::save(*gameSave);
}

void QuellmoorGame::applyNewGameSave(GameSave newSave) {
    fitToContent(newSave, *settings);
    *gameSave = std::move(newSave);
    itemStore->readLocal();
}

void QuellmoorGame::loadGameSave() {
    gameSave = std::make_unique<GameSave>(LocalSaveGame::load());
    lostProgress = LocalSaveGame::lostProgress();
    fitToContent(*gameSave, *settings);
    startCountingDays();
    // A player whose progress is lost is told that the game starts over, and starts as a new one does.
    if (LocalSaveGame::startsAnew())
        firstTimeSetup();
    else if (LocalSaveGame::justPerformedUpdate())
        postUpdateCheck();
}

void QuellmoorGame::firstTimeSetup() {
    isFirstTimeRun = true;
    const DateTime now = Clock::now();
    auto& timers = gameSave->timerTicks;
    timers.at(newPlayerEventDef->timerIdx) = now.ticks;
    timers.at(newBuyerEventDef->timerIdx) = (now + TimeSpan::ofSeconds(newBuyerEventDef->firstTimeWait)).ticks;
    timers.at(weekendEventDef->timerIdx) = DateTimeHelper::nextWeekend(now).ticks;
    addToCount(gameSave->itemAmounts[coinType->idx], StartingCoins);
    // A new player is owed nothing for levels done before there was stardust.
    gameSave->oldCrystalCalculated = gameSave->oldCrystalRewarded = true;
    QMRetentionPowerManager::InitUserProperty(*gameSave);
    saveGame();
}

void QuellmoorGame::postUpdateCheck() {
    // The level after the last one done may have been added since.
    const auto& ranks = gameSave->levelRanks;
    const auto lastDone = std::ranges::adjacent_find(ranks, [](int rank, int next) { return rank > 0 && next == 0; });
    if (lastDone != ranks.end())
        gameSave->levelUnlockedFlags[lastDone - ranks.begin() + 1] = true;

    if (LevelHelper::getCompletionCount() >= LevelsBeforeRating && gameSave->ratingRuleCounter <= 0)
        gameSave->ratingRuleCounter = 1;
}

void QuellmoorGame::startCountingDays() {
    if (gameSave->lastLoginTicks != 0 && gameSave->installationTimestamp != 0)
        return;
    gameSave->lastLoginTicks = gameSave->installationTimestamp = Clock::now().ticks;
    gameSave->consecutiveLoginDays = gameSave->installedDays = 0;
}

void QuellmoorGame::_syncStarCount() {
    const int stars = std::max(gameSave->accumulatedStars, sumOfCounts(gameSave->levelRanks));
    const int rewarded = std::min(gameSave->lastRewardStars, stars);
    if (stars == gameSave->accumulatedStars && rewarded == gameSave->lastRewardStars)
        return;
    gameSave->accumulatedStars = stars;
    gameSave->lastRewardStars = rewarded;
    saveGame();
}

void QuellmoorGame::_applySaveToSettings() {
    if (KDUtility::nowSeconds() < gameSave->limitGoldAimTime || isTempGoldenAim)
        settings->enableBrickAimLine = true;
}

/// A day is 24 hours from the last login that counted, whatever the date.
void QuellmoorGame::_updateDaysInfo() {
    const DateTime now = Clock::now();
    const auto daysSince = [now](std::int64_t ticks) {
        return DateTimeHelper::elapsedSeconds(now, ticks) / DateTimeHelper::SecondsPerDay;
    };
    bool changed = false;
    if (const int daysAway = daysSince(gameSave->lastLoginTicks); daysAway > 0) {
        gameSave->lastLoginTicks = now.ticks;
        gameSave->consecutiveLoginDays =
            daysAway == 1 ? boundedCount(std::int64_t{gameSave->consecutiveLoginDays} + 1) : 0;
        changed = true;
    }
    if (const int installed = daysSince(gameSave->installationTimestamp); installed > gameSave->installedDays) {
        gameSave->installedDays = installed;
        changed = true;
    }
    if (changed)
        saveGame();
}

/// A currency grant is credited by the effect that shows it, which a game that dies on the way never finishes. So the
/// save holds the grant as uncounted from the moment it is made until it has been counted in.
void QuellmoorGame::noteUncounted(int eventId, int amount) {
    const auto item = eventId == GameEvents::GrantDelayedItemReward  ? ItemIndex::Coin
                      : eventId == GameEvents::GrantCrystalOvertime  ? ItemIndex::Stardust
                      : eventId == GameEvents::GrantCashCoinOvertime ? ItemIndex::CashCoin
                                                                     : -1;
    if (item < 0 || amount <= 0)
        return;
    addToCount(gameSave->uncountedAmounts[item], amount);
    saveGame();
}

/// Pays what the last run granted but did not live to count in. Cash coins wait for the cash service.
void QuellmoorGame::payUncountedGrants() {
    bool paid = false;
    for (int item = 0; item < GameSave::ITEM_TYPE_COUNT; ++item)
        if (const int amount = std::exchange(gameSave->uncountedAmounts[item], 0); amount > 0) {
            Log::info("[DATA] {} of item {} was granted but not counted in before the game ended", amount, item);
            itemStore->grant(item, amount);
            paid = true;
        }
    if (!paid)
        return;
    StardustHelper::convertToKeys();
    saveGame();
}

} // namespace Tarvend::Quellmoor

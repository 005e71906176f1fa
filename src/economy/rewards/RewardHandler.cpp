/*
 * Handlers take their amount from one slot: `prepare` or `forceResult` fills it, and `process`
 * reads it, rolling first if it is empty. Plain items go into the store and are saved here, while
 * the currencies leave as bus events. Skins go through `unlockBallSkin`, which keeps the index
 * within the save's flags. The handlers for items, coins and skins read `type` without a check, so
 * it must be set before `process`.
 */
#include "economy/rewards/RewardHandler.h"

#include "core/App.h"
#include "economy/currency/StardustHelper.h"
#include "services/analytics/FacebookAnalyticsDispatcher.h"
#include "services/analytics/GAHelper.h"

namespace Tarvend::Quellmoor {

namespace {

int secondsAfterDays(int days) {
    return KDUtility::ConvertDateTimeToInt(Clock::now() + TimeSpan::ofDays(days));
}

} // namespace

void RewardSource::reportGrant(const ItemType& item, int amount) const {
    GAHelper::sendSourceEvent(item.gaResource, amount, gaItemType, gaItemId);
    QuellmoorGame::Instance->fbAnalytics->sendSourceEvent(item.gaResource, amount, gaItemType, gaItemId);
}

void ItemRewardHandler::prepare() {
    // The sum is 64 bits wide because many rolls of a large `max` can pass the int range. With
    // `min` 2, `max` 4 and 3 rolls, each roll draws from 2 up to but not including 5, so the sum
    // is 6 to 12.
    std::int64_t amount = 0;
    // The range ends one past `max`, which the largest int cannot.
    const int end = max < std::numeric_limits<int>::max() ? max + 1 : max;
    for (int roll = 0; roll < numberOfRolls; ++roll)
        amount += rng().range(min, end);
    forceResult(boundedCount(amount));
}

void ItemRewardHandler::process() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    const int amount = takeAmount();
    app.itemStore->grant(type->idx, amount);
    app.saveGame();
    reportGrant(*type, amount);
}

void ItemRewardHandler::forceResult(int amount) {
    _pendingAmount = amount;
    // The flag, not the value, marks the slot as filled, so a forced 0 is kept and not rolled
    // again.
    _hasPreparedAmount = true;
    QuellmoorGame::Instance->pendingItemRewardAmount = amount;
}

int ItemRewardHandler::preparedAmount() {
    if (!_hasPreparedAmount)
        prepare();
    return _pendingAmount;
}

int ItemRewardHandler::takeAmount() {
    const int amount = preparedAmount();
    // Emptying the slot makes the next `process` roll anew unless someone prepares it first.
    _hasPreparedAmount = false;
    return amount;
}

void DelayedItemRewardHandler::process() {
    const int amount = takeAmount();
    QuellmoorGame::Instance->quickEvent({GameEvents::GrantDelayedItemReward}, {}, {.iv = amount});
    reportGrant(*type, amount);
}

void StardustRewardHandler::process() {
    const int amount = takeAmount();
    const int bonus = StardustHelper::drawFromBooster(amount);
    // An amount of 30 with a bonus of 10 is announced as 40. The addition is widened before it is
    // bounded, so it cannot overflow.
    QuellmoorGame::Instance->quickEvent({GameEvents::GrantCrystalOvertime}, this,
                                        {.iv = boundedCount(std::int64_t{amount} + bonus)});
}

void CashCoinRewardHandler::process() {
    QuellmoorGame::Instance->quickEvent({GameEvents::GrantCashCoinOvertime}, this, {.iv = preparedAmount()});
}

void BallVisualRewardHandler::process() {
    giveBallSkin(*type, this);
    GAHelper::sendDesignEvent(fmt::format("Ball_Visual:{}:Purchase", type->gaResource));
    QuellmoorGame::Instance->fbAnalytics->sendUnlockBallVisualEvent(*type);
}

void BallVisualTrialRewardHandler::process() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    app.quickEvent(startTrialCommand, this, {.iv = type->idx});
    GAHelper::sendDesignEvent(fmt::format("Ball_Visual:{}:Trial", type->gaResource));
    app.fbAnalytics->sendTryBallVisualEvent(*type);
}

void TimedExtraBallHandler::process() {
    // The end is counted from now, not from an end time already in the save.
    QuellmoorGame::Instance->gameSave->addBallTime = secondsAfterDays(days);
}

void TimedGoldenAimHandler::process() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    app.gameSave->limitGoldAimTime = secondsAfterDays(days);
    app.settings->enableBrickAimLine = true;
}

bool unlockBallSkin(const ItemType& skin) {
    if (skin.idx < 0 || skin.idx >= GameSave::BALL_VISUAL_COUNT)
        return false;
    QuellmoorGame::Instance->gameSave->ballVisualUnlockedFlags[skin.idx] = true;
    return true;
}

void giveBallSkin(const ItemType& skin, Ref<Tracked> sender) {
    if (!unlockBallSkin(skin))
        return;
    QuellmoorGame& app = *QuellmoorGame::Instance;
    // The choice is set before the save, so that one write holds both the flag and the equipped
    // skin. The event comes last, when listeners can already read the new state.
    app.gameSave->ballVisualIdx = skin.idx;
    app.saveGame();
    app.quickEvent(app.getBallEvent, sender, {.iv = skin.idx});
}

} // namespace Tarvend::Quellmoor

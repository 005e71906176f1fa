/*
 * Pays out packages and sets the save's switches for what was bought. Item lists go through
 * grantAndReport, which credits the balance and then reports the same amount under the handler's
 * own source. Most handlers change the save, write it, and then refresh the scene or dialog that
 * shows the change; SetStarterKitFlags leaves the writing to others.
 */
#include "economy/rewards/PackageHandlers.h"

#include "core/App.h"
#include "economy/HpRefillDialog.h"
#include "menus/UnlockHistoryChallengeDialog.h"
#include "menus/map/HistoryChallengeScene.h"
#include "menus/map/LevelSelectionScene.h"
#include "services/analytics/GAHelper.h"
#include "social/challenge/EventChallengeScene.h"

namespace Tarvend::Quellmoor {

namespace {

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

void grantAndReport(const RewardSource& source, const ItemType& item, int amount) {
    app().itemStore->grant(item.idx, amount);
    source.reportGrant(item, amount);
}

} // namespace

void ItemSetRewardHandler::process() {
    grantList();
    app().saveGame();
}

void ItemSetRewardHandler::grantList() const {
    for (const auto& [type, amount] : itemList) {
        // The entry's own amount is ignored here, as stardustHandler pays its own. Without that
        // handler, stardust is granted like other items.
        if (type == app().stardustType && stardustHandler)
            stardustHandler->process();
        else
            grantAndReport(*this, *type, amount);
    }
}

void NightmareBundleRewardHandler::process() {
    // Uses grantList instead of the base process(), so that the flag is set before the save is
    // written.
    grantList();
    app().gameSave->evBundle = 1;
    app().saveGame();
}

void UnlockHistoryChallengeRewardHandler::process() {
    giveBallSkin(*ballSkinType, this);
    grantList();
    app().gameSave->isUnlockHis = 1;
    app().saveGame();

    // The popup may be missing or hidden, and the map is refreshed just when it is the current
    // scene.
    if (const auto& popup = app().unlockHistoryChallengePopup; popup && popup->object().active()) {
        app().HideUnlockHistoryChallenge();
        if (auto* map = app().controlScene.as<LevelSelectionScene>())
            map->RefreshHistoryButton();
    }
}

void ThemeBundleRewardHandler::process() {
    // Read before the unlock, because the same answer picks the coins below: by default 500 with a
    // new skin, 1500 for a player who already had it.
    const bool owned = app().gameSave->ballVisualUnlockedFlags.at(ballSkinType->idx);
    if (!owned) {
        unlockBallSkin(*ballSkinType);
        GAHelper::sendDesignEvent(fmt::format("Ball_Visual:{}:PurchaseBundle", ballSkinType->gaResource));
    }
    grantAndReport(*this, *app().coinType, owned ? unlockedCoinAmount : defaultCoinAmount);
    // Takes just the list from the common group and does not run its process(). Its
    // stardustHandler is therefore passed over, and a stardust entry pays its listed amount.
    if (commonItemGroup)
        for (const auto& [type, amount] : commonItemGroup->itemList)
            grantAndReport(*this, *type, amount);
    app().saveGame();
}

void StardustBoosterRewardHandler::process() {
    addToCount(app().gameSave->stardustBoosterAmount, amount);
    app().saveGame();
}

void UnlimitedLifeHandler::process() {
    // Stores the moment of the start, not of the end.
    app().gameSave->ulHp = KDUtility::nowSeconds();
    app().saveGame();
    app().SetHP();
    app().hpRefillDialog->Hide();
}

void RemoveAdsRewardHandler::process() {
    app().gameSave->interstitialRemoved = true;
    app().saveGame();
}

void SafeBoxHandler::process() {
    app().gameSave->hasSafeBox = 1;
    app().saveGame();
    if (auto* history = app().controlScene.as<HistoryChallengeScene>())
        history->RefreshSafeBoxNotify();
}

void SetBallSkinFlags::process() {
    unlockBallSkin(*ballSkinType);
    app().saveGame();
}

void SetStarterKitFlags::process() {
    app().gameSave->starterKitPurchased = true;
}

void BonusPassRewardHanler::process() {
    int& earnedSlots = app().gameSave->evBo;
    // Raises the count to at least 1 and keeps progress already made: 0 becomes 1, while 3 stays
    // 3.
    earnedSlots = std::max(earnedSlots, 1);
    app().saveGame();
    if (auto* event = app().controlScene.as<EventChallengeScene>())
        event->RefreshRewards();
}

} // namespace Tarvend::Quellmoor

/*
 * Takes a ball skin from the click on its card to being worn, bought or rented. An owned or trial
 * skin is equipped through the list; a locked one opens the confirmation, which leads either to
 * onConfirmed for buying or to TryBallVisual::onSelectTrial for a trial. The handlers decide by
 * the three flags, so these must be renewed by readStatus whenever the save changes.
 */
#include "menus/shop/ShopBallItemButton.h"

#include "core/App.h"
#include "menus/shop/BallSkins.h"
#include "menus/shop/BallVisualList.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

using MenuReports::BallAction;

void ShopBallItemButton::readStatus() {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    unlocked = BallSkins::isOwned(save, targetItem->idx);
    // Never true together with unlocked, since isOnTrial leaves out owned skins.
    inTrial = BallSkins::isOnTrial(save, targetItem->idx);
    equipped = save.ballVisualIdx == targetItem->idx;

    prizeGroup->setActive(!equipped && !unlocked && !inTrial);
    statusGroup->setActive(equipped || unlocked);
    selectionMarker->setActive(equipped);
    // A trial skin that is not worn shows its timer; once worn, it shows the status group and the
    // marker instead.
    timerLabel->object().setActive(inTrial && !equipped);
    statusLabel->text = localized(equipped   ? "UI_Equipped"
                                  : unlocked ? "UI_Unlocked"
                                  : inTrial  ? "UI_Trial"
                                             : "UI_Locked");
}

void ShopBallItemButton::UpdateChallengeStatus() {
    readStatus();
    object().setActive(unlocked || inTrial);
}

void ShopBallItemButton::onClicked() {
    if (unlocked || inTrial)
        return equip();
    // Tested against the trial's price, so a player with 100 coins gets in at the default of 100
    // even if the skin costs more; onConfirmed tests the full price.
    if (!canPay(trialCost))
        return;
    askToConfirm();
    if (auto* trial = confirmDlg->object().get<TryBallVisual>()) // It is not enabled anew while it is still closing.
        trial->showSkin();
}

void ShopBallItemButton::equip() {
    if (equipped)
        return;
    host->updateStatus(targetItem->idx);
    _analytics_shopball(BallAction::Equipped, 0);
}

void ShopBallItemButton::onConfirmed() {
    // Keeps a repeated answer from charging for a skin that is already unlocked.
    if (unlocked)
        return;
    // The base class tests this too, but here a refusal is also reported, and the dialog stays
    // open.
    if (!canPay(targetItem->cost)) {
        _analytics_shopball(BallAction::TooFewCoins, targetItem->cost);
        return;
    }
    confirmDlgToggle->close();
    ShopItemButton::onConfirmed(); // The handler unlocks the skin, equips it and tells the list.
    _analytics_shopball(BallAction::Bought, targetItem->cost);
}

void ShopBallItemButton::_analytics_shopball(BallAction action, int cost) const {
    MenuReports::ball(*targetItem, action, cost);
}

void TryBallVisual::showSkin() {
    // The dialog may be enabled before a target is set. Skin 3 looks up "Ball_3_Name".
    if (const ItemType* skin = confirmDlg->targetItem) {
        ballName->text = localized(fmt::format("Ball_{}_Name", skin->idx));
        ballImg->sprite = skin->shopIcon;
    }
}

void TryBallVisual::onSelectTrial() {
    const ItemType& skin = *confirmDlg->targetItem;
    // This cost is a field apart from the card's trialCost; a change of price has to be made in
    // both.
    if (!canPay(cost)) {
        MenuReports::ball(skin, BallAction::TooFewCoins, cost);
        return;
    }
    QuellmoorGame& app = *QuellmoorGame::Instance;
    MenuReports::coinSink(cost, "BallTrial", skin.gaResource);
    app.itemStore->consume(ItemIndex::Coin, cost);
    // The skin's number travels in iv. By default BallVisualList listens for the same event and
    // refreshes its cards.
    app.quickEvent(tryBallCommand, this, {.iv = skin.idx, .bv = true});
    confirmDlgToggle->close();
    MenuReports::ball(skin, BallAction::Bought, cost);
}

Routine SetupBallVisualSprites::assign_Co() {
    constexpr float TimeForCardsToSettle = 0.5f;
    co_await waitSeconds(TimeForCardsToSettle);
    // Copied once: an item kind keeps whatever picture its card shows at this moment.
    for (const auto& [targetType, rawImage] : targetList)
        targetType->icon = rawImage->sprite;
}

} // namespace Tarvend::Quellmoor::inline UI

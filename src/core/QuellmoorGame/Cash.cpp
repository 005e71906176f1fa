/*
 * Ties the game to the cash service: starts it, subscribes to its events and copies the coin
 * balance it reports into the save and the item store. Setup stores the remote cash config before
 * asking for the balance, because a balance that arrives without a config is dropped. The button
 * handlers just open a view of the service or the tutorial.
 */
#include "core/App.h"
#include "core/hotfix/RemoteHotfixLoader.h"
#include "core/motion/SimpleRotation.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/daily/CheckInRewards.h"
#include "ui/kit/effects/IdleEffects.h"

namespace Tarvend::Quellmoor {

namespace {

ROZidoRiradod& cashService() {
    return ROZidoRiradod::Instance();
}

} // namespace

void QuellmoorGame::InitializeCashSystem() {
    cashService().InitCashManager();
    cashService().OnRegistWXSuccess.addOnce(this, &QuellmoorGame::OnRegistWX);
}

void QuellmoorGame::setUpCash() {
    _cashConfig = remoteConfigLoader->GetCashConfig();
    // Both handlers are attached before the balance is requested, so an answer cannot come before
    // there is something to receive it.
    cashService().OnGetPlayerCoinsSucceed.addOnce(this, &QuellmoorGame::OnGetPlayerCoins);
    cashService().OnGetPalyerInfo.addOnce(this, &QuellmoorGame::OnGetPlayerInfoSuccess);
    cashService().GetPlayerCashCoins();
    checkInDlg->rewardControl->RefreshCheckinByServer();
}

void QuellmoorGame::OnRegistWX() {
    gameSave->newCash = 1;
    saveGame();
}

void QuellmoorGame::OnGetPlayerCoins(int coins) {
    if (!_cashConfig)
        return;
    // The exchange stores the new balance and yields the old one, so the save is written just on a
    // change: 5 after 5 writes nothing, 8 after 5 stores 8 and saves.
    if (std::exchange(gameSave->itemAmounts[cashCoinType->idx], coins) != coins) {
        itemStore->readLocal();
        saveGame();
    }
    itemStore->RefreshCashCoinCount(coins);
}

void QuellmoorGame::OnGetPlayerInfoSuccess() {
    checkInDlg->rewardControl->RefreshCheckinByServer();
}

void QuellmoorGame::UpdateCashButton(bool canExchange) {
    const std::initializer_list<Component*> effects{
        getCashButton->get<FakeBlinkEffects>(),
        KDUtility::GetComponentByPath<SimpleRotation>(*getCashButton, "Button Frame/Rays"),
        KDUtility::GetComponentByPath<Animator>(*getCashButton, "Button Frame/Image")};
    for (Component* effect : effects)
        if (effect)
            effect->setEnabled(canExchange);
}

void QuellmoorGame::OnClickExchangeButton() {
    cashService().ShowExchange();
}

void QuellmoorGame::OnClickRedPackButton() {
    cashService().ShowContainsCash();
}

void QuellmoorGame::OnClickCashTutorialButton() {
    cashTutorial->Show();
}

} // namespace Tarvend::Quellmoor

/*
 * Offers the history levels for coins at one of two prices and carries out the purchase. Whether
 * the save has the history ball unlocked decides the price, the frames shown and whether a gift
 * box follows. A purchase is marked and saved before the map's button is refreshed and the rewards
 * are handed over.
 */
#include "menus/UnlockHistoryChallengeDialog.h"

#include "core/App.h"
#include "economy/rewards/RewardBundle.h"
#include "menus/KDMessageBox.h"
#include "menus/MenuReports.h"
#include "menus/map/LevelSelectionScene.h"
#include "menus/shop/BallSkins.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

constexpr int PriceOfLevelsAlone = 500;
constexpr int PriceWithRewards = 1200;

QuellmoorGame& app() {
    return *QuellmoorGame::Instance;
}

bool comesWithRewards() {
    return !app().gameSave->ballVisualUnlockedFlags[BallSkins::History];
}

int price() {
    return comesWithRewards() ? PriceWithRewards : PriceOfLevelsAlone;
}

std::vector<PendingReward> GetPendingRewards() {
    return {fixedReward(*app().settings->ballTypeList[BallSkins::History], 1, "History"),
            fixedReward(*app().stardustType, UnlockHistoryChallengeDialog::StardustReward, "History")};
}

} // namespace

void UnlockHistoryChallengeDialog::Show() {
    dialogToggle->open();
    coinAmountLabel->text = std::to_string(price());
    // One of the two frames shows at a time: the grey one when the ball is owned and the price is
    // 500, the normal one with its rewards at 1200.
    purchaseGreyFrame->setActive(!comesWithRewards());
    for (const auto& part : {purchaseNormalFrame, purchaseButton, ballRewardObject, crystalRewardObject})
        part->setActive(comesWithRewards());
}

void UnlockHistoryChallengeDialog::Hide() {
    dialogToggle->close();
}

void UnlockHistoryChallengeDialog::OnClickUnlockButton() {
    if (app().itemStore->GetItemAmount(ItemIndex::Coin) < price()) {
        app().MessageBox->ShowNotice("UI_Title_WarningMessageBox", "UI_NotEnoughCoins",
                                     {this, &UnlockHistoryChallengeDialog::OnConfirmBuyCoin});
        return;
    }
    // The purchase needs the map, whose button is refreshed below, so this leaves before coins are
    // taken.
    auto* map = app().controlScene.as<LevelSelectionScene>();
    if (!map)
        return;

    app().itemStore->consume(ItemIndex::Coin, price());
    app().gameSave->isUnlockHis = 1;
    app().saveGame();
    map->RefreshHistoryButton();
    Hide();
    // `price()` is worked out afresh from the ball's flag, so the report comes before the gift
    // box: with the flag already set it would say 500 for a purchase of 1200.
    MenuReports::coinsSpent(price(), MenuReports::CostSource::HistoryLevels);
    if (comesWithRewards())
        // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the rewards make a bundle.
        app().rewardCompletion->giftBox(*combineRewards(GetPendingRewards(), rewardBundleTemplete));
}

void UnlockHistoryChallengeDialog::OnConfirmBuyCoin(int btnIndex) {
    app().OnConfirmBuyCoin(btnIndex);
}

} // namespace Tarvend::Quellmoor::inline UI

/*
 * Runs the popups for the new player's coin gift, the red packet video and the cash tutorial.
 * Opening one sets its texts from the configuration or the save. The two reward methods first
 * store that the offer was used, in Preferences and in the save, and only then give the reward and
 * close.
 */
#include "economy/cash/CashPopups.h"

#include "core/App.h"
#include "core/hotfix/RemoteHotfixConfig.h"
#include "economy/cash/ROZidoRiradod.h"
#include "economy/rewards/RewardBundle.h"
#include "services/ads/KDAdsManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

void NewCashRewardPopup::Show() {
    toggler->open();
    // Without a configuration the popup still opens, with the amount and the text left as they
    // were.
    if (const CashConfig* config = QuellmoorGame::Instance->GetCashConfig()) {
        m_CoinAmount = config->newFree;
        m_RewardText->text = fmt::format("免费领取{}金币", m_CoinAmount);
    }
}

void NewCashRewardPopup::ShowGetFreeCoin(int coins) {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    Preferences::setInt(Constants::CASH_NEWSTARTER, 1);
    app.gameSave->newCash = 0;
    app.saveGame();
    // coins serves only as a switch, where -1 leaves out the gift box. The amount paid is the one
    // that Show stored, so Show has to come first.
    if (coins != -1)
        app.rewardCompletion->giftBox(
            // NOLINTNEXTLINE(bugprone-unchecked-optional-access): one reward makes a bundle.
            *combineRewards({fixedReward(*app.cashCoinType, m_CoinAmount, "cash")}, rewardBundleTemplete));
    toggler->close();
}

void RedPopup::Show() {
    toggler->open();
    // OnAdsRewarded sets this mark, so the newcomer's texts stay until a video has been rewarded;
    // closing the video early does not change them.
    const bool again = QuellmoorGame::Instance->gameSave->newRedPack != 0;
    TitleText->text = again ? "免费红包" : "新手红包";
    DescText->text = again ? "观看完视频后，立刻获得金额随机的微信红包" : "观看完视频后，立刻获得5元微信红包";
}

void RedPopup::OnClickRewardAdsButton() {
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::AdForRedPack);
}

void RedPopup::OnAdsRewarded() {
    QuellmoorGame& app = *QuellmoorGame::Instance;
    Preferences::setInt(Constants::REDPACK_NEWER, 1);
    app.gameSave->newRedPack = 1;
    app.saveGame();
    ROZidoRiradod::Instance().GetCashInRedPackage();
    toggler->close();
}

void RedPopup::OnAdsClosed() {
    toggler->close();
}

void CashTutorial::Show() {
    toggle->open();
    Preferences::setInt(Constants::CASH_TUTORIAL, 1);
    // Writes the mark out at once, so the tutorial counts as seen from its opening and not from
    // its end.
    Preferences::flush();
}

void CashTutorial::Hide() {
    toggle->close();
}

} // namespace Tarvend::Quellmoor

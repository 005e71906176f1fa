#include "services/ads/AdOffers.h"

#include "core/App.h"
#include "services/ads/KDAdsManager.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor::inline Services {

void FailedShowRewardAds::Show(const std::string& levelText) {
    isShowingRewardAds = false;
    setCountDown(Seconds);
    levelLabel->text = "Level " + levelText;
    openCloseDialog->openImmediately();
}

void FailedShowRewardAds::OnClickRewardButton() {
    if (isShowingRewardAds)
        return;
    isShowingRewardAds = KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::FailedLv);
    Log::info("[ADS]: Show reward video OnClickRewardButton");
}

void FailedShowRewardAds::CloseWithoutReward() {
    openCloseDialog->closeImmediately();
    OnCloseWithOutReward();
}

void FailedShowRewardAds::onUpdate() {
    if (!isShowingRewardAds && Time::real() - startShowTimeStamp > 1.0f)
        setCountDown(countDown - 1);
    if (countDown <= 0)
        CloseWithoutReward();
}

void FailedShowRewardAds::setCountDown(int seconds) {
    countDown = seconds;
    startShowTimeStamp = Time::real();
    countDownText->text = std::to_string(seconds);
    countDownImage->fillAmount = static_cast<float>(seconds) / Seconds;
}

void WatchRewardVideoView::Open() {
    QuellmoorGame::Instance->quickEvent(pauseCommand, this);
    _open = true;
    object().setActive(true);
    toggle->open();
}

void WatchRewardVideoView::watchRewardAd() {
    KDAdsManager::Instance().ShowRewardedVideoAd(RewardScene::InLv);
    Close();
    OnClosed();
    Log::info("[ADS]: Show reward video watchRewardAd");
}

void WatchRewardVideoView::Close() {
    toggle->close();
}

void WatchRewardVideoView::OnClosed() {
    if (!std::exchange(_open, false))
        return;
    object().setActive(false);
    if (std::ranges::none_of(pauseDependents, [](const Ref<Object>& view) { return view && view->active(); }))
        QuellmoorGame::Instance->quickEvent(resumeCommand, this);
}

void WatchAdReward::HandleRewardAdsRewarded() {
    constexpr int CoinsWithoutShow = 100;
    QuellmoorGame& app = *QuellmoorGame::Instance;
    if (PauseResumeGame::IsPaused())
        app.itemStore->grant(ItemIndex::Coin, CoinsWithoutShow);
    else
        rewardSequence->giftCoinsOnly(*rewardBundle);
    --app.gameSave->showInshopRewardAdsCount;
    app.saveGame();
}

} // namespace Tarvend::Quellmoor::inline Services

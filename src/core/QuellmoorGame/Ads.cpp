/*
 * Connects the ad manager to the dialogs, the scenes and the player's save. The hub registers
 * three handlers with the manager, tells it how many videos the player may still watch, and
 * requests the ads one after another; from then on the manager's callbacks drive the code. A video
 * is shown under a placement, which later decides whether its reward or its closing goes to a
 * dialog, to the hub itself or to the current scene. The remaining counts live in the save, which
 * also decides whether banners may appear.
 */
#include "core/App.h"
#include "economy/HpRefillDialog.h"
#include "economy/daily/CheckInRewards.h"
#include "menus/BonusGameDialog.h"
#include "menus/LevelPreviewView.h"
#include "menus/map/LevelMapScene.h"
#include "menus/shop/ShopView.h"
#include "play/ShootBalls.h"
#include "services/ads/AdOffers.h"
#include "services/ads/KDAdsManager.h"
#include "services/ads/VXAdmobHelper.h"
#include "social/challenge/EventChallengeScene.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {

namespace {

constexpr float SecondsBetweenRequests = 2.0f;

KDAdsManager& ads() {
    return KDAdsManager::Instance();
}

// The counts are passed by position, so their order must match the manager's parameters. The bonus
// game's count comes separately because the callers take it from different places: the save on an
// ordinary start, a constant after a refill.
void announceAllowances(const GameSave& save, int bonusVideos) {
    ads().InitializeRewardAdsCount(save.showDailyRewardAdsCount, save.showRewardAdsForGoldenAimCount,
                                   save.showInLvRewardAdsCount, save.showFailedLvRewardAdsCount,
                                   save.showInshopRewardAdsCount, save.stardustRewardCount, bonusVideos);
}

/// Whether the video was offered by a map or a level, rather than by one of the app's own dialogs.
bool belongsToScene(RewardScene placement) {
    using enum RewardScene;
    return placement == BeforeLv || placement == InLv || placement == FailedLv || placement == AdForStardusts ||
           placement == AdForSlot;
}

} // namespace

void QuellmoorGame::initializeAds() {
    ads().Initialize(AdUnits::application());
    ads().OnAdsLoaded.addOnce(this, &QuellmoorGame::OnAdLoaded);
    ads().OnAdsClosed.addOnce(this, &QuellmoorGame::OnAdsClosed);
    ads().OnAdsRewarded.addOnce(this, &QuellmoorGame::OnAdsRewarded);
    if (IOS_PlATFORM)
        VXAdmobHelper::ResetInterstitialCount();
}

// Mirrors the registrations in initializeAds one for one. They are bound to this hub, while the
// manager is shared and a restart creates a new hub, so a handler added there needs its removal
// here.
void QuellmoorGame::stopListeningToAds() {
    ads().OnAdsLoaded.remove(this, &QuellmoorGame::OnAdLoaded);
    ads().OnAdsClosed.remove(this, &QuellmoorGame::OnAdsClosed);
    ads().OnAdsRewarded.remove(this, &QuellmoorGame::OnAdsRewarded);
}

void QuellmoorGame::setUpAds() {
    if (DateTimeHelper::dayHasPassed(gameSave->refreshRewardAdCountTimeStamp))
        refillAdAllowances();
    else
        announceAllowances(*gameSave, gameSave->bonusAdsCount);
    if (settings->enableAds)
        startRoutine(PreRequestAds_Co());
    CheckAndShowRewardButton();
}

void QuellmoorGame::refillAdAllowances() {
    GameSave& save = *gameSave;
    // Stamped with the start of the day rather than the current moment, so the stamp does not
    // depend on the hour at which the refill ran.
    save.refreshRewardAdCountTimeStamp = DateTimeHelper::getStartOfDay(Clock::now()).ticks;
    save.showDailyRewardAdsCount = Constants::DAILY_REWARD_COUNT;
    save.showRewardAdsForGoldenAimCount = Constants::BEFORELV_REWARD_COUNT;
    save.showInLvRewardAdsCount = Constants::INLEV_REWARD_COUNT;
    save.showFailedLvRewardAdsCount = Constants::FAILEDLV_REWARD_COUNT;
    save.showInshopRewardAdsCount = Constants::INSHOP_REWARD_COUNT;
    save.stardustRewardCount = Constants::STARDUST_REWARD_COUNT;
    announceAllowances(save, Constants::BONUSGAME_REWARD_COUNT);
    saveGame();
}

// Spaces the requests out instead of sending them together: top banner at once, centred banner
// after 2 seconds, interstitial after 4, video after 6. With interstitialRemoved set, the first
// three are skipped and the video is requested after 2 seconds, since rewarded videos stay
// available to those players.
Routine QuellmoorGame::PreRequestAds_Co() {
    if (!gameSave->interstitialRemoved) {
        ads().RequestTopBanner(AdUnits::topBanner());
        co_await waitSeconds(SecondsBetweenRequests);
        ads().RequestCenteredBanner(AdUnits::centredBanner(), KDAdsManager::BannerViewSize::MediumRectangle,
                                    KDAdsManager::BannerViewPosition::Center);
        co_await waitSeconds(SecondsBetweenRequests);
        ads().RequestInterstitialAd(AdUnits::interstitial());
    }
    co_await waitSeconds(SecondsBetweenRequests);
    ads().requestNextVideo();
}

void QuellmoorGame::OnAdLoaded(AdType type, const AdsObject&) {
    Log::info("[ADS]: receive ad message, controll scene is: {}", controlScene ? controlScene->object().name() : "");
    // Only a rewarded video changes what the dialogs offer. Without a control scene there is
    // nothing to refresh yet, and onClickRewardButton's placement is not involved: the button is
    // simply re-evaluated at the end.
    if (type != AdType::Reward || !controlScene)
        return;
    checkInDlg->checkRewardAdButton();
    if (auto* level = controlScene.as<ShootBalls>())
        level->HandleRewardAdsLoaded();
    if (bonusPopup->object().active())
        bonusPopup->RefreshWatchAdsButton();
    CheckAndShowRewardButton();
}

void QuellmoorGame::OnAdsClosed(AdType type, const AdsObject&) {
    if (type == AdType::Reward) {
        onVideoAbandoned(ads().GetCurrentRewardPlacements());
    } else if (auto* level = controlScene.as<ShootBalls>(); level && type == AdType::Interestial) {
        // The level hears of it first and the centred banner is hidden afterwards, so the banner
        // ends up hidden whatever the level's handler does with it.
        level->InterstitialClosed();
        ads().HideCenteredBanner();
    }
}

// Passes the closing of a video to whoever offered it, so that the offer can be updated. On the
// map and the event's map that is the level preview. Placements not named here, such as
// AdForBonusGame, need no reaction and fall through.
void QuellmoorGame::onVideoAbandoned(RewardScene placement) {
    if (belongsToScene(placement)) {
        if (auto* level = controlScene.as<ShootBalls>())
            level->HandleRewardAdsClosed(placement);
        else if (inScene(ControlScene::MapType) || inScene(ControlScene::EventType))
            levelPreview->HandleRewardAdsClosed();
    } else if (placement == RewardScene::DailyCheckIn) {
        checkInRewards->HandleRewardAdsClosed();
    } else if (placement == RewardScene::AdForCoins) {
        HideRewardButtonBecauseClosed();
    } else if (placement == RewardScene::AdForLife) {
        hpRefillDialog->UpdateWatchAdsButton();
    }
}

void QuellmoorGame::OnAdsRewarded(RewardScene placement) {
    switch (placement) {
    case RewardScene::DailyCheckIn: return checkInRewards->HandleRewardAdsRewarded();
    case RewardScene::AdForCoins: watchAdForCoin->HandleRewardAdsRewarded(); return CheckAndShowRewardButton();
    case RewardScene::AdForBonusGame:
        bonusPopup->StartLevel();
        // The time of the video is stored in the preferences, not in the save, and so needs its
        // own flush.
        Preferences::setInt(Constants::BONUS_ADS_TIMEKEY, KDUtility::nowSeconds());
        return Preferences::flush();
    case RewardScene::AdForLife: return grantStaminaForVideo();
    // This reward belongs to the event's map alone; in another scene it is dropped rather than
    // handed to a level or the ordinary map.
    case RewardScene::AdForPremiumBonus:
        if (inScene(ControlScene::EventType))
            deliverRewardToScene(placement);
        return;
    default:
        if (belongsToScene(placement) || placement == RewardScene::AdForRedPack)
            deliverRewardToScene(placement);
    }
}

// Picks the receiver by the scene that is current now, not the one that showed the video. If it is
// none of these three, nothing is delivered.
void QuellmoorGame::deliverRewardToScene(RewardScene placement) {
    if (auto* level = controlScene.as<ShootBalls>())
        level->HandleRewardAdsRewarded(placement);
    else if (auto* map = controlScene.as<LevelMapScene>())
        map->HandleRewardAdsRewarded(placement);
    else if (auto* eventMap = controlScene.as<EventChallengeScene>())
        eventMap->HandleRewardAdsRewarded(placement);
}

void QuellmoorGame::grantStaminaForVideo() {
    if (!_hpConfig)
        return;
    // Adds one point without passing the configured maximum. With hp at 5, a player with 3 gets
    // min(3, 4) + 1 = 4, and one with 5 stays at min(5, 4) + 1 = 5.
    gameSave->curHp = std::min(gameSave->curHp, _hpConfig->hp - 1) + 1;
    SetHP();
    Preferences::setInt(Constants::UNLIMITEDLIFE_ADS_TIMEKEY, KDUtility::nowSeconds());
    saveGame();
}

// Derives both coin offers, the map's button and the shop's, from the same count and readiness.
// The button also needs the map: with 3 videos left and one loaded, a level hides the button while
// the shop still offers the video. Call it again whenever the count, the readiness or the scene
// changes.
void QuellmoorGame::CheckAndShowRewardButton() {
    const int videosLeft = gameSave->showInshopRewardAdsCount;
    const bool ready = videosLeft != 0 && ads().IsRewardedVideoReady();
    rewardAdsButton->setActive(ready && inScene(ControlScene::MapType));
    if (auto* count = KDUtility::GetComponentByPath<Label>(*rewardAdsButton, "Button Frame/Image/Bubble/Count"))
        count->text = std::to_string(videosLeft);
    shopView->SetRewardAdsFreeCoinButton(ready, videosLeft);
}

// Hides both offers without asking whether another video is ready. They return with the next
// CheckAndShowRewardButton, for instance when a video has loaded.
void QuellmoorGame::HideRewardButtonBecauseClosed() {
    rewardAdsButton->setActive(false);
    shopView->SetRewardAdsFreeCoinButton(false, gameSave->showInshopRewardAdsCount);
}

void QuellmoorGame::onClickRewardButton() {
    // Nothing is granted here; the coins follow when the manager calls OnAdsRewarded with this
    // same placement.
    ads().ShowRewardedVideoAd(RewardScene::AdForCoins);
    Log::info("[ADS]: Show reward video QuellmoorGame");
}

void QuellmoorGame::hideBanners() {
    ads().HideTopBanner();
    ads().HideCenteredBanner();
}

/// Only a level has banners.
void QuellmoorGame::restoreBanners() {
    auto* level = controlScene.as<ShootBalls>();
    if (!level || !gameSceneUI)
        return hideBanners();

    const bool levelIsOver = gameSceneUI->completeDlgToggle->isOpen() || gameSceneUI->bonusCompleteDlgToggle->isOpen();
    const bool bannersAllowed = !gameSave->interstitialRemoved && !ads().disableTopBanner;
    // All conditions must hold for the top banner to be shown. If one fails, this step leaves the
    // banner as it is; only the early return above hides it.
    if (bannersAllowed && !levelIsOver && level->CurrentLevelCanShowBanner() && level->clearToShowTopBanner()) {
        ads().ShowTopBanner();
        if (!shopView->IsShowing())
            shopView->checkForTopBanner(ads().GetTopBannerPixelSize());
        level->CheckGameSceneUIForTopBanner();
    }
    // The centred banner must not compete with an interstitial or the open shop. Otherwise the
    // level decides, as it knows which of its dialogs include one.
    if (ads().IsShowingInterstitialAd() || shopView->IsShowing())
        ads().HideCenteredBanner();
    else
        level->CheckAndShowDialogIncludeMediumBanner();
}

} // namespace Tarvend::Quellmoor

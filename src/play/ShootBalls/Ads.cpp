/*
 * Decides when an interstitial, a rewarded video or a banner may show, and carries out what
 * follows. An interstitial stores where the player was heading and pauses the sound; its closing
 * restores the sound and then lets the stored action go on. Rewarded videos come back through the
 * loaded, rewarded and closed handlers, which do nothing until the HUD is linked. The banner code
 * mainly settles how much room the HUD, the shop view and the camera leave.
 */
#include "play/ShootBalls.h"

#include "core/App.h"
#include "economy/cash/CashPopups.h"
#include "economy/cash/SlotPopup.h"
#include "menus/LevelPreviewView.h"
#include "menus/LoadingUI.h"
#include "menus/shop/ShopView.h"
#include "services/ads/AdOffers.h"
#include "services/ads/KDAdsManager.h"
#include "services/ads/VXAdmobHelper.h"
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpOffers.h"
#include "ui/kit/OpenCloseDialog.h"

namespace Tarvend::Quellmoor {
namespace {

KDAdsManager& ads() {
    return KDAdsManager::Instance();
}

} // namespace

// ---- Interstitials

void ShootBalls::countTowardsInterstitial() const {
    constexpr const char* Counter = VXAdmobHelper::KDLevelOpenRecord;
    // A counter that was not stored yet reads as zero, so the first counted level writes 1.
    if (!IOS_PlATFORM && activity() == GameActivityType::Normal)
        Preferences::setInt(Counter, Preferences::getInt(Counter, 0) + 1);
}

bool ShootBalls::_shouldShowInterstitial() const {
    if (isChallenge() || settings->levelConfigIdx < Constants::NoBannerLevels)
        return false;
    // With the flag set, the helper's answer is final. Otherwise all three conditions of the last
    // return must hold.
    if (IOS_PlATFORM)
        return VXAdmobHelper::IsShouldInterstitial(*_app, *settings);
    return !_app->gameSave->interstitialRemoved && settings->enableAds && ads().IsInterstitialReady();
}

bool ShootBalls::_shouldShowNextLevelInterstitial(int level) const {
    return !isChallenge() && VXAdmobHelper::IsShouldIntoLevelInterstitial(*_app, *settings, level);
}

void ShootBalls::_showInterstitial(PendingActions then) {
    // Set before the ad opens, because _OnInterstitialShown reads it to decide whether the loading
    // screen offers to go on. The sound paused here comes back in stopWaitingForInterstitial.
    _pendingAction = then;
    _app->audioPlayer->pauseAll();
    VXAdmobHelper::ResetInterstitialCount();
    ads().ShowInterstitialAd();
}

void ShootBalls::_OnInterstitialShown() {
    _app->loadingUI->Show();
    _app->loadingUI->offerToGoOn(_pendingAction != PendingActions::None);
}

void ShootBalls::InterstitialClosed() {
    ads().HideCenteredBanner();
    _onInterstitialClosed();
}

void ShootBalls::stopWaitingForInterstitial() const {
    _app->loadingUI->offerToGoOn(false);
    _app->loadingUI->Hide();
    _app->audioPlayer->resumeAll();
}

void ShootBalls::_onInterstitialClosed() {
    stopWaitingForInterstitial();
    ++_shownInterstitialCount;
    _app->gameSave->timerTicks[GameSave::InterstitialTimer] = Clock::now().ticks;
    _app->saveGame();
    // Comes last, since it may leave the level: by now the loading screen is hidden, the sound is
    // back and the closing time is saved.
    performPreInterstitialAction();
}

// ---- Rewarded videos

void ShootBalls::checkRewardButton() {
    constexpr int FirstLevelWithOffer = 9;
    // A normal level qualifies from index 9 on, so index 8 does not; a challenge level qualifies
    // at any index.
    const bool levelOffers =
        isChallenge() || (activity() == GameActivityType::Normal && levelIndex() >= FirstLevelWithOffer);
    // The button belongs to the first turn, before its volley. When this test fails, the flag
    // keeps its former value and is not cleared.
    if (_gameSceneUI && levelOffers && _turnCount == 0 && levelStage != LevelStages::Simulation)
        _showRewardAdsButton = _gameSceneUI->CheckRewardButton();
}

/// False when there is none to offer.
bool ShootBalls::offerContinueVideo() {
    const GameSave& save = *_app->gameSave;
    // The stored second itself is still blocked: with 1120 stored, the offer can return from
    // second 1121.
    if (activity() == GameActivityType::BonusGame || save.showFailedLvRewardAdsCount <= 0 ||
        save.showRewardAdsForRemoveAfterGameFailedTimeStamp >= KDUtility::nowSeconds() || !ads().IsRewardedVideoReady())
        return false;
    _gameSceneUI->failShowReward->Show(levelTitle().value_or(""));
    return true;
}

void ShootBalls::HandleRewardAdsLoaded() {
    if (!_gameSceneUI)
        return;
    _gameSceneUI->levelPreview->CheckAndShowGoldenAimOrBall();
    _gameSceneUI->levelCompleteUI->slotPopup->CheckRewardAdButton();
    checkRewardButton();
}

void ShootBalls::HandleRewardAdsClosed(RewardScene rewardPlacements) {
    if (!_gameSceneUI)
        return;
    const GameSceneUIHub& ui = *_gameSceneUI;
    // When the reward arrives first, its handler has already closed the offer, so this finds
    // nothing open and the revive stands. An offer that is still open means no reward came, and
    // the player gives up. The scene is tested first because closeContinueOffer also closes the
    // dialog.
    if (rewardPlacements == RewardScene::FailedLv && closeContinueOffer()) {
        _onGiveUpContinue();
    } else if (rewardPlacements == RewardScene::InLv) {
        _showRewardAdsButton = false;
        ui.rewardButton->setActive(false);
    } else if (rewardPlacements == RewardScene::BeforeLv) {
        ui.levelPreview->HandleRewardAdsClosed();
    }
}

/// True when it was showing.
bool ShootBalls::closeContinueOffer() const {
    OpenCloseDialog& offer = *_gameSceneUI->failShowReward->openCloseDialog;
    const bool showing = offer.isOpen();
    if (showing)
        offer.closeImmediately();
    return showing;
}

void ShootBalls::HandleRewardAdsRewarded(RewardScene rewardPlacements) {
    if (!_gameSceneUI)
        return;
    const GameSceneUIHub& ui = *_gameSceneUI;
    if (ui.pauseDlgToggle->isOpen())
        ui.pauseDlgToggle->closeImmediately();

    LevelCompletionDialog& completion = *ui.levelCompleteUI;
    switch (rewardPlacements) {
    case RewardScene::BeforeLv:
        ui.levelPreview->HandleRewardAdsRewarded();
        takePreviewReward(_app->gameSave->lastShowGoldenAimRewardType, *ui.levelPreview);
        break;
    case RewardScene::InLv: HandleRewardAdsForPowerupItem(); break;
    case RewardScene::FailedLv: HandleRewardAdsForFailedLv(); break;
    case RewardScene::AdForStardusts: HandleRewardAdsForStardusts(); break;
    case RewardScene::AdForSlot: startRoutine(completion.slotPopup->StartSlot_Co()); break;
    case RewardScene::AdForRedPack: completion.redPopup->OnAdsRewarded(); break;
    default: break;
    }
}

void ShootBalls::HandleRewardAdsForPowerupItem() {
    _showRewardAdsButton = false;
    _gameSceneUI->HandleRewardAdsRewarded();

    // One that the player has been taught, if a few draws find one.
    constexpr int Draws = 5;
    int item = 0;
    for (int draw = 0; draw < Draws; ++draw) {
        // If no draw hits a taught item, the last one is kept, so the player still gets something.
        item = rng().range(ItemIndex::Quake, ItemIndex::AddLasers + 1);
        if (_app->gameSave->itemTutorialShown[item])
            break;
    }
    _hasFreePowerUp = true;
    Log::info("Get free powerupItem, item id is: {}", item);
    // Set before the dialog opens, so that a confirmation finds its way to OnConfirmRewardItem.
    _app->rewardItemDialog->OnConfirmUsingPowerup = {this, &ShootBalls::OnConfirmRewardItem};
    _app->rewardItemDialog->open(*_app->itemTypes[item]);
}

void ShootBalls::HandleRewardAdsForFailedLv() {
    constexpr int SecondsToNextOffer = 120;
    closeContinueOffer();
    // A reward at second 1000 stores 1120, which offerContinueVideo compares with the clock.
    _app->gameSave->showRewardAdsForRemoveAfterGameFailedTimeStamp = KDUtility::nowSeconds() + SecondsToNextOffer;
    _tryContinueWithReward();
}

void ShootBalls::HandleRewardAdsForStardusts() const {
    LevelCompletionDialog& completion = *_gameSceneUI->levelCompleteUI;
    completion.prepare(false, false);
    // The count and the grant must take the same two amounts, or the dialog would show a different
    // sum from the one granted.
    completion.startCountingStardust(_adRewardStardust, _app->gameSave->stardustBoosterAmount);
    completion.grantPendingStardust(_adRewardStardust, _app->gameSave->stardustBoosterAmount);
}

// ---- Banners

bool ShootBalls::CurrentLevelCanShowBanner() const {
    // A negative config index rules the banner out, except in a challenge level.
    return _app && (settings->levelConfigIdx >= 0 || isChallenge());
}

bool ShootBalls::clearToShowTopBanner() const {
    // Without a HUD, no dialog can stand in the way.
    return !_gameSceneUI || !_gameSceneUI->hasTopBannerBlockingDialogs();
}

void ShootBalls::linkTopBanner() {
    const bool earlyLevel = !isChallenge() && levelIndex() < Constants::NoBannerLevels;
    if (earlyLevel || _app->gameSave->interstitialRemoved || ads().disableTopBanner) {
        _gameSceneUI->checkForTopBanner({});
        _app->shopView->removeTopBanner();
    } else {
        makeRoomForTopBanner();
    }
}

void ShootBalls::makeRoomForTopBanner() {
    if (!_gameSceneUI)
        return;
    _gameSceneUI->checkForTopBanner(ads().GetTopBannerPixelSize());
    _app->shopView->checkForTopBanner(ads().GetTopBannerPixelSize());
    // The camera is only marked for adjustment here, whereas CheckGameSceneUIForTopBanner refits
    // the gaming area at once.
    _adjustCameraPending = true;
}

void ShootBalls::CheckGameSceneUIForTopBanner() {
    if (!_gameSceneUI)
        return;
    _gameSceneUI->checkForTopBanner(ads().GetTopBannerPixelSize());
    fitGamingAreaForUI();
}

void ShootBalls::CheckAndShowDialogIncludeMediumBanner() {
    if (_gameSceneUI)
        _gameSceneUI->CheckAndShowDialogIncludeMediumBanner();
}

void ShootBalls::showTopBannerAndAdjustUI() {
    ads().ShowTopBanner();
    makeRoomForTopBanner();
}

void ShootBalls::hideTopBanner() const {
    ads().HideTopBanner();
}

void ShootBalls::_turnTopBannerBackOn() {
    // During the preview and the ending the request is dropped, not kept for later.
    if (levelStage != LevelStages::ShowPreview && levelStage != LevelStages::LevelEnding)
        showTopBannerAndAdjustUI();
}

} // namespace Tarvend::Quellmoor

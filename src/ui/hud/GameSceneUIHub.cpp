/*
 * Puts the HUD back to its state between levels, runs the offer of a rewarded video, and decides
 * which dialog the centred banner goes to. onStart hands the hub to the app, and outside code
 * drives it from then on; nothing here runs per frame. The video offer passes from
 * CheckRewardButton to the click, which opens the video view, and then to HandleRewardAdsRewarded.
 * The steps share a remaining count and a next-offer time kept in the game save.
 */
#include "ui/hud/GameSceneUIHub.h"
#include "ui/hud/completion/CompletionEffect.h"

#include "core/App.h"
#include "economy/cash/SlotPopup.h"
#include "menus/UnlockThemeInfoDialog.h"
#include "services/ads/AdOffers.h"
#include "services/ads/KDAdsManager.h"
#include "ui/hud/BottomPanels.h"
#include "ui/hud/HudLabels.h"
#include "ui/hud/ShotCongratsMessage.h"
#include "ui/hud/ShowIndividualScore.h"
#include "ui/hud/completion/CompletionSequence.h"
#include "ui/hud/completion/LevelCompletionDialog.h"
#include "ui/hud/powerups/PowerUpEffects.h"
#include "ui/hud/powerups/PowerUpInfoView.h"
#include "ui/hud/powerups/PowerUpUIManager.h"
#include "ui/kit/CentredBanner.h"
#include "ui/kit/OpenCloseDialog.h"
#include "ui/kit/layout/AdjustForIPhoneX.h"

namespace Tarvend::Quellmoor::inline UI {

namespace {

// A reference that was never set counts as not shown, so an optional dialog can be tested without
// a check of its own.
template <class View>
bool isShown(const Ref<View>& view) {
    return view && view->object().active();
}

} // namespace

void GameSceneUIHub::onStart() {
    QuellmoorGame::Instance->onGameSceneUILoaded(*this);
    if (failShowReward)
        failShowReward->OnCloseWithOutReward.addOnce(this, &GameSceneUIHub::OnGiveUpWithoutReward);
}

// The widgets used here are dereferenced without a check, so they must be set before the first
// call.
void GameSceneUIHub::reset() {
    rewardButton->setActive(false);
    pauseButtonTouchObj->setActive(true);
    speedUpPromptObj->setActive(false);
    controlTutorialGroup->setActive(false);
    hourglassEffect->endEffect();
    retryEffect->object().setActive(false);
    completionEffect->reset();

    switchBottomPanels->reset();
    runningGroupTr->setActive(false);
    powerUpGroupTr->setActive(true);

    for (const auto& dialog : {pauseDlgToggle, continueDlgToggle, gameOverDlgToggle, completeDlgToggle})
        dialog->closeImmediately();

    currentBallCount->object().setActive(false);
    returnedBallCount->object().setActive(false);
    individualScore->clearAll();
    switchAimModeView->reset();
    for (const auto& image : resetImageList)
        image->setEnabled(true);
    powerUpInfoView->reset();
    powerUpUIManager->reset();
    shotCongratsMessage->reset();
}

// Three conditions must hold together: offers left in the save, a video ready to play, and the
// waiting time over. The stamped second itself already counts as over.
bool GameSceneUIHub::CheckRewardButton() {
    const GameSave& save = *QuellmoorGame::Instance->gameSave;
    const bool offered = save.showInLvRewardAdsCount > 0 && KDAdsManager::Instance().IsRewardedVideoReady() &&
                         save.showRewardAdsForRandomPowerupInGameTimeStamp <= KDUtility::nowSeconds();
    rewardButton->setActive(offered);
    return offered;
}

void GameSceneUIHub::OnClickRewardButton() {
    QuellmoorGame::Instance->rewardVideoView->Open();
}

// A reward at second 1,000 stamps 87,400, and CheckRewardButton refuses until the clock reads
// that. The count is lowered without a test for zero, so this must follow an offer which that
// check allowed. Both values change before saveGame so that they are stored together.
void GameSceneUIHub::HandleRewardAdsRewarded() {
    const auto& app = *QuellmoorGame::Instance;
    app.gameSave->showRewardAdsForRandomPowerupInGameTimeStamp =
        KDUtility::nowSeconds() + TimeSpan::ofDays(1).wholeSeconds();
    --app.gameSave->showInLvRewardAdsCount;
    app.saveGame();
    rewardButton->setActive(false);
}

// The first dialog found open decides, in the order tested here. With none of them open the banner
// stays as it is.
void GameSceneUIHub::CheckAndShowDialogIncludeMediumBanner() {
    if (isShown(gameOverDlgToggle)) {
        CentredBanner::showIn(gameOverDlgToggle->object());
    } else if (isShown(completeDlgToggle)) {
        // While the slot popup is up the banner is neither shown nor hidden, because this branch
        // still ends the chain before the hide below.
        if (!isShown(levelCompleteUI->slotPopup))
            CentredBanner::showIn(completeDlgToggle->object(), LevelCompletionDialog::BannerType);
    } else if (isShown(pauseDlgToggle)) {
        CentredBanner::showIn(pauseDlgToggle->object());
    } else if (hasDialogWithoutBanner()) {
        CentredBanner::hide();
    }
}

bool GameSceneUIHub::hasDialogWithoutBanner() const {
    const auto& app = *QuellmoorGame::Instance;
    // An array holds one type, so only the OpenCloseDialog toggles fit here; the rest are tested
    // one by one below.
    const std::array dialogs{previewDlgToggle,
                             bonusCompleteDlgToggle,
                             completionSequence->starChestTutorialToggle,
                             completionSequence->getChestDlgToggle,
                             continueDlgToggle,
                             app.themeUnlockedDlgToggle};
    return std::ranges::any_of(dialogs, isShown<OpenCloseDialog>) || rewardSequenceIndicator->active() ||
           isShown(app.themeLockedDlg) || isShown(failShowReward);
}

bool GameSceneUIHub::hasTopBannerBlockingDialogs() const {
    return isShown(previewDlgToggle) || isShown(completeDlgToggle);
}

void GameSceneUIHub::checkForTopBanner(Vec2 bannerSize) {
    for (const auto& element : topUIsToAdjust)
        element->checkAndAdjustTop(bannerSize);
}

} // namespace Tarvend::Quellmoor::inline UI
